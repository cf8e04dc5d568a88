/*
 * Computes world position, rotation and scale from local values, only when they are asked for.
 * Setters store a local value and mark the whole subtree stale; getters call UpdateWorld, which
 * refreshes the parent chain first and caches the result. World setters convert into the parent's
 * space and go through the local setters. The tree itself lives in SceneObject, so a Transform
 * must be attached before use, and changes of parent or sibling order are handed to
 * World::current.
 */
#include "platform/object/Transform.h"

#include "platform/object/SceneObject.h"

namespace dino {

namespace {
// An axis flattened to zero scale has no inverse; giving 0 keeps the division from producing
// infinity or NaN.
float SafeDiv(float a, float b) {
    return b == 0 ? 0 : a / b;
}
Vector3 DivScale(Vector3 a, Vector3 b) {
    return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)};
}
}  // namespace

void Transform::MarkDirty() {
    // Descendants' world values depend on ours: every one of them is stale now.
    dirty_ = true;
    changed_ = true;
    for (auto& ch : gameObject().children_) ch->transform_->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    if (Transform* p = parent()) {
        p->UpdateWorld();
        worldScale_ = Vector3::Scale(p->worldScale_, localScale_);
        worldRot_ = p->worldRot_ * localRot_;
        // Scale, then rotate, then move: with an unrotated parent at x = 10 and scale 2, a local x
        // of 3 lands at 16.
        worldPos_ = p->worldRot_ * Vector3::Scale(p->worldScale_, localPos_) + p->worldPos_;
    } else {
        worldPos_ = localPos_;
        worldRot_ = localRot_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

void Transform::setLocalPosition(Vector3 p) {
    localPos_ = p;
    MarkDirty();
}
void Transform::setLocalRotation(Quaternion q) {
    // Normalizing here keeps rounding errors from building up over repeated Rotate calls.
    localRot_ = q.Normalized();
    MarkDirty();
}
void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPos_;
}
Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRot_;
}
Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::setPosition(Vector3 p) {
    Transform* par = parent();
    setLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::setRotation(Quaternion q) {
    Transform* par = parent();
    // World rotation is parent times local, so the local part is the parent's inverse times q.
    setLocalRotation(par ? par->rotation().Inverse() * q : q);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    UpdateWorld();
    return worldRot_ * Vector3::Scale(worldScale_, local) + worldPos_;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    UpdateWorld();
    // Undoes TransformPoint in reverse order: at x = 10 with scale 2, a world x of 16 becomes (16
    // - 10) / 2 = 3.
    return DivScale(worldRot_.Inverse() * (world - worldPos_), worldScale_);
}

void Transform::Translate(Vector3 d, Space space) {
    // Self turns d by the rotation but does not scale it, so its length stays in world units.
    setPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::Rotate(Vector3 deg, Space space) {
    Quaternion r = Quaternion::Euler(deg);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRot_ * r);
    else
        setRotation(r * rotation());
}

Transform* Transform::parent() const {
    SceneObject* p = gameObject().parent_;
    return p ? p->transform_ : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    World::current->Reparent(gameObject(), p ? &p->gameObject() : nullptr, worldPositionStays);
}

size_t Transform::childCount() const {
    return gameObject().children_.size();
}

Transform* Transform::GetChild(size_t i) const {
    auto& ch = gameObject().children_;
    return i < ch.size() ? ch[i]->transform_ : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const SceneObject* o = &gameObject();
    while (!path.empty() && o) {
        size_t slash = path.find('/');
        o = o->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path ends where it began and gives null, not this transform.
    return o && o != &gameObject() ? o->transform_ : nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return *t;
}

bool Transform::IsChildOf(const Transform& a) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == &a) return true;
    return false;
}

int Transform::siblingIndex() const {
    const SceneObject& me = gameObject();
    // A detached root has no sibling list; its own children stand in, the search finds nothing and
    // the result is 0.
    const auto& list = me.parent_  ? me.parent_->children_
                       : me.scene_ ? World::current->RootsOf(*me.scene_)
                                   : me.children_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &me) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    World::current->SetSiblingIndex(gameObject(), index);
}

}  // namespace dino
