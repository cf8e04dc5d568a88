#pragma once
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class SpriteRenderer;
class Transform;

// A cloud drifting along its own right axis. Once it leaves a band _MoveWidth wide around the camera
// it wraps to the band's far edge at a fresh height, speed and size, and three times in ten it hides
// for 3 s first and comes back at the left edge.
class CloudSmartMove : public Script {
    DINO_COMPONENT(CloudSmartMove)
  public:
    float _MoveWidth = 80;   // world units, authored for a 4:3 screen and widened at start
    float _MinSpeed = 0.1f;  // world units per second
    float _MaxSpeed = 0.5f;
    float m_Speed = 0;
    Ref<Transform> m_Transform;
    Ref<Transform> m_Camera;
    float m_Y = 0;  // height above the camera's y
    bool m_HideFlag = false;
    Ref<SpriteRenderer> m_Sprite;

    static constexpr float kHideSeconds = 3;

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    void DrawSpeedAndScale();
    void Hide();
    void Reappear();
};

}  // namespace dino
