#pragma once
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/assets/Asset.h"
#include "platform/reflect/Registry.h"

namespace dino {

// A method called by name on the animator's object when the clip passes `time`.
struct AnimationEvent {
    float time = 0;  // seconds from the start of the clip
    std::string method;
    MethodArg arg;  // none, int, float or string
};

// Curves and events over `length` seconds; read from ".anim.json" files (see AnimationParser).
class AnimationClip final : public Asset {
  public:
    static constexpr const char* kAssetType = "AnimationClip";

    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // in time order; equal times keep their file order

    // For messages: the resource path, or "(unnamed clip)" for clips made in code.
    std::string displayName() const { return path().empty() ? "(unnamed clip)" : path(); }
    size_t memoryBytes() const override;
};

}  // namespace dino
