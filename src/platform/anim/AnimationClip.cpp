/*
 * Estimates a clip's memory from the elements and characters in use; spare vector capacity is not
 * counted.
 */
#include "platform/anim/AnimationClip.h"

namespace dino {

size_t AnimationClip::memoryBytes() const {
    size_t n = sizeof(*this);
    for (auto& c : curves) n += sizeof(c) + c.keys.size() * sizeof(Keyframe) + c.path.size();
    for (auto& e : events) n += sizeof(e) + e.method.size() + e.arg.s.size();
    return n;
}

}  // namespace dino
