/*
 * Evaluates one keyed property: KeyIndexAt picks the key, Sample blends towards the next one, and
 * asset curves copy a stored value into the live field instead.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

#include "platform/object/Component.h"
#include "platform/reflect/Contexts.h"
#include "platform/reflect/Registry.h"

namespace dino {

// Defined here because destroying assetValues_ needs the complete Component type, which the header
// only forward declares.
AnimationCurve::AnimationCurve() = default;
AnimationCurve::~AnimationCurve() = default;
AnimationCurve::AnimationCurve(AnimationCurve&&) noexcept = default;
AnimationCurve& AnimationCurve::operator=(AnimationCurve&&) noexcept = default;

size_t AnimationCurve::KeyIndexAt(float time) const {
    // upper_bound finds the first key after time, so the one before it applies. With keys at 0,
    // 0.6 and 1.2, both 0.6 and 0.7 give index 1.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

std::array<float, 4> AnimationCurve::Sample(float time) const {
    if (keys.empty()) return {};
    size_t i = KeyIndexAt(time);
    const Keyframe& a = keys[i];
    if (i + 1 == keys.size() || time <= a.time || a.interpolation == Interpolation::Step) return a.value;
    const Keyframe& b = keys[i + 1];
    float u = (time - a.time) / (b.time - a.time);
    // At u = 0.25 this gives 0.0625 * 2.5 = 0.15625.
    if (a.interpolation == Interpolation::Smooth) u = u * u * (3 - 2 * u);
    std::array<float, 4> out{};
    for (size_t c = 0; c < out.size(); ++c) out[c] = a.value[c] + (b.value[c] - a.value[c]) * u;
    return out;
}

size_t AnimationCurve::AddAssetValue(std::unique_ptr<Component> holder) {
    assetValues_.push_back(std::move(holder));
    return assetValues_.size() - 1;
}

void AnimationCurve::CopyAssetValue(size_t index, void* field) const {
    static CopyContext noRemapping;
    Component& holder = *assetValues_[index];
    property.field->codec->Copy(property.field->address(holder), field, noRemapping);
}

}  // namespace dino
