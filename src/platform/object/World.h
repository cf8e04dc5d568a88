#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <exception>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace dino {

class Component;
class Scene;
class SceneObject;
class Script;

// Owns the scenes and runs the objects' life cycle: activation, the script steps, and destruction.
// One per engine; code reaches it through World::current.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current;

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    // Places a detached tree under `parent` (or as a root of `scene`, default the active scene) and
    // wakes what is active in it.
    SceneObject* Place(std::unique_ptr<SceneObject> tree, SceneObject* parent = nullptr,
                       Scene* scene = nullptr);
    // Replaces the active scene: every object of the old one is destroyed (persistent ones stay),
    // then the new scene's roots are woken. Returns the new active scene.
    Scene& ReplaceActiveScene(std::unique_ptr<Scene> scene, std::vector<std::unique_ptr<SceneObject>> roots);
    void DontDestroyOnLoad(SceneObject& root);
    // Moves an object under a new parent (null: a root of its scene). Refuses cycles.
    void Reparent(SceneObject& obj, SceneObject* parent, bool worldPositionStays);
    void SetSiblingIndex(SceneObject& obj, int index);
    const std::vector<std::unique_ptr<SceneObject>>& RootsOf(const Scene& s) const;

    // At the end of the frame (or after `delaySeconds` of scaled time).
    void Destroy(SceneObject* obj, float delaySeconds = 0);
    void Destroy(Component* c, float delaySeconds = 0);
    void DestroyImmediate(SceneObject* obj);
    void DestroyImmediate(Component* c);

    // Script steps, in the frame's order. Each starts scripts that have not started yet.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunGUI();
    // End of frame: deferred destroys, then delayed destroys that are due at `scaledTime`.
    void ProcessDestroys(double scaledTime);

    void ForEachRoot(const std::function<void(SceneObject&)>& fn);
    size_t liveScriptCount() const { return scripts_.size() - holes_; }

    // Every script hook runs through here, engine services' event hooks included (contacts,
    // visibility, touches): a throwing script is reported with what and where and the frame goes on,
    // and DestroyImmediate knows whose hook is on the stack.
    template <class Fn>
    void CallHook(Component& c, const char* hook, Fn&& fn) {
        const SceneObject* prev = runningObject_;
        runningObject_ = &c.gameObject();
        try {
            fn();
        } catch (const std::exception& e) {
            ReportHookException(c, hook, e);
        }
        runningObject_ = prev;
    }

    // Life-cycle plumbing used by SceneObject and Component.
    void OnActiveChanged(SceneObject& obj);
    void OnEnabledChanged(Component& c);
    void Wake(SceneObject& obj);
    void Wake(Component& c);

  private:
    void Deactivate(SceneObject& obj);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void Register(Script& s);
    void Unregister(Script& s);
    void Compact();
    std::vector<std::unique_ptr<SceneObject>>& OwnerList(SceneObject& obj);
    std::unique_ptr<SceneObject> Detach(SceneObject& obj);
    void ReportHookException(Component& c, const char* hook, const std::exception& e);
    void EnsureStarted(Script& s);
    void TearDown(SceneObject& obj);
    void DestroyBatch(std::vector<Ref<Object>>& batch);
    template <class Fn>
    void ForEachScript(Fn&& fn);
    bool IsRunning(const SceneObject& obj) const;
    void RefreshActive(SceneObject& obj, bool parentActive);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Script*> scripts_;  // live scripts in the order they were enabled; nulls are holes
    size_t holes_ = 0;
    int iterating_ = 0;
    const SceneObject* runningObject_ = nullptr;  // the object whose script hook is on the stack
    std::vector<Ref<Object>> pendingDestroy_;
    struct Delayed {
        double time;
        Ref<Object> target;
    };
    std::vector<Delayed> delayed_;
};

// The usual free functions of scripts.
void Destroy(SceneObject* obj, float delaySeconds = 0);
void Destroy(Component* c, float delaySeconds = 0);
void DestroyImmediate(SceneObject* obj);
void DestroyImmediate(Component* c);
void DontDestroyOnLoad(SceneObject& root);

}  // namespace dino
