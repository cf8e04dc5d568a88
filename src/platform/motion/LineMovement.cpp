/*
 * Eases a position to a fixed target or by an offset; the start stored by Begin matters only to
 * the absolute kind.
 */
#include "platform/motion/LineMovement.h"

namespace dino {

LineMovement::LineMovement(Kind kind, Vector3 value, float seconds, const MotionOptions& o)
    : Movement(seconds, o, kind == Kind::To ? Channel::Position : Channel::None),
      kind_(kind),
      value_(value) {}

void LineMovement::Begin(Transform& t) {
    from_ = GetPosition(t);
}

void LineMovement::Apply(Transform& t, long long, float e, bool) {
    if (kind_ == Kind::To) {
        SetPosition(t, from_ * (1 - e) + value_ * e);
        return;
    }
    Vector3 offset = value_ * e;
    // With an offset of 2, e going from 0.25 to 0.5 adds 1 - 0.5 = 0.5.
    SetPosition(t, GetPosition(t) + (offset - applied_));
    applied_ = offset;
}

}  // namespace dino
