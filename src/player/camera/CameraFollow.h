#pragma once
#include "platform/math/Vector2.h"
#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

class Camera;
class Transform;

// On the main camera: keeps the camera on _Target inside [_MinXAndY, _MaxXAndY] after all frame work.
// Interactions clear _IsFollow while they tween the camera themselves and set it again at the end.
// Both bounds (0, 0) switch limiting off; otherwise the x bounds are corrected at wake-up for a
// screen wider or narrower than _DefaultResolution, and again whenever the screen changes shape (a
// resized window).
class CameraFollow : public Script {
    DINO_COMPONENT(CameraFollow)
  public:
    Vector2 _DefaultResolution{1024, 768};
    float _XSmooth = 1;
    float _YSmooth = 1;
    Vector2 _MaxXAndY;
    Vector2 _MinXAndY;
    Ref<Transform> _Target;
    float _XOffset = 0;
    float _YOffset = 0;
    bool _IsFollow = true;
    Ref<Transform> m_Transform;
    bool m_Limit = false;

    // The CameraFollow on the main camera, or null.
    static CameraFollow* Main();

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    // Moves the x bounds in by the extra half-width the camera shows beyond the shape they were last
    // corrected for (from _DefaultResolution at first).
    void CorrectForAspect(const Camera& cam);
    float correctedAspect_ = 0;  // the screen shape the bounds hold for; 0: not corrected
};

}  // namespace dino
