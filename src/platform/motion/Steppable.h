#pragma once
#include <cstddef>

namespace dino {

class TweenModule;

// Something the tween module advances once per frame, after the scripts' per-frame steps and the
// sequences (tweens and motion drivers). It is listed only while it is live (enabled on an active
// object); it takes itself out when disabled or destroyed, so the module never holds a dangling
// pointer.
class Steppable {
  public:
    Steppable() = default;
    Steppable(const Steppable&) = delete;
    Steppable& operator=(const Steppable&) = delete;

    virtual void Step() = 0;

  protected:
    ~Steppable();
    // Joins the current engine's tween module (one warning per process when it has none).
    void JoinTweenModule();
    void LeaveTweenModule();

  private:
    friend class TweenModule;
    TweenModule* module_ = nullptr;
    size_t slot_ = 0;
};

}  // namespace dino
