#pragma once
#include <vector>

#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;

// The portal and the lift up the plateau: a tap on the hint (or a drop onto it) walks the dinosaur
// into the portal on the lower ground, where a copy of the scene's portal animation swallows its
// double; meanwhile the lift goes down its shaft and the camera glides there. The dinosaur comes out
// standing on the lift, which carries it up past the plateau's edge and sets it down on the plateau
// with a thud and dust; then the child has it again. All in one level, no scene change.
//
// _Lift rests at local (0, 0, 0) with its deck flush with the plateau; _EndTr is where the dinosaur
// stands on the deck when the lift is at the bottom, 5 lower.
class Player_Portal : public HintInteraction {
    DINO_COMPONENT(Player_Portal)
  public:
    // Delays of a trip, seconds (scaled) from standing in the portal.
    static constexpr float kPortalSoundDelay = 0.4f;  // to the portal's hum
    static constexpr float kComeOutDelay = 0.4f;      // then to the dinosaur shown on the lift
    static constexpr float kRiseDelay = 0.2f;         // then to the lift starting up
    static constexpr float kSettleDelay = 1.1f;       // then to the lift settling down to the plateau
    static constexpr float kThudDelay = 0.4f;         // then to the thud, the dust and control back
    static constexpr float kGlideSeconds = 0.6f;      // the camera's glide and the lift's way down
    static constexpr float kRiseSeconds = 1;
    static constexpr float kSettleSeconds = 0.4f;
    // The lift's way, local y: down to the lower ground, then up past the plateau and back to rest.
    static constexpr float kLiftBottom = -5;
    static constexpr float kLiftTop = 1.2f;
    static constexpr float kRise = 6.2f;  // the dinosaur's rise on the lift (relative to where it stands)
    // The dinosaur's sorting while it rides: inside the lift's cage, then in front of everything again.
    static constexpr int kRideOrder = 30;
    static constexpr int kStandOrder = 50;

    Required<Ref<SceneObject>> _Button;         // the hint
    Required<Ref<SceneObject>> _PlayerParent;   // the portal animation is made under it, at (0, 0, 0)
    Required<Ref<SceneObject>> _EnterPortalPr;  // the portal animation to copy; an inactive original
    Required<Ref<SceneObject>> _Lift;           // the lift's platform, moved in its shaft's space
    Required<Ref<SceneObject>> _Trigger;        // the start area: the feet in it show the hint
    Required<Ref<SceneObject>> _StartTr;        // in front of the portal, where the dinosaur jumps in
    Required<Ref<SceneObject>> _EndTr;          // where it comes out, on the lift at the bottom
    std::vector<Ref<Animator>> _DustAni;        // each plays "Dust" at the thud

    Ref<SceneObject> m_LoadPlayerEnterPortal;  // the copy of _EnterPortalPr of a running trip
    Ref<Animator> m_LoadPlayerEnterPortalAni;

    void OnClickButtonEvent();

  protected:
    void Start() override { Init(); }
    void Init();
    Co IE_EnterPortal();
    Co IE_LoadAnimation();
    // The copy of the portal animation playing the jump in; false (and nothing made) when the
    // original or its animator is gone.
    bool MakeEnterPortal();
    void DestroyEnterPortal();
    void OnPlayEnded() override;
};

}  // namespace dino
