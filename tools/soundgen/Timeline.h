#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dino::soundgen {

// The clip being mixed. In a loop, whatever sounds past the end wraps round to the start (it is
// heard there on the next pass), so a note that rings over the seam never clicks off.
class Timeline {
  public:
    Timeline(std::size_t samples, bool loop) : buffer_(samples, 0.0f), loop_(loop) {}

    void Add(std::int64_t at, std::span<const float> sound);

    std::vector<float>& samples() { return buffer_; }
    bool loop() const { return loop_; }

  private:
    std::vector<float> buffer_;
    bool loop_;
};

}  // namespace dino::soundgen
