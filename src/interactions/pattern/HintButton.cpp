/*
 * Shows and hides one button and turns feet, taps and drops into a start of the play. The
 * constructor finds the collider and pulse, switches them off and subscribes; after that the
 * events drive it, feet leading to Show or Hide, a tap or drop to onStart_. shown_ and alpha_ hold
 * the last fade asked for, and feetInside_ what the area last reported, which Rearm needs after a
 * play gave up.
 */
#include "interactions/pattern/HintButton.h"

#include "behaviours/Collider2DEvent.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "interactions/pattern/HintInteraction.h"
#include "platform/motion/TweenAlpha.h"
#include "platform/motion/TweenScale.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/UIEventListener.h"
#include "player/Player_Controller.h"

namespace dino {

HintButton::HintButton(HintInteraction& owner, SceneObject& button, Options options,
                       std::function<void()> onStart)
    : owner_(owner), button_(&button), options_(std::move(options)), onStart_(std::move(onStart)) {
    collider_ = button.GetComponent<Collider2D>();
    pulse_ = options_.pulse ? button.GetComponent<TweenScale>() : nullptr;
    Arm(false);
    Subscribe(button);
    // Comes after Arm(false), which would otherwise switch the button off again.
    if (options_.alwaysShown) Show();
}

void HintButton::Subscribe(SceneObject& button) {
    if (SceneObject* area = options_.startArea) {
        Collider2DEvent& relay = Collider2DEvent::Get(*area);
        relay.Event_TriggerEnter2D.Add(owner_, [this](SceneObject&, Collider2D& other) {
            if (other.CompareTag("Player_Foot")) OnFeet(true);
        });
        relay.Event_TriggerExit2D.Add(owner_, [this](SceneObject&, Collider2D& other) {
            if (other.CompareTag("Player_Foot")) OnFeet(false);
        });
        if (options_.armOnStay)
            relay.Event_TriggerStay2D.Add(owner_, [this](SceneObject&, Collider2D& other) {
                if (other.CompareTag("Player_Foot")) OnFeetStay();
            });
    }
    if (options_.drop != Drop::Never)
        Collider2DEvent::Get(button).Event_TriggerStay2D.Add(
            owner_, [this](SceneObject&, Collider2D& other) { OnDropStay(other); });
    if (options_.tap != Tap::Never) UIEventListener::Get(button).onClick.Add(owner_, [this] { OnTap(); });
}

void HintButton::Show(float alpha) {
    // A different alpha still starts a new fade, so a shown button can be dimmed or brightened
    // without hiding it first.
    if (!button_ || (shown_ && alpha_ == alpha)) return;
    shown_ = true;
    alpha_ = alpha;
    TweenAlpha::Begin(*button_, kFadeSeconds, alpha);
    Arm(true);
}

void HintButton::Hide() {
    if (!button_ || !shown_) {
        // Arm can be called on its own from outside, so a button that counts as hidden may still
        // have its collider on; it is switched off here without a fade.
        Arm(false);
        return;
    }
    shown_ = false;
    alpha_ = 0;
    TweenAlpha::Begin(*button_, kFadeSeconds, 0);
    Arm(false);
}

void HintButton::Arm(bool armed) {
    if (collider_) collider_->setEnabled(armed);
    if (pulse_) pulse_->setEnabled(armed);
}

void HintButton::Rearm() {
    if ((feetInside_ || options_.alwaysShown) && ConditionHolds()) Show();
}

void HintButton::OnFeet(bool inside) {
    feetInside_ = inside;
    if (!inside) {
        Hide();
        return;
    }
    // With armOnStay the entry only records the feet, and the stay steps that follow decide.
    if (!options_.armOnStay && ConditionHolds()) Show();
}

void HintButton::OnFeetStay() {
    feetInside_ = true;
    if (ConditionHolds())
        Show();
    else
        Hide();
}

bool HintButton::ConditionHolds() const {
    return !options_.condition || options_.condition();
}

bool HintButton::TapAllowed() const {
    // Skips the state checks and the condition alike; OnTap has already asked for Ready.
    if (options_.tap == Tap::Always) return true;
    // Ready has to be tested before m_PlayerControl is dereferenced below.
    if (options_.tap == Tap::Never || !owner_.Ready()) return false;
    const Player_Controller& p = *owner_.m_PlayerControl;
    if (p._ControlMode != ControlMode::PlayerControl) return false;
    if (p._State != State::Stop && p._State != State::Walk) return false;
    // Under the child's control but hidden (a double stands in for it): a hint shown without a
    // start area must not start a play for a dinosaur that is not there.
    if (!owner_.PlayerSeen()) return false;
    return ConditionHolds();
}

void HintButton::OnTap() {
    if (!owner_.Ready() || !TapAllowed()) return;
    onStart_();
    App::MgrAudio()->Play("touch_blinking", false, 1, 1);
}

void HintButton::OnDropStay(const Collider2D& other) {
    if (!owner_.Ready() || !owner_.m_OpenPassiveTrigger || !other.CompareTag("Player")) return;
    const Player_Controller& p = *owner_.m_PlayerControl;
    if (p._State != State::DragEnd) return;
    if (options_.dropNeedsEnabled && p._Disable) return;
    // Stay events repeat for as long as the overlap lasts, so the flag is cleared before anything
    // starts; otherwise the next step could start the play twice. OnPlayEnded sets it again.
    owner_.m_OpenPassiveTrigger = false;
    // Control changes hands before the delay, not after it, so the child cannot walk the dinosaur
    // away while IE_PlayerLoading waits.
    owner_.HandToSystem();
    if (options_.drop == Drop::AtOnce)
        onStart_();
    else
        owner_.StartSequence(owner_.IE_PlayerLoading(onStart_));
}

}  // namespace dino
