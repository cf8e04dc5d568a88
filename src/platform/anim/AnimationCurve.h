#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/CurveProperty.h"

namespace dino {

class Component;

// How a value travels from one key to the next.
enum class Interpolation {
    Step,  // hold this key's value until the next key
    Linear,
    Smooth,  // cubic ease in and out (3u² − 2u³): no jump in speed at either key
};

struct Keyframe {
    float time = 0;  // seconds from the start of the clip
    // One number, or r g b a for a whole colour. On/off keys hold 0 or 1; asset keys hold the index
    // of their value in the curve's asset values.
    std::array<float, 4> value{};
    Interpolation interpolation = Interpolation::Linear;  // towards the next key
};

// One animated property of one object under the animator: `path` ("" for the animator's own
// object, "Body/Head" for a descendant) and `property`. Keys are in increasing time.
class AnimationCurve {
  public:
    AnimationCurve();
    ~AnimationCurve();
    AnimationCurve(AnimationCurve&&) noexcept;
    AnimationCurve& operator=(AnimationCurve&&) noexcept;

    std::string path;
    std::string propertyName;  // as written in the clip, for messages
    CurveProperty property;
    std::vector<Keyframe> keys;

    // The last key at or before `time` (the first key before it starts).
    size_t KeyIndexAt(float time) const;
    std::array<float, 4> Sample(float time) const;

    // Asset curves. The reflection layer stores an asset into a field only through that field's
    // own codec, so each key's asset lives in the field of a detached instance of the component
    // type, and a write is a typed copy from there (no lookup or decoding while playing).
    // Returns the index for a key's value.
    size_t AddAssetValue(std::unique_ptr<Component> holder);
    Component& assetHolder(size_t index) const { return *assetValues_[index]; }
    // Copies asset value `index` into `field`, the same field of a live component.
    void CopyAssetValue(size_t index, void* field) const;

  private:
    std::vector<std::unique_ptr<Component>> assetValues_;
};

}  // namespace dino
