/*
 * Keeps a two-piece background around the camera: FixedUpdate finds the side by world x, and
 * Leapfrog moves the farther piece.
 */
#include "player/camera/MoveBG.h"

#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"

namespace dino {

void MoveBG::Leapfrog(Transform& camera, Transform& a, Transform& b, float offset) const {
    const float da = Vector3::Distance(camera.position(), a.position());
    const float db = Vector3::Distance(camera.position(), b.position());
    // With an unscaled parent at the origin, copies at 0 and 156 and the camera at 157, the copy
    // at 0 jumps to 312. Local y and z become 0.
    if (da > db)
        a.setLocalPosition({b.localPosition().x + offset, 0, 0});
    else if (db > da)
        b.setLocalPosition({a.localPosition().x + offset, 0, 0});
}

void MoveBG::FixedUpdate() {
    Transform* cam = _CameraTra.get();
    Transform* b1 = _Background01.get();
    Transform* b2 = _Background02.get();
    if (!cam || !b1 || !b2) return;
    // Local positions are compared and written: both copies must share a parent.
    const float c = cam->position().x;
    if (c < b1->position().x && c < b2->position().x) Leapfrog(*cam, *b1, *b2, -m_Space);
    // A jump to the left leaves the nearer copy right of the camera, so this test cannot undo it.
    if (c > b1->position().x && c > b2->position().x) Leapfrog(*cam, *b1, *b2, m_Space);
}

DINO_REGISTER(MoveBG, Script) {
    t.Field("_CameraTra", &MoveBG::_CameraTra);
    t.Field("_Background01", &MoveBG::_Background01);
    t.Field("_Background02", &MoveBG::_Background02);
    t.Field("m_Space", &MoveBG::m_Space);
}

}  // namespace dino
