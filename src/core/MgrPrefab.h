#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/CoreTypes.h"
#include "platform/assets/Asset.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"

namespace dino {

class Sprite;
class Template;

// Scene objects from named templates ("Prefabs/" + name in the packaged resources, or asset `name` of
// the bundle named after it), and their release. The handle of a Create receives the new instance
// attached and positioned, awake, its first frame still to come: from packaged resources before Create
// returns, from a bundle on a later frame. Callers do all work on the new object inside the handle.
class MgrPrefab : public Script {
    DINO_COMPONENT(MgrPrefab)
  public:
    using Handle = std::function<void(SceneObject*)>;
    using SpriteHandle = std::function<void(std::shared_ptr<Sprite>)>;
    using TemplateHandle = std::function<void(std::shared_ptr<Template>)>;

    // At local position (0, 0, 0) under `parent`, or at the world origin without one.
    void Create(SceneObject* parent, const std::string& name, Handle handle,
                PrefabFrom from = PrefabFrom::Auto);
    // At world position `pos`, no parent.
    void Create(const std::string& name, Vector3 pos, Handle handle, PrefabFrom from = PrefabFrom::Auto);
    // Under `parent` (keeping the copy's world scale and rotation) at `localPos`; without a parent,
    // `localPos` is the world position.
    void Create(SceneObject* parent, const std::string& name, Vector3 localPos, Handle handle,
                PrefabFrom from = PrefabFrom::Auto);
    // The sprite of the template's sprite renderer, without keeping an instance; nothing when the
    // template has no sprite renderer.
    void CreateSprite(const std::string& name, SpriteHandle handle, PrefabFrom from = PrefabFrom::Auto);
    // The template itself; from packaged resources a missing one gives null at once.
    void PreLoad(const std::string& name, TemplateHandle handle, PrefabFrom from = PrefabFrom::Auto);

    // Destroys `go` (at the end of the frame) and then returns the memory nobody uses any more. A
    // delay other than 0 schedules that on MgrTool, so a level change cancels it (the object then goes
    // with its scene).
    void Unload(SceneObject* go, float delay);
    // The same, destroying the object at once.
    void UnloadImmediate(SceneObject* go, float delay);

    // The parental number gate from the packaged "Lock/NumLockView", under the scene's UI root; null,
    // after an error, when the template, its gate script or the UI root is missing.
    SceneObject* CreateNumLockView(std::function<void()> successfulHandle);

    // The bundle that holds template `name`: the name escaped as for an address (space to '+', other
    // characters outside A-Z a-z 0-9 - _ . ~ to %XX of their UTF-8 bytes) with every '%' removed.
    static std::string BundleNameOf(std::string_view name);

    // Hook for tests and tools; nullptr restores the default.
    // The scene's UI root. The default finds an active object with a UIRoot component.
    using UiRootFinder = std::function<SceneObject*()>;
    static void SetUiRootFinder(UiRootFinder finder);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    PrefabFrom Resolve(PrefabFrom from) const;
    // Delivers the template to `use` from the chosen source; nothing when it is missing (logged).
    void WithTemplate(const std::string& name, PrefabFrom from,
                      std::function<void(const std::shared_ptr<Template>&)> use, bool missingGivesNull);
    void Release(SceneObject* go, float delay, bool immediate);

    int m_SceneListener = 0;
    // Scene loads so far: a bundle delivery that arrives after a scene change belongs to the old level.
    uint64_t m_SceneLoads = 0;
};

}  // namespace dino
