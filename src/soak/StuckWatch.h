#pragma once

namespace dino {

// Watches the dinosaur's control: an interaction takes it under system control and must give it
// back; a play that never does leaves the child with a dinosaur that no longer answers. Fires once
// when system control has lasted longer than the limit without a break, and again only after the
// child had control back. Times in seconds of scaled game time (a paused game does not count).
class StuckWatch {
  public:
    explicit StuckWatch(double limitSeconds = 60) : limit_(limitSeconds) {}

    // One frame's look; true on the frame the watch fires.
    bool Feed(bool underSystemControl, double now);
    // Since when the current stretch of system control lasts (valid while one does).
    double since() const { return since_; }
    bool underSystemControl() const { return held_; }
    // Stretches of system control begun so far: how many plays the hand started.
    int stretches() const { return stretches_; }

  private:
    double limit_;
    double since_ = 0;
    bool held_ = false;
    bool fired_ = false;
    int stretches_ = 0;
};

}  // namespace dino
