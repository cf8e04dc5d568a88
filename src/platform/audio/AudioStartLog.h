#pragma once
#include <deque>
#include <string>
#include <vector>

namespace dino {

struct StartedClip {
    std::string name;
    double time = 0;  // the mixer's unscaled clock, seconds
};

// Which clips started when: tests and the autoplay tour ask what was heard without a sound card.
// Keeps the most recent entries only, so a long run does not grow without bound.
class AudioStartLog {
  public:
    static constexpr std::size_t kCapacity = 4096;

    double now() const { return now_; }
    void SetNow(double seconds) { now_ = seconds; }

    void Add(std::string clipName);
    // Starts at or after `time`, oldest first.
    std::vector<StartedClip> Since(double time) const;
    void Clear() { entries_.clear(); }

  private:
    double now_ = 0;
    std::deque<StartedClip> entries_;
};

}  // namespace dino
