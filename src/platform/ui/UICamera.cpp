/*
 * Keeps the process-wide list of enabled touch cameras, hit-tests through the Camera beside each
 * one, and gives scripts static access to the current touch. The touch state itself lives in the
 * current engine's TouchModule; the static queries forward to it and return null, false or 0 when
 * there is no module.
 */
#include "platform/ui/UICamera.h"

#include <algorithm>

#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/ui/TouchModule.h"

namespace dino {

namespace {
// Touch cameras of every engine in this process, in the order they were enabled; handles, so a
// destroyed one simply reads empty.
std::vector<Ref<UICamera>>& Enabled() {
    // A function-local static is built on first use, so it does not depend on the initialization
    // order of other files.
    static std::vector<Ref<UICamera>> list;
    return list;
}
}  // namespace

void UICamera::OnEnable() {
    auto& list = Enabled();
    // Removes this camera's own entry as well as dead ones, so it is listed once and enabling it
    // again moves it to the end.
    std::erase_if(list, [this](const Ref<UICamera>& r) { return !r || r.get() == this; });
    list.emplace_back(this);
}

void UICamera::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<UICamera>& r) { return !r || r.get() == this; });
}

Camera* UICamera::camera() const {
    return gameObject().GetComponent<Camera>();
}

TouchHit UICamera::Raycast(Vector2 screen) const {
    const Camera* cam = camera();
    if (!cam || !cam->isActiveAndEnabled()) return {};
    // A layer must be in both masks: receiver bits 0110 and culling bits 0011 leave only 0010.
    return TouchHit::Topmost(*cam, eventReceiverMask & cam->cullingMask, screen);
}

std::vector<UICamera*> UICamera::activeCameras() {
    std::vector<UICamera*> out;
    for (const Ref<UICamera>& r : Enabled())
        if (UICamera* u = r.get(); u && u->isActiveAndEnabled())
            if (const Camera* c = u->camera(); c && c->isActiveAndEnabled()) out.push_back(u);
    // The filter above guarantees that camera() is not null here. Equal depths keep the order of
    // enabling: A at 0, B at 5 and C at 0 give B, A, C.
    std::stable_sort(out.begin(), out.end(), [](const UICamera* a, const UICamera* b) {
        return a->camera()->depth > b->camera()->depth;
    });
    return out;
}

UICamera::Touch* UICamera::currentTouch() {
    const TouchModule* m = TouchModule::Find();
    return m ? m->currentTouch() : nullptr;
}

SceneObject* UICamera::hoveredObject() {
    const Touch* t = currentTouch();
    return t ? t->hovered.get() : nullptr;
}

UICamera* UICamera::current() {
    const Touch* t = currentTouch();
    return t ? t->camera.get() : nullptr;
}

Camera* UICamera::currentCamera() {
    const UICamera* u = current();
    return u ? u->camera() : nullptr;
}

// Already false inside OnDragEnd, because Lift marks the touch released before sending it.
bool UICamera::isDragging() {
    const Touch* t = currentTouch();
    return t && t->dragStarted && !t->released;
}

int UICamera::touchCount() {
    const TouchModule* m = TouchModule::Find();
    return m ? m->touchCount() : 0;
}

// Also finds a finger lifted in this frame, so callers that need a live touch must check released.
UICamera::Touch* UICamera::GetTouch(int fingerId) {
    const TouchModule* m = TouchModule::Find();
    return m ? m->Find(fingerId) : nullptr;
}

void UICamera::ProcessPendingInput() {
    if (TouchModule* m = TouchModule::Find()) m->ProcessPendingInput();
}

DINO_REGISTER(UICamera, Component) {
    t.Field("eventReceiverMask", &UICamera::eventReceiverMask);
    t.Field("dragThreshold", &UICamera::dragThreshold);
}

}  // namespace dino
