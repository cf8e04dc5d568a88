#pragma once
#include <cstddef>
#include <string>

#include "platform/object/Ref.h"

namespace dino {

class AnimationCurve;
class Component;
class SceneObject;

// One curve of the playing clip tied to what it drives under the animator's object. Binding
// resolves the child path, the component and the field once; writing then goes straight through the
// cached pointer. A target destroyed since binding is skipped (the handles read empty).
class CurveBinding {
  public:
    // False, with `why`, when the path or the component is missing.
    bool Bind(SceneObject& root, const AnimationCurve& curve, std::string& why);
    // Writes the curve's value at `time` (seconds into the clip). A transform or active flag that
    // already holds the value is left alone, so physics sees a change only when something moves;
    // an asset field is written on binding and when the key changes.
    void Write(float time);

  private:
    void WriteTransform(float v);
    void WriteField(float time);

    const AnimationCurve* curve_ = nullptr;
    Ref<SceneObject> object_;
    Ref<Component> component_;
    void* field_ = nullptr;                      // inside component_, valid while it lives
    size_t assetKey_ = static_cast<size_t>(-1);  // asset curves: the key whose value the field holds
};

}  // namespace dino
