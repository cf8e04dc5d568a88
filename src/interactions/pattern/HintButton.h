#pragma once
#include <functional>

#include "platform/object/Ref.h"

namespace dino {

class Collider2D;
class HintInteraction;
class SceneObject;
class TweenScale;

// One glowing hint of an interaction: a UI widget with a 2D collider that fades in while the
// dinosaur's feet are in its start area and starts its branch of the play when tapped, or when the
// dinosaur is dropped onto it. A script may own several (two arrows, an eat and a print button, the
// two ends of a row of stakes), each with its own start area and rules.
//
// The fade runs only when the shown state changes: arming on every physics step of a stay does not
// restart the 0.2 s alpha tween each step (which would creep instead of fading).
class HintButton {
  public:
    // Which taps start the play.
    enum class Tap {
        WhenFree,  // the dinosaur seen, under PlayerControl and standing or walking (and the condition)
        Always,    // any tap the button receives (it is only tappable while shown anyway)
        Never,
    };
    // What a drop of the dinosaur onto the shown button does.
    enum class Drop {
        AfterDelay,  // control to the system at once, the play 1 s later, without the tap sound
        AtOnce,
        Never,
    };
    struct Options {
        SceneObject* startArea = nullptr;  // the feet ("Player_Foot") in it arm the hint; none: Show only
        bool armOnStay = false;            // re-armed on every stay step by the condition, not on enter
        std::function<bool()> condition;   // an extra rule for arming and for taps (empty: always)
        Tap tap = Tap::WhenFree;
        Drop drop = Drop::AfterDelay;
        bool dropNeedsEnabled = false;  // a drop counts only while the dinosaur's _Disable is clear
        bool pulse = false;             // the button's scale tween pulses while it is shown
        // No start area and shown all the time the play does not run: shown from the start, and
        // again when a play gives up (the script shows it after its own ending).
        bool alwaysShown = false;
    };
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kDropDelaySeconds = 1;

    HintButton(HintInteraction& owner, SceneObject& button, Options options, std::function<void()> onStart);
    HintButton(const HintButton&) = delete;
    HintButton& operator=(const HintButton&) = delete;

    // Fades to `alpha` (1 by default) over 0.2 s and makes it tappable; Hide fades it out and makes it
    // untappable at once. Another script may call these (one prop showing another's hint).
    void Show(float alpha = 1);
    void Hide();
    // Only the collider and the pulse, without a fade (a button that was inactive comes back).
    void Arm(bool armed);
    bool shown() const { return shown_; }
    bool feetInside() const { return feetInside_; }
    // After the play gave up: shown again when the feet are still in the area (or it is always shown)
    // and the rule holds.
    void Rearm();

    SceneObject* button() const { return button_.get(); }
    Collider2D* collider() const { return collider_.get(); }
    TweenScale* pulse() const { return pulse_.get(); }

  private:
    void Subscribe(SceneObject& button);
    void OnFeet(bool inside);
    void OnFeetStay();
    void OnTap();
    void OnDropStay(const Collider2D& other);
    bool ConditionHolds() const;
    bool TapAllowed() const;

    HintInteraction& owner_;
    Ref<SceneObject> button_;
    Ref<Collider2D> collider_;
    Ref<TweenScale> pulse_;
    Options options_;
    std::function<void()> onStart_;
    bool shown_ = false;
    float alpha_ = 0;
    bool feetInside_ = false;
};

}  // namespace dino
