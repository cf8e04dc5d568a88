/*
 * Keeps the scene objects of a running game in their ownership lists and runs their component
 * hooks as they are placed, moved, activated, stepped and destroyed. An attached object is owned
 * by one list, its parent's children or its scene's roots, and moving it means taking it out of
 * one list and pushing it into another. Changes of activity funnel through RefreshActive, which
 * wakes and enables components; enabling a script also puts it in scripts_, the array that the Run
 * steps walk. Destroy only queues its target, so ProcessDestroys has to be called for those
 * requests to take effect.
 */
#include "platform/object/World.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <unordered_set>

#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"
#include "platform/time/Clock.h"

namespace dino {

World* World::current = nullptr;

World::World()
    : active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    current = this;
}

World::~World() {
    // Tear everything down while the world is still whole, so OnDisable and OnDestroy see a sane state.
    World* prev = current;
    // Hooks reach the world through World::current, so this world must be the current one while
    // its objects go, even if another has been made since.
    current = this;
    // DestroyImmediate takes the root out of roots_, which is what lets the inner loop end.
    // Persistent objects go last, so the active scene's hooks can still reach them.
    for (Scene* s : {active_.get(), persistent_.get()})
        while (!s->roots_.empty()) DestroyImmediate(s->roots_.back().get());
    current = prev == this ? nullptr : prev;
}

// ---- hook calls -------------------------------------------------------------------------------

void World::ReportHookException(Component& c, const char* hook, const std::exception& e) {
    Log::Exception(std::string(e.what()) + " (in " + c.typeName() + "." + hook + " on " +
                   c.gameObject().path() + ")");
}

// The flag is set before the hook, so Awake runs once even if it throws or leads back here.
void World::Wake(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    CallHook(c, "Awake", [&] { c.Awake(); });
}

// A root counts as having an active parent, but RefreshActive still demands a scene, so a detached
// tree stays asleep.
void World::Wake(SceneObject& obj) {
    RefreshActive(obj, obj.parent_ ? obj.parent_->activeInHierarchy_ : true);
}

// State is complete before OnEnable runs. If the hook clears enabled_ and OnEnabledChanged
// follows, that call finds live_ set and can undo the enabling properly.
void World::EnableComponent(Component& c) {
    c.live_ = true;
    if (auto* s = dynamic_cast<Script*>(&c)) Register(*s);
    CallHook(c, "OnEnable", [&] { c.OnEnable(); });
}

// The script leaves the registry before OnDisable, so a step that is under way finds an empty slot
// and does not call it again.
void World::DisableComponent(Component& c) {
    c.live_ = false;
    if (auto* s = dynamic_cast<Script*>(&c)) Unregister(*s);
    CallHook(c, "OnDisable", [&] { c.OnDisable(); });
}

// Brings live_ in line with enabled_ for a component on an active object. On an inactive object
// nothing happens here; RefreshActive reads enabled_ when the object becomes active.
void World::OnEnabledChanged(Component& c) {
    if (!c.object_ || !c.object_->activeInHierarchy_) return;
    if (c.enabled_ && !c.live_) {
        Wake(c);
        // Awake may have disabled the component, deactivated the object or already caused the
        // enabling, so all three are tested again; otherwise OnEnable could run twice.
        if (c.enabled_ && c.object_->activeInHierarchy_ && !c.live_) EnableComponent(c);
    } else if (!c.enabled_ && c.live_) {
        DisableComponent(c);
    }
}

// ---- activation -------------------------------------------------------------------------------

void World::OnActiveChanged(SceneObject& obj) {
    RefreshActive(obj, obj.parent_ ? obj.parent_->activeInHierarchy_ : obj.scene_ != nullptr);
}

