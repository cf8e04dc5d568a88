// Reflection of the skeletal animation stand-in.
#include "platform/anim/SkeletonAnimation.h"
#include "platform/reflect/Registry.h"

namespace dino {

// The five fields and ClearTracks are reachable by name through this table. The two lists are
// registered separately, so nothing here keeps their lengths equal.
DINO_REGISTER(SkeletonAnimation, Script) {
    t.Field("animationNames", &SkeletonAnimation::animationNames);
    t.Field("animationDurations", &SkeletonAnimation::animationDurations);
    t.Field("animationName", &SkeletonAnimation::animationName);
    t.Field("loop", &SkeletonAnimation::loop);
    t.Field("timeScale", &SkeletonAnimation::timeScale);
    t.Method("ClearTracks", &SkeletonAnimation::ClearTracks);
}

}  // namespace dino
