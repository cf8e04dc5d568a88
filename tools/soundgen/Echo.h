#pragma once

#include <span>
#include <vector>

namespace dino::soundgen {

// A feedback delay: each repeat `feedback` times the one before, mixed in at `mix` over the dry sound.
class Echo {
  public:
    Echo(double delaySeconds, double feedback, double mix, int rate);

    void Process(std::span<float> s);

  private:
    std::vector<float> line_;
    std::size_t pos_ = 0;
    double feedback_;
    double mix_;
};

}  // namespace dino::soundgen
