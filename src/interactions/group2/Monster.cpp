/*
 * Moves the figure between two turning points, one step per physics tick, with _Left and _Right
 * keeping its heading between ticks. Start sets the first heading and checks the required fields;
 * FixedUpdate moves nothing unless that check passed. Each turn mirrors the figure and swaps both
 * flags together.
 */
#include "interactions/group2/Monster.h"

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"

namespace dino {

void Monster::Start() {
    _Right = true;
    m_Ready = UnsetRequiredFields(*this).empty();
    if (!m_Ready)
        for (const std::string& field : UnsetRequiredFields(*this))
            Log::Error(gameObject().path() + ": scene field " + field + " is not set; the monster stays put");
}

void Monster::FixedUpdate() {
    if (!m_Ready || !_Move || !_Monster || !_LeftTr || !_RightTr) return;
    Transform& figure = _Monster->transform();
    const float step = _Speed * Time::fixedDeltaTime();
    bool goLeft = _Left;
    if (_Right) {
        figure.Translate({step, 0, 0});
        if (figure.localPosition().x > _RightTr->localPosition().x) {
            // Turned at the right end: it swims back within the same step.
            figure.setLocalScale({-1, 1, 1});
            _Left = true;
            _Right = false;
            // With the right end at 5 and a step of 0.04, a figure at 4.98 reaches 5.02, turns and
            // ends the tick at 4.98.
            goLeft = true;
        }
    }
    if (!goLeft) return;
    figure.Translate({-step, 0, 0});
    if (figure.localPosition().x < _LeftTr->localPosition().x) {
        // Unlike the right turn, this one moves the figure back only on the next tick.
        figure.setLocalScale({1, 1, 1});
        _Left = false;
        _Right = true;
    }
}

DINO_REGISTER(Monster, Script) {
    t.Field("_Monster", &Monster::_Monster);
    t.Field("_LeftTr", &Monster::_LeftTr);
    t.Field("_RightTr", &Monster::_RightTr);
    t.Field("_Speed", &Monster::_Speed);
    t.Field("_Move", &Monster::_Move);
    t.Field("_Left", &Monster::_Left);
    t.Field("_Right", &Monster::_Right);
}

}  // namespace dino
