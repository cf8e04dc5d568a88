#pragma once
#include <memory>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace dino {

class SceneObject;
class Template;

// Copies an object tree (a template's root or any scene object) through the reflection layer:
// registered fields are copied, references into the tree point to the copies, references outside
// stay. The copy is named after the original plus "(Clone)" and keeps the original's local pose.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);
SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr);
// A detached copy (no scene, nothing woken, name unchanged): building blocks of data files.
std::unique_ptr<SceneObject> CloneDetached(const SceneObject& original);

}  // namespace dino
