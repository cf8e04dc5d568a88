/*
 * Finds templates by name and makes objects of them, reads a sprite from one or hands over the
 * template itself. The methods that do so pass a callback to WithTemplate, which picks the
 * packaged resources or a bundle; with the first the callback runs before the call returns, with
 * the second it is left to a sequence and dropped if a scene has loaded in between. Objects are
 * given back through Release, which destroys them and sweeps unused assets once they are really
 * gone. The number gate stands apart: it is read straight from the packaged resources and hung
 * under the UI root.
 */
#include "core/MgrPrefab.h"

#include <cctype>

#include "core/App.h"
#include "core/INumLockView.h"
#include "core/MgrBundle.h"
#include "core/MgrResource.h"
#include "core/MgrTool.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIRoot.h"

namespace dino {

namespace {

constexpr const char* kNumLockView = "Lock/NumLockView";

// The sprite of an object's sprite renderer; nullopt when it has none.
std::optional<std::shared_ptr<Sprite>> SpriteOf(const SceneObject& go) {
    // Two kinds of nothing: no renderer gives nullopt and the handler is not called, while a
    // renderer with a null sprite passes that null on.
    auto* renderer = go.GetComponent<SpriteRenderer>();
    if (!renderer) return std::nullopt;
    return renderer->sprite;
}

SceneObject* FindUiRoot() {
    UIRoot* root = FindObjectOfType<UIRoot>();
    return root ? &root->gameObject() : nullptr;
}

MgrPrefab::UiRootFinder& UiRoot() {
    static MgrPrefab::UiRootFinder finder = FindUiRoot;
    return finder;
}

void Reclaim() {
    Resources::UnloadUnusedAssets();
    Resources::CollectGarbage();
}

Co IE_ReclaimWhenGone(Ref<SceneObject> target) {
    WaitUntil gone([target] { return !target; });  // named: see MgrLevel on g++ 12 and co_await temporaries
    co_await gone;
    Reclaim();
}

}  // namespace

void MgrPrefab::SetUiRootFinder(UiRootFinder finder) {
    UiRoot() = finder ? std::move(finder) : FindUiRoot;
}

void MgrPrefab::Awake() {
    // Counted from Awake to OnDestroy, so scene loads are seen even while the script is disabled;
    // WithTemplate compares the count to spot a late delivery.
    if (SceneManager::current)
        m_SceneListener = SceneManager::current->AddSceneLoadedListener([this](Scene&) { ++m_SceneLoads; });
}

void MgrPrefab::OnDestroy() {
    if (m_SceneListener && SceneManager::current)
        SceneManager::current->RemoveSceneLoadedListener(m_SceneListener);
    m_SceneListener = 0;
}

std::string MgrPrefab::BundleNameOf(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // "Lock/NumLockView" becomes "Lock2FNumLockView": '/' is 0x2F, whose halves 2 and 15 pick '2'
    // and 'F'. Bytes are read as unsigned because isalnum must not be given a negative char and
    // the shifted value indexes kHex.
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            // "%XX" with the '%' dropped.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

PrefabFrom MgrPrefab::Resolve(PrefabFrom from) const {
    if (from != PrefabFrom::Auto) return from;
    App* app = App::MgrConfig();
    return app && app->_AssetType == AssetType::Bundle ? PrefabFrom::Bundle : PrefabFrom::Resources;
}

void MgrPrefab::WithTemplate(const std::string& name, PrefabFrom from,
                             std::function<void(const std::shared_ptr<Template>&)> use,
                             bool missingGivesNull) {
    switch (Resolve(from)) {
        case PrefabFrom::Resources: {
            auto t = App::MgrResource()->Load<Template>(name, ResourceRoot::PrefabRoot);
            if (!t) Log::Error("MgrPrefab: no template \"Prefabs/" + name + "\" in the packaged resources");
            // missingGivesNull matters for this source only: a template missing from a bundle
            // leads to no call at all.
            if (t || missingGivesNull) use(t);
            return;
        }
        case PrefabFrom::Bundle: {
            // A delivery after a scene change would reach into a level that is gone (its handle belongs
            // to a script of the old scene): it is dropped.
            auto deliver = [this, epoch = m_SceneLoads, name,
                            use = std::move(use)](std::shared_ptr<Template> t) {
                // With 3 loads counted at the request and 4 on arrival, the template is dropped.
                if (m_SceneLoads != epoch) {
                    Log::Info("MgrPrefab: template \"" + name +
                              "\" arrived after a scene change; not created");
                    return;
                }
                use(t);
            };
            // The bundle goes by the encoded name, the template inside it by the plain one. The
            // last argument has the bundle unloaded after the handler has run.
            StartSequence(App::MgrBundle()->IE_LoadAsset<Template>(BundleNameOf(name), name, deliver, true));
            return;
        }
        default:
            return;  // not a source: nothing
    }
}

void MgrPrefab::Create(SceneObject* parent, const std::string& name, Handle handle, PrefabFrom from) {
    Create(parent, name, Vector3{0, 0, 0}, std::move(handle), from);
}

void MgrPrefab::Create(const std::string& name, Vector3 pos, Handle handle, PrefabFrom from) {
    Create(nullptr, name, pos, std::move(handle), from);
}

void MgrPrefab::Create(SceneObject* parent, const std::string& name, Vector3 localPos, Handle handle,
                       PrefabFrom from) {
    // Held as a Ref because a bundle may arrive after the parent was destroyed. The object then
    // gets no parent and localPos serves as its world position, just as with a null parent.
    Ref<SceneObject> p = parent;
    WithTemplate(
        name, from,
        [p, localPos, handle = std::move(handle)](const std::shared_ptr<Template>& t) {
            SceneObject* go = Instantiate(*t);
            if (!go) return;
            if (SceneObject* par = p.get()) {
                go->transform().SetParent(&par->transform(), true);
                go->transform().setLocalPosition(localPos);
            } else {
                go->transform().setPosition(localPos);
            }
            if (handle) handle(go);
        },
        false);
}

void MgrPrefab::CreateSprite(const std::string& name, SpriteHandle handle, PrefabFrom from) {
    const bool fromBundle = Resolve(from) == PrefabFrom::Bundle;
    WithTemplate(
        name, from,
        [fromBundle, handle = std::move(handle)](const std::shared_ptr<Template>& t) {
            // A bundle's template is read directly, without making an object. The packaged one is
            // instantiated, hidden so that the copy is not drawn, and destroyed only after the
            // handler has had the sprite.
            if (fromBundle) {
                if (t->empty()) return;
                auto sprite = SpriteOf(t->root());
                if (handle && sprite) handle(*sprite);
                return;
            }
            SceneObject* go = Instantiate(*t);
            if (!go) return;
            go->SetActive(false);
            auto sprite = SpriteOf(*go);
            if (handle && sprite) handle(*sprite);
            Destroy(go);
        },
        false);
}

void MgrPrefab::PreLoad(const std::string& name, TemplateHandle handle, PrefabFrom from) {
    WithTemplate(
        name, from,
        [handle = std::move(handle)](const std::shared_ptr<Template>& t) {
            if (handle) handle(t);
        },
        true);
}

void MgrPrefab::Unload(SceneObject* go, float delay) {
    Release(go, delay, false);
}
void MgrPrefab::UnloadImmediate(SceneObject* go, float delay) {
    Release(go, delay, true);
}

void MgrPrefab::Release(SceneObject* go, float delay, bool immediate) {
    // The Ref covers an object that is destroyed before a delayed release comes due: nothing is
    // left to destroy, but the sweep still runs.
    auto act = [target = Ref<SceneObject>(go), immediate] {
        if (SceneObject* o = target.get()) {
            if (immediate) {
                DestroyImmediate(o);
            } else {
                Destroy(o);
            }
        }
        // The sweep must come after the object is really gone, or what only it held stays cached; it
        // runs on MgrTool, so a level change (which sweeps anyway) cancels it too.
        if (!target) {
            Reclaim();
        } else if (MgrTool* tool = App::MgrTool()) {
            tool->StartSequence(IE_ReclaimWhenGone(target));
        }
    };
    // Only an exact 0 runs now. Any other delay goes through MgrTool, whose Clear on a level
    // change drops the pending call; without MgrTool nothing is released.
    if (delay == 0) {
        act();
    } else if (MgrTool* tool = App::MgrTool()) {
        tool->YieldMethod(delay, act);
    }
}

SceneObject* MgrPrefab::CreateNumLockView(std::function<void()> successfulHandle) {
    std::string error;
    auto t = Resources::Load<Template>(kNumLockView, &error);
    if (!t) {
        Log::Error("MgrPrefab: cannot open the number gate: " + error);
        return nullptr;
    }
    SceneObject* uiRoot = UiRoot()();
    if (!uiRoot) {
        Log::Error("MgrPrefab: cannot open the number gate: the scene has no UI root");
        return nullptr;
    }
    // The whole panel takes the root's layer (its UI camera sees only that) and a reset local pose.
    SceneObject* go = UIRoot::AddChild(*uiRoot, *t);
    if (!go) return nullptr;
    INumLockView* view = nullptr;
    std::vector<Component*> all;
    go->GetComponentsInChildren<Component>(all, true);
    // A failed cast writes null, so view is null after the loop unless a match broke out of it.
    for (Component* c : all)
        if ((view = dynamic_cast<INumLockView*>(c))) break;
    if (view)
        view->Init(std::move(successfulHandle));
    else
        Log::Error("MgrPrefab: \"" + std::string(kNumLockView) + "\" has no number gate script");
    // The panel is returned even without a gate script; the handler is then never called.
    return go;
}

DINO_REGISTER(MgrPrefab, Script) {}

}  // namespace dino
