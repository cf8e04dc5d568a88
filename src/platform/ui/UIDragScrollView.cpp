/*
 * Relays press and drag events from a list item to a scroll view. The target is looked up again
 * for each event, so a changed field or parent counts from the next one; with no target the event
 * is dropped.
 */
#include "platform/ui/UIDragScrollView.h"

#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/UIScrollView.h"

namespace dino {

UIScrollView* UIDragScrollView::target() const {
    // An assigned scroll view is returned as it is, without the checks the search result below
    // goes through.
    if (UIScrollView* s = scrollView.get()) return s;
    UIScrollView* s = gameObject().GetComponentInParent<UIScrollView>();
    // A scroll view on this very object hears the touch camera itself.
    return s && s->isActiveAndEnabled() && &s->gameObject() != &gameObject() ? s : nullptr;
}

void UIDragScrollView::OnPress(bool pressed) {
    if (UIScrollView* s = target()) s->OnPress(pressed);
}

void UIDragScrollView::OnDragStart() {
    if (UIScrollView* s = target()) s->OnDragStart();
}

void UIDragScrollView::OnDrag(Vector2 screenDelta) {
    if (UIScrollView* s = target()) s->OnDrag(screenDelta);
}

void UIDragScrollView::OnDragEnd() {
    if (UIScrollView* s = target()) s->OnDragEnd();
}

DINO_REGISTER(UIDragScrollView, Script) {
    t.Field("scrollView", &UIDragScrollView::scrollView);
}

}  // namespace dino
