#pragma once
#include <string>

#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"

namespace dino {

// The home button of a level. It takes two taps so that a small child does not leave by accident:
// the first opens it, a second one between 0.5 s and 2 s later goes home; after 2 s it closes again.
class Home : public Script {
    DINO_COMPONENT(Home)
  public:
    Ref<SceneObject> _LockSprite;    // the closed look
    Ref<SceneObject> _UnlockSprite;  // the open look
    std::string _NextLevel;          // where the button leads (the title page)

    bool m_Lock = true;        // closed: a tap opens it
    bool m_PressLock = false;  // taps are ignored for a moment after one

    bool _Lock() const { return m_Lock; }
    // Shows the closed (true) or the open (false) look, the other shrinking away.
    void _Lock(bool value);

    static constexpr float kPressLockTime = 0.5f;  // seconds
    static constexpr float kOpenTime = 2;          // seconds the button stays open
    static constexpr float kLookTime = 0.3f;       // seconds of a change of look
    static constexpr float kPressTime = 0.2f;      // seconds of the press feedback

  protected:
    void Start() override;
    void OnPress(bool pressed) override;
    void OnClick() override;

  private:
    SceneObject* CurrentLook() const;
};

}  // namespace dino
