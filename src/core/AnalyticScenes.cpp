/*
 * Makes sure the active scene holds an AnalyticLog, once on being enabled and again after each
 * scene load, through a listener whose id is kept until OnDisable removes it.
 */
#include "core/AnalyticScenes.h"

#include <vector>

#include "core/AnalyticLog.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/SceneManager.h"

namespace dino {

void AnalyticScenes::Hook() {
    std::vector<AnalyticLog*> found;
    for (const auto& root : World::current->RootsOf(World::current->activeScene()))
        root->GetComponentsInChildren<AnalyticLog>(found, true);
    if (!found.empty()) return;
    SceneObject::Create(kObjectName)->AddComponent<AnalyticLog>();
}

void AnalyticScenes::OnEnable() {
    Hook();
    if (SceneManager::current)
        m_Listener = SceneManager::current->AddSceneLoadedListener([](Scene&) { Hook(); });
}

void AnalyticScenes::OnDisable() {
    if (m_Listener && SceneManager::current) SceneManager::current->RemoveSceneLoadedListener(m_Listener);
    // Zero means no listener is held, so a second OnDisable removes nothing.
    m_Listener = 0;
}

DINO_REGISTER(AnalyticScenes, Script) {}

}  // namespace dino
