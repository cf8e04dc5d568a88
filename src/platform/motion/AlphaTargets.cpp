/*
 * Looks up opacity values by field name once and keeps pointers to them, so that later reads and
 * writes need no reflection. Bind picks the targets and Get and Set walk that list; a component or
 * child added afterwards is not included until the next Bind.
 */
#include "platform/motion/AlphaTargets.h"

#include "platform/math/Color.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {

// Null when the type, the field or the expected kind is missing. The kind is checked before the
// address is used, because the address is untyped and the casts below depend on it.
float* FieldOfKind(Component& c, const char* name, FieldKind kind) {
    const TypeInfo* t = c.type();
    const FieldInfo* f = t ? t->FindField(name) : nullptr;
    if (!f || f->codec->kind() != kind) return nullptr;
    void* p = f->address(c);
    return kind == FieldKind::Color ? &static_cast<Color*>(p)->a : static_cast<float*>(p);
}

}  // namespace

void AlphaTargets::Bind(SceneObject& root) {
    targets_.clear();
    bound_ = true;
    if (!BindOwnAlpha(root)) BindColors(root);
}

bool AlphaTargets::BindOwnAlpha(SceneObject& obj) {
    for (auto& c : obj.components()) {
        if (float* a = FieldOfKind(*c, "alpha", FieldKind::Float)) {
            targets_.push_back({c.get(), a});
            return true;
        }
    }
    return false;
}

void AlphaTargets::BindColors(SceneObject& obj) {
    for (auto& c : obj.components())
        if (float* a = FieldOfKind(*c, "color", FieldKind::Color)) targets_.push_back({c.get(), a});
    for (auto& child : obj.children()) BindColors(*child);
}

float AlphaTargets::Get() const {
    for (const Target& t : targets_)
        if (t.owner) return *t.alpha;
    return 1;
}

// The owner is tested first: alpha points into that component and dangles once it is destroyed.
void AlphaTargets::Set(float alpha) const {
    for (const Target& t : targets_)
        if (t.owner) *t.alpha = alpha;
}

}  // namespace dino
