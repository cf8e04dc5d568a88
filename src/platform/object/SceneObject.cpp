/*
 * Builds and tears down the nodes of the scene tree, attaches components and searches for active
 * objects. Trees can be assembled detached, with no life-cycle calls, or placed through
 * World::current, which is also told when activity or enabling changes in a scene. Searches start
 * from the roots the world supplies. Create, Find and the tag searches need World::current to be
 * set.
 */
#include "platform/object/SceneObject.h"

#include <cassert>

#include "platform/object/Scene.h"

namespace dino {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
    // Wired by hand so that transform_ is set before anyone can use the object. Being first in the
    // list, it is also the last component destroyed.
    auto t = std::make_unique<Transform>();
    t->object_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Children first, then components from last to first: later components may refer to earlier ones.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    return World::current->Place(std::make_unique<SceneObject>(std::move(name)), parent);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A detached object only stores the flag; there is no scene in which it could take effect.
    if (scene_ && World::current) World::current->OnActiveChanged(*this);
}

Component* SceneObject::AttachDetached(std::unique_ptr<Component> c) {
    assert(c && !c->object_ && "a component can belong to one object only");
    c->object_ = this;
    components_.push_back(std::move(c));
    return components_.back().get();
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = AttachDetached(std::move(c));
    if (activeInHierarchy_) {
        World::current->Wake(*raw);
        // Wake may have disabled the component or deactivated the object, so both are read after
        // it.
        if (raw->enabled() && activeInHierarchy_) World::current->OnEnabledChanged(*raw);
    }
    return raw;
}

SceneObject* SceneObject::AddChildDetached(std::unique_ptr<SceneObject> child) {
    assert(!scene_ && child && !child->parent_ && !child->scene_ &&
           "AddChildDetached builds detached trees only; in a scene use Transform::SetParent");
    child->parent_ = this;
    children_.push_back(std::move(child));
    return children_.back().get();
}

SceneObject* SceneObject::FindChild(std::string_view n) const {
    for (auto& ch : children_)
        if (ch->name_ == n) return ch.get();
    return nullptr;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

namespace {
SceneObject* FindByName(SceneObject& o, std::string_view n) {
    // An inactive object hides its whole subtree, since none of its descendants can be active in
    // the hierarchy.
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == n) return &o;
    for (auto& ch : o.children())
        if (auto* f = FindByName(*ch, n)) return f;
    return nullptr;
}

template <class Fn>
void VisitActive(SceneObject& o, Fn&& fn) {
    if (!o.activeInHierarchy()) return;
    fn(o);
    for (auto& ch : o.children()) VisitActive(*ch, fn);
}
}  // namespace

SceneObject* SceneObject::Find(std::string_view p) {
    SceneObject* found = nullptr;
    if (p.find('/') == std::string_view::npos) {
        World::current->ForEachRoot([&](SceneObject& r) {
            if (!found) found = FindByName(r, p);
        });
        return found;
    }
    if (p.front() == '/') p.remove_prefix(1);
    size_t slash = p.find('/');
    // "/Root/A/B" gives rootName Root and rest A/B; "/Root" leaves rest empty and means the root
    // itself.
    std::string_view rootName = p.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
    World::current->ForEachRoot([&](SceneObject& r) {
        if (found || r.name() != rootName) return;
        // Transform::Find also sees inactive objects, so activity is checked on the target. If
        // this root lacks the path, another root of the same name still gets its turn.
        Transform* t = rest.empty() ? &r.transform() : r.transform().Find(rest);
        if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
    });
    return found;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    World::current->ForEachRoot([&](SceneObject& r) {
        // The visit runs on after a match; the test on found keeps the first hit, parents before
        // children.
        VisitActive(r, [&](SceneObject& o) {
            if (!found && o.CompareTag(tag)) found = &o;
        });
    });
    return found;
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    World::current->ForEachRoot([&](SceneObject& r) {
        VisitActive(r, [&](SceneObject& o) {
            if (o.CompareTag(tag)) out.push_back(&o);
        });
    });
    return out;
}

}  // namespace dino
