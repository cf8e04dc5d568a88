// Registers the camera scripts for scenes and templates.
#include "player/camera/CameraFollow.h"
#include "player/camera/CameraMove.h"
#include "player/camera/MoveBG.h"
#include "platform/reflect/Registry.h"

namespace dino {

// correctedAspect_ has no key here: it stays 0 until Awake takes the authored shape from
// _DefaultResolution.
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
    // Awake assigns both m_Transform and m_Limit, so a value stored under either key does not
    // outlast wake-up.
    t.Field("m_Transform", &CameraFollow::m_Transform);
    t.Field("m_Limit", &CameraFollow::m_Limit);
}

DINO_REGISTER(MoveBG, Script) {
    t.Field("_CameraTra", &MoveBG::_CameraTra);
    t.Field("_Background01", &MoveBG::_Background01);
    t.Field("_Background02", &MoveBG::_Background02);
    // This must match the authored local distance between the copies, or a gap or overlap appears
    // after a jump.
    t.Field("m_Space", &MoveBG::m_Space);
}

DINO_REGISTER(CameraMove, Script) {
    // Start overwrites this with the object's current position.
    t.Field("startPos", &CameraMove::startPos);
}

}  // namespace dino
