#pragma once
#include "interactions/pattern/InteractionEvent.h"

namespace dino {

class Collider2D;
class TweenScale;

// An interaction started from a hint button: the hint shows while the dinosaur's feet are in the
// start area, a tap on it (or a drop of the dinosaur onto it) starts OnClickButtonEvent, which
// usually hides the hint, hands control to the system and walks the dinosaur to the start point;
// OnArrive then runs when it stands there. Scripts call InitHint from their Init:
//
//   void Init() { if (!InitInteraction({...})) return; InitHint(*_StartPos, *_Button); ... }
//   void OnClickButtonEvent() override { HideHint(); HandToSystem(); WalkTo(_StartPos->transform()); }
//   void OnArrive() override { Arrive(_StartPos->transform(), kFaceLeft); StartSequence(IE_...()); }
class HintInteraction : public InteractionEvent {
    DINO_COMPONENT(HintInteraction)
  public:
    struct HintOptions {
        bool pulse = false;             // the button's scale tween pulses while it shows
        bool passiveNeedsEnabled = false;  // a drop starts it only while the dinosaur's _Disable is clear
    };

    // Starts the interaction: the tap handler and the passive start call it.
    virtual void OnClickButtonEvent() = 0;
    // Called once the dinosaur stands within m_MinDis of the point given to WalkTo.
    virtual void OnArrive() = 0;

    Ref<Collider2D> m_ButtonCo;        // the hint's collider, off at start
    Ref<TweenScale> m_ButtonScale;     // its pulse, when asked for
    bool m_Open = false;               // walking to the start point under system control
    bool m_OpenPassiveTrigger = true;  // a drop may start it; false while it runs

  protected:
    // Takes the button's collider (and scale tween) and switches them off, then subscribes: the
    // feet ("Player_Foot") entering or leaving `startArea` show or hide the hint, the dinosaur's
    // body ("Player") staying on the button may start passively, a tap on it is the tap handler.
    void InitHint(SceneObject& startArea, SceneObject& button, HintOptions options);
    void InitHint(SceneObject& startArea, SceneObject& button) { InitHint(startArea, button, {}); }
    // Alpha 1 (or 0) over 0.2 s; the collider, and the pulse, on (or off) at once.
    void ShowHint();
    void HideHint();
    // Arrives at once when the dinosaur is within m_MinDis of `point`; otherwise faces it that way
    // and walks it there, one physics step at a time.
    void WalkTo(Transform& point);
    // The delayed start after a drop onto the button.
    Co IE_PlayerLoading();

    // The walk to the start point; a script with a physics step of its own calls this from it.
    void FixedUpdate() override;
    // Also lets a later drop start the interaction again.
    void OnLoadMissing() override;

  private:
    void OnTap();
    void OnButtonStay(const Collider2D& other);
    void SetHint(bool show);

    Ref<SceneObject> m_HintButton;
    Ref<Transform> m_WalkTarget;
    HintOptions m_HintOptions;
};

}  // namespace dino
