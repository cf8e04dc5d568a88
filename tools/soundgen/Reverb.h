#pragma once

#include <span>
#include <vector>

namespace dino::soundgen {

// A small Schroeder/Freeverb-style room: four damped feedback combs in parallel, then two all-passes
// to smear the echoes. `size` 0..1 lengthens the decay, `damping` 0..1 darkens it.
class Reverb {
  public:
    Reverb(double size, double damping, double mix, int rate);

    void Process(std::span<float> s);

  private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t pos = 0;
    };

    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    double feedback_;
    double damp_;
    double mix_;
};

}  // namespace dino::soundgen