// Recomputes whether an object is active and passes a change down the tree. An unchanged result
// ends the walk, since the children depend on this object only through activeInHierarchy_: a child
// with activeSelf_ off stays inactive when its parent wakes, and its subtree is not visited.
void World::RefreshActive(SceneObject& obj, bool parentActive) {
    bool now = parentActive && obj.activeSelf_ && obj.scene_ && !obj.destroying_;
    if (now == obj.activeInHierarchy_) return;
    // Written before any hook runs, so nested calls compare against the new state and do not
    // repeat the work.
    obj.activeInHierarchy_ = now;
    if (now) {
        // Hooks may deactivate the object again, add components or move children: re-check as we go.
        for (size_t i = 0; i < obj.components_.size() && obj.activeInHierarchy_; ++i) {
            Component& c = *obj.components_[i];
            Wake(c);
            if (c.enabled_ && !c.live_ && obj.activeInHierarchy_) EnableComponent(c);
        }
    } else {
        Deactivate(obj);
    }
    // Hooks can move or destroy children, so the walk uses a copy of handles and skips those that
    // are gone or have another parent. It passes on the flag as it is now, not `now`, because a
    // hook may have flipped it.
    std::vector<Ref<SceneObject>> kids(obj.children_.begin(), obj.children_.end());
    for (auto& k : kids)
        if (SceneObject* ch = k.get(); ch && ch->parent_ == &obj) RefreshActive(*ch, obj.activeInHierarchy_);
}

void World::Deactivate(SceneObject& obj) {
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.live_) DisableComponent(c);
        // Applies to scripts that were not live as well: DisableComponent does not stop sequences
        // itself, but deactivating the object does.
        if (auto* s = dynamic_cast<Script*>(&c)) s->StopAllSequences();
    }
}

// ---- placement and hierarchy ------------------------------------------------------------------

namespace {
// `self` is the write to apply, to the object first and then to its descendants, so that the whole
// subtree ends up with the same scene.
void SetScene(SceneObject& o, Scene* s, auto& self) {
    self(o, s);
    for (auto& ch : o.children()) SetScene(*ch, s, self);
}
}  // namespace

SceneObject* World::Place(std::unique_ptr<SceneObject> tree, SceneObject* parent, Scene* scene) {
    assert(tree && !tree->parent_ && !tree->scene_ && "Place takes a detached tree");
    SceneObject* raw = tree.get();
    // A parent's scene wins over the `scene` argument. It is null when the parent is itself
    // detached; the tree is then attached but not woken until that parent is placed.
    Scene* target = parent ? parent->scene_ : (scene ? scene : active_.get());
    auto assign = [](SceneObject& o, Scene* s) { o.scene_ = s; };
    SetScene(*raw, target, assign);
    // World values cached while the tree was detached did not include the new parent.
    raw->transform_->MarkDirty();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(tree));
    } else if (target) {
        target->roots_.push_back(std::move(tree));
    }
    // Comes after the tree is in its owner list, because the hooks it runs may look at, move or
    // destroy the object.
    if (target) RefreshActive(*raw, parent ? parent->activeInHierarchy_ : true);
    return raw;
}

std::vector<std::unique_ptr<SceneObject>>& World::OwnerList(SceneObject& obj) {
    if (obj.parent_) return obj.parent_->children_;
    assert(obj.scene_ && "a detached root has no owner list");
    return obj.scene_->roots_;
}

// Hands ownership to the caller, who must store it in another list or let the object die. scene_
// is left as it was, so Reparent can still compare the old scene with the new one.
std::unique_ptr<SceneObject> World::Detach(SceneObject& obj) {
    auto& list = OwnerList(obj);
    // From the back: the newest objects are the ones most often destroyed (effects, copies), and a
    // scene change empties its roots from the back.
    auto rit = std::find_if(list.rbegin(), list.rend(), [&](auto& p) { return p.get() == &obj; });
    assert(rit != list.rend());
    // A reverse iterator's base is one past its element. For a match at index 3, rit.base() is
    // index 4 and std::next(rit).base() is index 3, the one to erase.
    auto it = std::next(rit).base();
    auto owned = std::move(*it);
    list.erase(it);
    obj.parent_ = nullptr;
    return owned;
}

const std::vector<std::unique_ptr<SceneObject>>& World::RootsOf(const Scene& s) const {
    return s.roots_;
}

