/*
 * Switches a group of scenery on and off with the visibility of a probe. Start remembers the name
 * and the group, moves the probe out of the group and sets the first state; after that both
 * visibility callbacks go through Show.
 */
#include "behaviours/VisibleRange.h"

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Renderer.h"

namespace dino {

void VisibleRange::Start() {
    m_StartName = gameObject().name();
    if (!VisibleRoot) VisibleRoot = &SceneObject::Create("Visible Root")->transform();
    // Must be read before SetParent below, which makes Visible Root the parent.
    if (_Target) m_Group = gameObject().parent();
    transform().SetParent(VisibleRoot.get(), true);
    const auto* renderer = gameObject().GetComponent<Renderer>();
    if (!renderer)
        Log::Warning("VisibleRange on '" + gameObject().path() +
                     "': no renderer, so the probe is never seen");
    const bool seen = renderer && renderer->isVisible();
    // Only switched off here: a group seen at start stays as the scene authored it.
    if (SceneObject* group = m_Group.get(); group && !seen) group->SetActive(false);
    Rename(seen);
}

void VisibleRange::Rename(bool seen) {
    // Built from the stored start name, so markers do not pile up on repeated changes.
    gameObject().setName((seen ? "( 0 0 )   " : "( -  - )   ") + m_StartName);
}

void VisibleRange::Show(bool seen) {
    if (SceneObject* group = m_Group.get()) group->SetActive(seen);
    Rename(seen);
}

void VisibleRange::OnBecameVisible() {
    Show(true);
}

void VisibleRange::OnBecameInvisible() {
    Show(false);
}

DINO_REGISTER(VisibleRange, Script) {
    t.Field("_Target", &VisibleRange::_Target);
    t.Field("m_StartName", &VisibleRange::m_StartName);
}

}  // namespace dino
