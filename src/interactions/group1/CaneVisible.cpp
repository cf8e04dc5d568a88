/*
 * Copies the renderer's visibility to the canes each frame, using the renderer that Start looked
 * up.
 */
#include "interactions/group1/CaneVisible.h"

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Renderer.h"

namespace dino {

void CaneVisible::Start() {
    m_Renderer = gameObject().GetComponent<Renderer>();
    if (!m_Renderer)
        Log::Warning("CaneVisible on " + gameObject().path() + ": no renderer, so the canes stay off");
    if (!_Cane) Log::Warning("CaneVisible on " + gameObject().path() + ": _Cane is not set");
}

void CaneVisible::Update() {
    if (!_Cane) return;
    // A missing renderer counts as unseen, so the canes are switched off at the first update.
    const bool seen = m_Renderer && m_Renderer->isVisible();
    // SetActive is called only when the state has to change.
    if (_Cane->activeSelf() != seen) _Cane->SetActive(seen);
}

DINO_REGISTER(CaneVisible, Script) {
    t.Field("_Cane", &CaneVisible::_Cane);
}

}  // namespace dino