void World::Reparent(SceneObject& obj, SceneObject* parent, bool stays) {
    if (parent == obj.parent_ && (parent || obj.scene_)) return;
    // Walks up from the new parent. A cycle would leave the object owned by its own subtree and
    // reachable from no scene.
    for (SceneObject* p = parent; p; p = p->parent_) {
        if (p == &obj) {
            Log::Error("SetParent refused: " + parent->path() + " is inside " + obj.path() +
                       " (an object cannot become its own descendant)");
            return;
        }
    }
    // The world pose has to be read before the move; afterwards it would be worked out from the
    // new parent.
    Transform& t = obj.transform();
    Vector3 pos = t.position(), scale = t.lossyScale();
    Quaternion rot = t.rotation();
    Scene* scene = parent ? parent->scene_ : obj.scene_;
    if (!obj.parent_ && !obj.scene_) {
        Log::Error("SetParent on a detached root (" + obj.path() +
                   "): place it with World::Place or SceneObject::AddChildDetached");
        return;
    }
    std::unique_ptr<SceneObject> owned = Detach(obj);
    if (scene != obj.scene_) {
        auto assign = [](SceneObject& o, Scene* s) { o.scene_ = s; };
        SetScene(obj, scene, assign);
    }
    if (parent) {
        obj.parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        scene->roots_.push_back(std::move(owned));
    }
    if (stays) {
        Vector3 ps = parent ? parent->transform().lossyScale() : Vector3{1, 1, 1};
        // Divides out the new parent's scale on each axis: world scale 6 under a parent of 2 gives
        // local scale 3. A parent axis of 0 gives 0, as no local value could restore the size.
        auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
        t.setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
        t.setPosition(pos);
        t.setRotation(rot);
    } else {
        t.MarkDirty();
    }
    // Hooks run only if the move changes activity, for example from an active parent to an
    // inactive one.
    RefreshActive(obj, parent ? parent->activeInHierarchy_ : obj.scene_ != nullptr);
}

void World::SetSiblingIndex(SceneObject& obj, int index) {
    if (!obj.parent_ && !obj.scene_) return;
    auto& list = OwnerList(obj);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &obj; });
    auto owned = std::move(*it);
    list.erase(it);
    // The index counts places after the object has been taken out. In a list of four, index 9 is
    // clamped to 3, the last place, and a negative index becomes 0.
    size_t at = std::clamp<size_t>(static_cast<size_t>(std::max(index, 0)), 0, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
}

void World::DontDestroyOnLoad(SceneObject& obj) {
    if (obj.parent_) {
        Log::Warning("DontDestroyOnLoad works on root objects only: " + obj.path());
        return;
    }
    if (obj.scene_ == persistent_.get() || !obj.scene_) return;
    auto owned = Detach(obj);
    auto assign = [](SceneObject& o, Scene* s) { o.scene_ = s; };
    // No RefreshActive is needed: the object stays a root with a scene, so its activity does not
    // change.
    SetScene(obj, persistent_.get(), assign);
    persistent_->roots_.push_back(std::move(owned));
}

Scene& World::ReplaceActiveScene(std::unique_ptr<Scene> scene,
                                 std::vector<std::unique_ptr<SceneObject>> roots) {
    while (!active_->roots_.empty()) DestroyImmediate(active_->roots_.back().get());
    // The old roots were destroyed with their scene still active; the new scene is installed
    // before its roots are placed. Place wakes each root before the next one is added, so an early
    // root's Awake does not yet find the later ones in the scene.
    active_ = std::move(scene);
    for (auto& r : roots) Place(std::move(r), nullptr, active_.get());
    return *active_;
}

void World::ForEachRoot(const std::function<void(SceneObject&)>& fn) {
    for (Scene* s : {active_.get(), persistent_.get()}) {
        // The copy lets `fn` add or destroy roots: destroyed ones are skipped and new ones are not
        // visited.
        std::vector<Ref<SceneObject>> roots(s->roots_.begin(), s->roots_.end());
        for (auto& r : roots)
            if (SceneObject* o = r.get()) fn(*o);
    }
}

// ---- destruction ------------------------------------------------------------------------------

void World::Destroy(SceneObject* obj, float delay) {
    if (!obj) return;
    // Delays are stored as absolute times: a delay of 2 asked for at time 12.5 is due at 14.5.
    // Zero and negative delays go straight to the queue.
    if (delay > 0)
        delayed_.push_back({Clock::current ? Clock::current->time + delay : delay, Ref<Object>(obj)});
    else
        pendingDestroy_.emplace_back(obj);
}

void World::Destroy(Component* c, float delay) {
    if (!c) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Destroy refused: a Transform goes with its object; destroy " + c->gameObject().path());
        return;
    }
    if (delay > 0)
        delayed_.push_back({Clock::current ? Clock::current->time + delay : delay, Ref<Object>(c)});
    else
        pendingDestroy_.emplace_back(c);
}

bool World::IsRunning(const SceneObject& obj) const {
    // Destroying an ancestor would also free the running object, hence the walk upwards. With
    // nested hooks only the innermost object is known.
    for (const SceneObject* o = runningObject_; o; o = o->parent_)
        if (o == &obj) return true;
    return false;
}

