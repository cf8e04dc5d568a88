#pragma once
#include <string>

#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"

namespace dino {

class Animator;

// The title page: the title in the player's language, the blinking eye, the music, and the play
// button that opens the island selection once.
class HomePage : public Script {
    DINO_COMPONENT(HomePage)
  public:
    Ref<SceneObject> _Eye;     // has the animator with the state "Eye"
    Ref<SceneObject> _Button;  // the play button, with a collider
    Ref<SceneObject> _EnglishTitle;
    Ref<SceneObject> _ChineseTitle;
    std::string _NextLevelName;  // the island selection

    Ref<Animator> m_EyeAni;
    bool m_CanControl = true;  // the button still takes a press

    static constexpr float kBlinkMin = 2, kBlinkMax = 5;  // seconds between blinks
    static constexpr float kLoadDelay = 1;                // seconds the button's shake gets

    // The title in the current language (the parents' corner changes it while the page shows).
    void ShowTitle();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OnButtonPress(bool pressed);
};

}  // namespace dino
