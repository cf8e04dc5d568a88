#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/object/Ref.h"
#include "platform/reflect/Required.h"

namespace dino {

class Animator;
class Collider2D;
class Transform;

// The direction of a trip through the portal pair.
enum class ProtalMode {
    Up = 0,    // in at _UpEnter, out at _DownEnter
    Down = 1,  // in at _DownEnter, out at _UpEnter
};

// Two linked entrances of one level. When the dinosaur's feet reach an entrance its arrow fades in;
// a tap on it (or a drop onto it) walks the dinosaur into that entrance, a copy of the entrance's
// portal animation swallows its double, the camera glides to the other entrance and a copy there
// brings the double out; the dinosaur stands on the far entrance facing the way that one faces.
//
// The two ends live in two rooms of the level: this script sits in the upper one and takes the lower
// end's three objects from the level's PortalEnd at start, unless the scene sets them itself.
class PortalEvent : public HintInteraction {
    DINO_COMPONENT(PortalEvent)
  public:
    // Delays of a trip, seconds from the arrival at the entrance.
    static constexpr float kEnterDelay = 0.1f;     // to the entering copy, the dinosaur hidden
    static constexpr float kSoundDelay = 0.4f;     // to the portal's hum
    static constexpr float kTravelDelay = 0.4f;    // to the camera's glide
    static constexpr float kExitDelay = 0.4f;      // to the exiting copy
    static constexpr float kShowDelay = 0.8f;      // to the dinosaur shown at the far entrance
    static constexpr float kHandBackDelay = 0.2f;  // to control back, the copies destroyed
    static constexpr float kGlideUp = 0.2f;        // the camera's glide of a trip in at the upper end
    static constexpr float kGlideDown = 0.4f;      // ... and of one in at the lower end

    Required<Ref<SceneObject>> _UpEnter;  // trigger: start area of _ArrowUp, where the dinosaur stands
    Ref<SceneObject> _DownEnter;          // the same at the lower end (from the PortalEnd when unset)
    Required<Ref<SceneObject>> _ArrowUp;
    Ref<SceneObject> _ArrowDown;
    Required<Ref<SceneObject>> _UpPortalPr;  // copied to _UpEnter for a trip; inactive original
    Ref<SceneObject> _DownPortalPr;
    bool _IsLeftProtal = true;  // entering at the lower end faces right (set) or left (clear)

    ProtalMode m_ProtalMode = ProtalMode::Up;
    Ref<Collider2D> m_ArrowUp;
    Ref<Collider2D> m_ArrowDown;
    Ref<SceneObject> m_Up;  // the copies of a running trip
    Ref<SceneObject> m_Down;
    Ref<Animator> m_UpEnterPortal;
    Ref<Animator> m_DownEnterPortal;

    void OnClickUpButtonEvent();
    void OnClickDownButtonEvent();

  protected:
    void Start() override { Init(); }
    void Init();
    bool FindLowerEnd();
    Co IE_Trip(ProtalMode mode);
    // A copy of `original` at `entrance` playing `state`; null (and a warning) without an animator.
    Ref<SceneObject> MakePortal(const SceneObject& original, SceneObject& entrance, const char* state,
                                Ref<Animator>& animator);
    void DestroyPortals();
};

}  // namespace dino