void World::TearDown(SceneObject& obj) {
    // Set first, so RefreshActive computes inactive and no hook can wake the object again.
    // OnDisable runs through the subtree, then children get OnDestroy before their parent. Nothing
    // is freed here; the caller does that.
    obj.destroying_ = true;
    if (obj.activeInHierarchy_) RefreshActive(obj, false);
    for (auto& ch : obj.children_)
        if (!ch->destroying_) TearDown(*ch);  // one torn down earlier in the same batch
    for (auto& c : obj.components_) {
        if (auto* s = dynamic_cast<Script*>(c.get())) s->StopAllSequences();
        if (c->awoken_) CallHook(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
}

void World::DestroyImmediate(SceneObject* obj) {
    if (!obj || obj->destroying_) return;
    assert(
        !IsRunning(*obj) &&
        "DestroyImmediate on an object whose script is running: use Destroy (takes effect at the end of the "
        "frame)");
    TearDown(*obj);
    if (obj->parent_ || obj->scene_) {
        auto owned = Detach(*obj);
        owned.reset();
    } else {
        delete obj;  // a detached root is owned by whoever called; DestroyImmediate takes it over
    }
}

void World::DestroyImmediate(Component* c) {
    if (!c) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("DestroyImmediate refused on a Transform: destroy " + c->gameObject().path());
        return;
    }
    SceneObject& o = c->gameObject();
    if (c->live_) DisableComponent(*c);
    if (auto* s = dynamic_cast<Script*>(c)) s->StopAllSequences();
    if (c->awoken_) CallHook(*c, "OnDestroy", [&] { c->OnDestroy(); });
    // Looked up after the hooks, which may have shifted the positions. The component is destroyed
    // when `owned` leaves scope, after its entry is erased.
    auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == c; });
    if (it == o.components_.end()) return;
    auto owned = std::move(*it);
    o.components_.erase(it);
}

void World::ProcessDestroys(double scaledTime) {
    // One pass: the due ones are queued in the order they were asked for, the rest keep theirs.
    size_t kept = 0;
    // Closes gaps in place. With three entries and the middle one due, the third moves to slot 1
    // and the list shrinks to two.
    for (size_t i = 0; i < delayed_.size(); ++i) {
        if (delayed_[i].time <= scaledTime)
            pendingDestroy_.push_back(std::move(delayed_[i].target));
        else if (kept++ != i)
            delayed_[kept - 1] = std::move(delayed_[i]);
    }
    delayed_.resize(kept);
    // OnDestroy handlers may destroy more: keep going until nothing is queued (bounded, to stay sane).
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        // Emptying the queue first sends requests made by hooks to the next round. What remains
        // after the last round waits for the next call.
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        DestroyBatch(batch);
    }
    // Compacting moves slots, which would make a ForEachScript in progress skip scripts.
    if (!iterating_) Compact();
}

// The queued destroys of one round, in linear time: every object is torn down first (its hooks, in
// the order asked for), then each owner list drops its torn-down entries in one pass. One by one,
// each removal would scan and shift its list: 10,000 copies destroyed oldest-first cost 10,000^2.
void World::DestroyBatch(std::vector<Ref<Object>>& batch) {
    std::vector<Ref<SceneObject>> torn;
    for (auto& r : batch) {
        Object* o = r.get();
        if (!o) continue;
        if (auto* c = dynamic_cast<Component*>(o)) {
            DestroyImmediate(c);
            continue;
        }
        auto* so = dynamic_cast<SceneObject*>(o);
        if (!so || so->destroying_) continue;
        if (!so->parent_ && !so->scene_) {
            DestroyImmediate(so);  // a detached root: no list holds it
            continue;
        }
        TearDown(*so);
        torn.emplace_back(so);
    }
    // Hooks may have destroyed some already (the handles are then empty). One inside another torn
    // object goes with it.
    std::vector<std::vector<std::unique_ptr<SceneObject>>*> lists;
    std::unordered_set<const void*> listed;
    for (const Ref<SceneObject>& r : torn) {
        SceneObject* so = r.get();
        if (!so) continue;
        bool inside = false;
        for (SceneObject* p = so->parent_; p && !inside; p = p->parent_) inside = p->destroying_;
        if (inside || (!so->parent_ && !so->scene_)) continue;
        auto* list = &OwnerList(*so);
        // Torn siblings share an owner list, and the set makes sure it is swept once.
        if (listed.insert(list).second) lists.push_back(list);
    }
    // Taken out of every list before any is deleted: a destructor may look at the hierarchy.
    std::vector<std::unique_ptr<SceneObject>> gone;
    for (auto* list : lists) {
        size_t kept = 0;
        for (size_t i = 0; i < list->size(); ++i) {
            auto& entry = (*list)[i];
            if (entry->destroying_) {
                // The parent may be freed earlier in `gone`, so the pointer must not outlive this
                // step.
                entry->parent_ = nullptr;
                gone.push_back(std::move(entry));
            } else if (kept++ != i) {
                (*list)[kept - 1] = std::move(entry);
            }
        }
        list->resize(kept);
    }
    gone.clear();
}

