/*
 * Drifts a cloud sideways and recycles it around the main camera. Start draws a speed and a height
 * and fits the band to the screen; FixedUpdate then moves the cloud and, past either edge, carries
 * it to the opposite one. DrawSpeedAndScale varies it there, and Hide may take it out of play
 * until the MgrTool timer calls Reappear. While m_HideFlag is set, FixedUpdate leaves the cloud
 * where it is.
 */
#include "behaviours/CloudSmartMove.h"

#include "core/App.h"
#include "core/MgrTool.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"

namespace dino {

void CloudSmartMove::Start() {
    m_Transform = &transform();
    m_Sprite = gameObject().GetComponent<SpriteRenderer>();
    m_Speed = Random::Range(_MinSpeed, _MaxSpeed);
    // Drawn once and kept: it shows only from the first wrap on, and later wraps reuse it.
    m_Y = Random::Range(-6.f, 11.f);
    Camera* cam = Camera::main();
    if (!cam) {
        Log::Warning("CloudSmartMove on '" + gameObject().path() +
                     "': no main camera; the cloud never wraps");
        return;
    }
    m_Camera = &cam->transform();
    // Scales the width by the aspect over 4:3: 80 stays 80 at 4:3 and becomes about 106.7 at 16:9.
    _MoveWidth = _MoveWidth / 1.3333334f * cam->aspect();
}

void CloudSmartMove::DrawSpeedAndScale() {
    m_Speed = Random::Range(_MinSpeed, _MaxSpeed);
    const float s = Random::Range(0.8f, 1.2f);
    m_Transform->setLocalScale({s, s, s});
}

void CloudSmartMove::FixedUpdate() {
    Transform* self = m_Transform.get();
    if (m_HideFlag || !self) return;
    self->Translate({m_Speed * Time::deltaTime(), 0, 0}, Space::Self);
    const Transform* cam = m_Camera.get();
    if (!cam) return;
    const Vector3 c = cam->position(), p = self->position();
    const float half = _MoveWidth / 2;
    float x;
    // The test is strict, so a cloud placed exactly on an edge is not sent straight back.
    if (p.x - c.x > half)
        x = c.x - half;
    else if (c.x - p.x > half)
        x = c.x + half;
    else
        return;
    self->setPosition({x, m_Y + c.y, p.z});
    DrawSpeedAndScale();
    if (Random::value() > 0.7f) Hide();
}

void CloudSmartMove::Hide() {
    MgrTool* tool = App::MgrTool();
    if (!tool) return;  // nothing would bring it back
    m_HideFlag = true;
    if (SpriteRenderer* sprite = m_Sprite.get()) sprite->setEnabled(false);
    // The callback holds a Ref and checks it, since the cloud may be destroyed during the wait.
    Ref<CloudSmartMove> self = this;
    tool->YieldMethod(kHideSeconds, [self] {
        if (CloudSmartMove* cloud = self.get()) cloud->Reappear();
    });
}

void CloudSmartMove::Reappear() {
    m_HideFlag = false;
    if (SpriteRenderer* sprite = m_Sprite.get()) sprite->setEnabled(true);
    Transform* self = m_Transform.get();
    const Transform* cam = m_Camera.get();
    if (!self || !cam) return;
    const Vector3 c = cam->position();
    // Placed anew because the camera may have moved during the wait.
    self->setPosition({c.x - _MoveWidth / 2, m_Y + c.y, self->position().z});
    DrawSpeedAndScale();
}

DINO_REGISTER(CloudSmartMove, Script) {
    t.Field("_MoveWidth", &CloudSmartMove::_MoveWidth);
    t.Field("_MinSpeed", &CloudSmartMove::_MinSpeed);
    t.Field("_MaxSpeed", &CloudSmartMove::_MaxSpeed);
    t.Field("m_Speed", &CloudSmartMove::m_Speed);
    t.Field("m_Transform", &CloudSmartMove::m_Transform);
    t.Field("m_Camera", &CloudSmartMove::m_Camera);
    t.Field("m_Y", &CloudSmartMove::m_Y);
    t.Field("m_HideFlag", &CloudSmartMove::m_HideFlag);
    t.Field("m_Sprite", &CloudSmartMove::m_Sprite);
}

}  // namespace dino
