#pragma once
#include "interactions/pattern/HintInteraction.h"
#include "platform/reflect/Required.h"

namespace dino {

class Player_SeaMonster;
class Renderer;

// The plank bridge that tilts down over the sea about its west end. A tap on its hint opens it: it
// turns down by 1.5 degrees for every unit the dinosaur stands east of the pivot (at most 21), then
// follows the dinosaur walking along it, tips fully at its far part and closes level again when the
// dinosaur is back at the pivot or the bridge leaves the screen. While it is open the sea monster's
// hint stays hidden. No load object and no camera move; each tween holds the dinosaur under the
// system for 0.5 s.
class RotateBridge : public HintInteraction {
    DINO_COMPONENT(RotateBridge)
  public:
    static constexpr float kMaxDistance = 14;  // units east of the pivot where the tilt stops growing
    static constexpr float kDegreesPerUnit = 1.5f;
    static constexpr float kMaxTilt = kMaxDistance * kDegreesPerUnit;  // 21 degrees
    static constexpr float kTweenSeconds = 0.5f;

    Required<Ref<SceneObject>> _Button;
    Required<Ref<SceneObject>> _BridgeTrigger;      // a drop onto the bridge
    Required<Ref<SceneObject>> _BridgeCollider;     // the feet walking on the bridge
    Required<Ref<SceneObject>> _WailBridgeTrigger;  // the far part of the bridge
    Required<Ref<Renderer>> _Visible;               // leaving every camera's view closes the bridge
    Required<Ref<Transform>> _PointTr;              // the pivot's x
    Required<Ref<Player_SeaMonster>> _PlayerAndSeaMonster;

    Ref<Transform> m_Transform;  // the bridge, which turns about its own z
    float m_Dis = 0;             // the tilt, degrees
    bool m_OpenBridge = false;

    void OnClickButtonEvent();
    void ButtonHideAndShow(bool Show, float m_alpha);

  protected:
    void Start() override { Init(); }
    void Init();
    Co IE_RestoreControl();

  private:
    float Tilt() const;         // the tilt rule for where the dinosaur stands now
    float CurrentTilt() const;  // 360 minus the bridge's z angle (360 when level)
    void TurnTo(float tilt);
    void Close();
    void OnWalkOn();
    void OnDrop();
    void OnFarPart();
};

}  // namespace dino