// ---- script steps -----------------------------------------------------------------------------

void World::Register(Script& s) {
    s.registryIndex_ = static_cast<int>(scripts_.size());
    scripts_.push_back(&s);
}

// Leaves a null slot instead of erasing, which keeps the other scripts' indices and any walk
// valid. The index of -1 turns a second call into a no-op.
void World::Unregister(Script& s) {
    if (s.registryIndex_ < 0) return;
    scripts_[static_cast<size_t>(s.registryIndex_)] = nullptr;
    s.registryIndex_ = -1;
    ++holes_;
}

// Keeps the enabling order. The write position never passes the read position, so no unread slot
// is overwritten.
void World::Compact() {
    if (holes_ == 0) return;
    size_t w = 0;
    for (Script* s : scripts_) {
        if (!s) continue;
        s->registryIndex_ = static_cast<int>(w);
        scripts_[w++] = s;
    }
    scripts_.resize(w);
    holes_ = 0;
}

// Scripts enabled while a step runs join the list but wait for the next frame's step.
template <class Fn>
void World::ForEachScript(Fn&& fn) {
    ++iterating_;
    // Slots are read by index because Register may reallocate the array. It cannot shrink below n
    // during the walk, since Compact waits until iterating_ is 0.
    const size_t n = scripts_.size();
    for (size_t i = 0; i < n; ++i)
        if (Script* s = scripts_[i]) fn(*s);
    --iterating_;
    // Compacts only when it pays: 40 holes in 150 slots qualify (160 > 150), 40 in 200 do not.
    if (!iterating_ && holes_ > 32 && holes_ * 4 > scripts_.size()) Compact();
}

void World::EnsureStarted(Script& s) {
    if (s.started_) return;
    s.started_ = true;
    CallHook(s, "Start", [&] { s.Start(); });
}

void World::RunStarts() {
    ForEachScript([&](Script& s) { EnsureStarted(s); });
}

void World::RunFixedUpdate() {
    ForEachScript([&](Script& s) {
        EnsureStarted(s);
        // live_ is checked after Start, which may have disabled the script.
        if (s.live_) CallHook(s, "FixedUpdate", [&] { s.FixedUpdate(); });
    });
}

void World::RunUpdate() {
    ForEachScript([&](Script& s) {
        EnsureStarted(s);
        if (s.live_) CallHook(s, "Update", [&] { s.Update(); });
    });
}

void World::RunLateUpdate() {
    // Does not start scripts: one enabled during Update is skipped here until a later step has run
    // its Start.
    ForEachScript([&](Script& s) {
        if (s.started_ && s.live_) CallHook(s, "LateUpdate", [&] { s.LateUpdate(); });
    });
}

void World::RunGUI() {
    ForEachScript([&](Script& s) {
        if (s.started_ && s.live_) CallHook(s, "OnGUI", [&] { s.OnGUI(); });
    });
}

// ---- free functions ---------------------------------------------------------------------------

void Destroy(SceneObject* obj, float d) {
    // The free functions need a world to exist; World::current is used without a null check.
    World::current->Destroy(obj, d);
}
void Destroy(Component* c, float d) {
    World::current->Destroy(c, d);
}
void DestroyImmediate(SceneObject* obj) {
    World::current->DestroyImmediate(obj);
}
void DestroyImmediate(Component* c) {
    World::current->DestroyImmediate(c);
}
void DontDestroyOnLoad(SceneObject& root) {
    World::current->DontDestroyOnLoad(root);
}

}  // namespace dino
