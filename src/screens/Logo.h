#pragma once
#include <string>

#include "platform/object/Script.h"

namespace dino {

// The logo screen, on the tappable logo itself: a tap after the first half second skips it,
// otherwise it leaves at 3.5 s; either way it leaves once.
class Logo : public Script {
    DINO_COMPONENT(Logo)
  public:
    std::string _NextLevelName;  // the title page
    // True while the logo must not start a load (the first half second, and once it has left).
    bool m_CanControl = true;

    static constexpr float kUntouchable = 0.5f;  // seconds
    static constexpr float kShowTime = 3.5f;     // seconds

  protected:
    void Start() override;
    void OnPress(bool pressed) override;

  private:
    void Leave();
};

}  // namespace dino
