/*
 * Each frame drops widgets that are gone or inactive, refreshes the rest, then sorts those under a
 * panel and writes their sortingOrder. The tracked list lasts between frames, while the sort keys
 * are rebuilt on each call, as they hold raw widget pointers.
 */
#include "platform/ui/UIModule.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace dino {

UIModule* UIModule::Find() {
    return Engine::current ? Engine::current->FindModule<UIModule>() : nullptr;
}

void UIModule::Track(UIWidget& w) {
    if (w.uiTracked_) return;
    w.uiTracked_ = true;
    widgets_.push_back({Ref<UIWidget>(&w), nextSeq_++});
}

void UIModule::AdoptExisting() {
    adopted_ = true;
    if (!World::current) return;
    std::vector<UIWidget*> found;
    World::current->ForEachRoot([&](SceneObject& root) { root.GetComponentsInChildren<UIWidget>(found); });
    for (UIWidget* w : found)
        if (w->isActiveAndEnabled()) Track(*w);
}

void UIModule::OnRender() {
    RefreshWidgets();
    UpdateDrawOrder();
}

void UIModule::OnShutdown() {
    for (const Entry& e : widgets_)
        if (UIWidget* w = e.widget.get()) w->uiTracked_ = false;
    widgets_.clear();
    keys_.clear();
}

void UIModule::RefreshWidgets() {
    if (!adopted_) AdoptExisting();
    // Pruning must come before the refresh loop, which dereferences each entry unchecked. A
    // dropped widget gets a new, higher seq when tracked again, so it then sorts after its equals.
    std::erase_if(widgets_, [](const Entry& e) {
        UIWidget* w = e.widget.get();
        if (w && w->isActiveAndEnabled()) return false;
        if (w) w->uiTracked_ = false;  // enabling it again brings it back
        return true;
    });
    for (const Entry& e : widgets_) e.widget->Refresh();
}

void UIModule::UpdateDrawOrder() {
    if (!adopted_) AdoptExisting();
    keys_.clear();
    for (const Entry& e : widgets_) {
        UIWidget* w = e.widget.get();
        if (!w || !w->isActiveAndEnabled()) continue;
        const UIPanel* p = w->panel();
        if (!p) continue;
        keys_.push_back({p->sortingOrder, p->depth, w->depth, e.seq, w});
    }
    // The unique seq settles ties, because std::sort does not keep equal elements in order.
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
        if (a.base != b.base) return a.base < b.base;
        if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.seq < b.seq;
    });
    int rank = 0;
    for (size_t i = 0; i < keys_.size(); ++i) {
        // Three widgets under base 10 get 10, 11 and 12; the next base starts its own count at 0.
        if (i == 0 || keys_[i].base != keys_[i - 1].base) rank = 0;
        keys_[i].widget->sortingOrder = keys_[i].base + rank++;
    }
}

}  // namespace dino
