#pragma once
#include <string_view>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"

namespace dino {

enum class Space { World, Self };

// Position, rotation and scale of a scene object relative to its parent. World values are cached
// and recomputed lazily after any change up the hierarchy.
// The world pose stays position, rotation and scale (not a full matrix): under a parent mirrored by
// a negative scale a child's turn is not mirrored. The game's content is authored with that rule
// (docs/interactions.md, "A mirror does not mirror its children's turns").
// Not a registered type: data files give its values as the object's own "position", "rotation"
// and "scale" keys.
class Transform final : public Component {
  public:
    Transform() = default;

    Vector3 localPosition() const { return localPos_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRot_; }
    void setLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRot_.EulerAngles(); }
    void setLocalEulerAngles(Vector3 deg) { setLocalRotation(Quaternion::Euler(deg)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void setEulerAngles(Vector3 deg) { setRotation(Quaternion::Euler(deg)); }
    // The product of the scales up the hierarchy; exact without rotations, lossy with them.
    Vector3 lossyScale() const;

    // Moves along world axes, or along this object's own rotated axes.
    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDeg, Space space = Space::Self);
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    Transform* parent() const;
    // worldPositionStays: keep the world pose (local values recomputed) or keep the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const;
    Transform* GetChild(size_t index) const;
    // A child by name or a path of names ("Body/Head"), inactive objects included.
    Transform* Find(std::string_view path) const;
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    int siblingIndex() const;
    void SetSiblingIndex(int index);

    // Set on every change of this or an ancestor's pose; cleared by whoever consumes it (physics sync).
    bool hasChanged() const { return changed_; }
    void setHasChanged(bool c) { changed_ = c; }

  private:
    friend class SceneObject;
    friend class World;
    void MarkDirty();
    void UpdateWorld() const;

    Vector3 localPos_{};
    Quaternion localRot_{};
    Vector3 localScale_{1, 1, 1};
    mutable Vector3 worldPos_{};
    mutable Quaternion worldRot_{};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable bool dirty_ = true;
    bool changed_ = true;
};

}  // namespace dino
