#pragma once
#include <functional>
#include <vector>

#include "core/INumLockView.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/time/Sequence.h"

namespace dino {

class Animator;
class Transform;
class UILabel;

// The parental number gate: two addends and three answer buttons, one of them the sum. The right
// answer runs the guarded action; a wrong answer or the close button dismisses the gate without it.
// A young child taps at random, so a wrong tap must end the gate at once (no second try on the same
// puzzle). The panel removes itself in every outcome; its delayed calls are its own sequences and
// end with it. Made by MgrPrefab::CreateNumLockView from the packaged "Lock/NumLockView".
class NumLockView : public Script, public INumLockView {
    DINO_COMPONENT(NumLockView)
  public:
    Ref<SceneObject> _Close;
    Ref<UILabel> _AddNum1;
    Ref<UILabel> _AddNum2;
    Ref<Transform> _QuePos;  // the blank of the question; the right answer flies there
    Ref<SceneObject> _HiEn;
    Ref<SceneObject> _HiCn;
    std::vector<Ref<SceneObject>> _Anses;  // exactly three buttons with colliders
    std::vector<Ref<UILabel>> _AnsNums;    // their numbers, same order

    void Init(std::function<void()> _passedHandle) override;

    // Run-time state, registered for inspection (tours read it); the puzzle draws it at start.
    int m_TrueAnsID = 0;  // index of the right answer button, 0..2

    // The numbers on the buttons, as drawn (for tests and tours).
    int answerAt(int index) const;

    static constexpr float kPressTime = 0.2f;  // seconds each way of the press pulse
    static constexpr float kPressScale = 1.2f;
    static constexpr float kFlyTime = 0.3f;      // the right answer into the blank
    static constexpr float kPassedDelay = 0.5f;  // release of the right answer to the guarded action
    static constexpr float kCloseDelay = 0.6f;   // first answer to the panel's end

  protected:
    void Awake() override;
    void Start() override;

  private:
    void DrawPuzzle();
    void ShowCaption();
    void Listen();
    void OnAnswerPress(int index, bool pressed);
    Co IE_Dismiss();
    Co IE_Passed();

    std::function<void()> m_PassedHandle;
    Ref<Animator> m_Anim;
    std::vector<int> m_Numbers;  // per button
    // Set by the first answer or the close button: later presses change nothing, so a stray second
    // finger can neither run the action after a wrong answer nor restart the panel's end.
    bool m_Answered = false;
};

}  // namespace dino
