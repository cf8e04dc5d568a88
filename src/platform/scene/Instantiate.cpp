/*
 * Copies object trees in two passes, building the whole new tree before copying any registered
 * field, and hands the result to the current world. The passes share a CopyContext whose map leads
 * from each copied object and component to its counterpart, which lets the codecs redirect
 * references. The Instantiate overloads name and pose the copy while it is still detached; Place
 * then takes ownership, so World::current must be set by then.
 */
#include "platform/scene/Instantiate.h"

#include <unordered_set>

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Contexts.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Template.h"

namespace dino {

namespace {

// First pass: the shape of the tree, with every object and component mapped to its copy.
std::unique_ptr<SceneObject> CopyShape(const SceneObject& src, CopyContext& ctx,
                                       std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto dst = std::make_unique<SceneObject>(src.name());
    dst->setTag(src.tag());
    dst->setLayer(src.layer());
    dst->SetActive(src.activeSelf());
    Transform& st = src.transform();
    Transform& dt = dst->transform();
    dt.setLocalPosition(st.localPosition());
    dt.setLocalRotation(st.localRotation());
    dt.setLocalScale(st.localScale());
    ctx.map[&src] = dst.get();
    ctx.map[&st] = &dt;
    // Index 0 is the Transform, which the new object already has and which was filled and mapped
    // above.
    for (size_t i = 1; i < src.components().size(); ++i) {
        const Component& c = *src.components()[i];
        const TypeInfo* t = c.type();
        if (!t || !t->canCreate()) {
            Log::Warning("copy of " + src.path() + " leaves out its " + c.typeName() +
                         " (the type is not registered for copying)");
            continue;
        }
        Component* copy = dst->AttachDetached(t->Create());
        copy->setEnabled(c.enabled());
        ctx.map[&c] = copy;
        // Originals and copies are kept as pairs because a component left out above shifts the
        // later indices in the copy.
        pairs.emplace_back(&c, copy);
    }
    for (auto& ch : src.children()) dst->AddChildDetached(CopyShape(*ch, ctx, pairs));
    return dst;
}

}  // namespace

std::unique_ptr<SceneObject> CloneDetached(const SceneObject& original) {
    CopyContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto root = CopyShape(original, ctx, pairs);
    // Second pass: field values, now that every reference target inside the tree has its copy.
    for (auto& [src, dst] : pairs) {
        // The copy was created from this same type, so each field's address applies to both sides.
        // The const_cast is there because address takes a mutable component.
        for (const FieldInfo* f : src->type()->AllFields())
            f->codec->Copy(f->address(const_cast<Component&>(*src)), f->address(*dst), ctx);
    }
    return root;
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
    auto copy = CloneDetached(original);
    copy->setName(original.name() + "(Clone)");
    return World::current->Place(std::move(copy), parent);
}

SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         SceneObject* parent) {
    auto copy = CloneDetached(original);
    copy->setName(original.name() + "(Clone)");
    // World pose relative to the parent it is about to get; set before it wakes.
    if (parent) {
        Transform& p = parent->transform();
        copy->transform().setLocalPosition(p.InverseTransformPoint(position));
        // World rotation is parent times local, so the parent's inverse goes on the left. A parent
        // turned 90 degrees and a requested 90 about the same axis give no local rotation.
        copy->transform().setLocalRotation(p.rotation().Inverse() * rotation);
    } else {
        copy->transform().setLocalPosition(position);
        copy->transform().setLocalRotation(rotation);
    }
    return World::current->Place(std::move(copy), parent);
}

SceneObject* Instantiate(const Template& t, SceneObject* parent) {
    if (t.empty()) {
        Log::Warning("template \"" + t.path() + "\" was released with its bundle; nothing is created");
        return nullptr;
    }
    return Instantiate(t.root(), parent);
}

}  // namespace dino
