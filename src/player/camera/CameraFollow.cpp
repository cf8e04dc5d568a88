#include "player/camera/CameraFollow.h"

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"

namespace dino {

CameraFollow* CameraFollow::Main() {
    Camera* cam = Camera::main();
    return cam ? cam->gameObject().GetComponent<CameraFollow>() : nullptr;
}

void CameraFollow::Awake() {
    m_Transform = &transform();
    if (_MaxXAndY == Vector2{} && _MinXAndY == Vector2{}) {
        m_Limit = false;
        return;
    }
    m_Limit = true;
    const Camera* cam = gameObject().GetComponent<Camera>();
    if (!cam) cam = Camera::main();
    if (!cam || _DefaultResolution.y == 0) {
        Log::Warning("CameraFollow on '" + gameObject().path() +
                     "': no camera or no authored resolution; the bounds are used uncorrected");
        return;
    }
    correctedAspect_ = _DefaultResolution.x / _DefaultResolution.y;
    CorrectForAspect(*cam);
}

// The bounds were authored for _DefaultResolution: a wider screen shows (a - d) * s more world on
// each side, so the camera centre may go that much less far.
void CameraFollow::CorrectForAspect(const Camera& cam) {
    const float aspect = cam.aspect();
    if (aspect == correctedAspect_) return;
    const float widen = (aspect - correctedAspect_) * cam.orthographicSize;
    _MaxXAndY.x -= widen;
    _MinXAndY.x += widen;
    correctedAspect_ = aspect;
}

void CameraFollow::LateUpdate() {
    Transform* self = m_Transform.get();
    Transform* target = _Target.get();
    if (correctedAspect_ != 0) {
        const Camera* cam = gameObject().GetComponent<Camera>();
        if (!cam) cam = Camera::main();
        if (cam) CorrectForAspect(*cam);
    }
    if (!_IsFollow || !self || !target) return;
    // The factor grows with the time since the game started, not the frame delta: the camera eases
    // in only during the first 1/_XSmooth seconds and then sits on the target every frame.
    const float now = Time::time();
    const Vector3 from = self->position(), to = target->position();
    // The offsets belong to where the view eases to: added after the easing, they would be added
    // again on every frame of the first second and carry the view past the target.
    float x = Mathf::Lerp(from.x, to.x + _XOffset, Mathf::Clamp01(now * _XSmooth));
    float y = Mathf::Lerp(from.y, to.y + _YOffset, Mathf::Clamp01(now * _YSmooth));
    if (m_Limit) {
        y = std::min(y, _MaxXAndY.y);
        x = std::min(x, _MaxXAndY.x);
        x = std::max(x, _MinXAndY.x);
        y = std::max(y, _MinXAndY.y);
    }
    self->setPosition({x, y, from.z});
}

DINO_REGISTER(CameraFollow, Script) {
    t.Field("_DefaultResolution", &CameraFollow::_DefaultResolution);
    t.Field("_XSmooth", &CameraFollow::_XSmooth);
    t.Field("_YSmooth", &CameraFollow::_YSmooth);
    t.Field("_MaxXAndY", &CameraFollow::_MaxXAndY);
    t.Field("_MinXAndY", &CameraFollow::_MinXAndY);
    t.Field("_Target", &CameraFollow::_Target);
    t.Field("_XOffset", &CameraFollow::_XOffset);
    t.Field("_YOffset", &CameraFollow::_YOffset);
    t.Field("_IsFollow", &CameraFollow::_IsFollow);
    t.Field("m_Transform", &CameraFollow::m_Transform);
    t.Field("m_Limit", &CameraFollow::m_Limit);
}

}  // namespace dino
