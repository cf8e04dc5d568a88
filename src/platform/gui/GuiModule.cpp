/*
 * Collects the GUI commands of one pass and draws them at its end. Touches are read first, then
 * scripts add commands and open scroll views, and OnGUI sorts, draws and resets the pass. A stack
 * of scroll views turns local coordinates into screen ones and narrows the clip; Add stamps the
 * result and the current depth on each command, so later changes to either leave it alone.
 */
#include "platform/gui/GuiModule.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/gui/Gui.h"
#include "platform/log/Log.h"
#include "platform/render/RenderModule.h"

namespace dino {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)};
}

// Strict: a command that only touches the clip's edge shows nothing.
bool Shows(const Rect& r, const Rect& clip) {
    return clip.width > 0 && clip.height > 0 && r.x < clip.xMax() && clip.x < r.xMax() && r.y < clip.yMax() &&
           clip.y < r.yMax();
}

}  // namespace

GuiModule* GuiModule::Find() {
    return Engine::current ? Engine::current->FindModule<GuiModule>() : nullptr;
}

Rect GuiModule::clip() const {
    return scrolls_.empty() ? Gui::screenRect() : scrolls_.back().clip;
}

Rect GuiModule::ToScreen(const Rect& local) const {
    if (scrolls_.empty()) return local;
    const Vector2 o = scrolls_.back().offset;
    return {local.x + o.x, local.y + o.y, local.width, local.height};
}

void GuiModule::Add(GuiCommand c, const Rect& local) {
    c.rect = ToScreen(local);
    c.clip = clip();
    c.depth = depth;
    if (Shows(c.rect, c.clip)) pending_.push_back(std::move(c));
}

Vector2 GuiModule::BeginScrollView(const Rect& position, Vector2 scroll, const Rect& view) {
    // The new view isn't on the stack yet, so position is read in the enclosing view's
    // coordinates, and a nested view can't show past its parent.
    const Rect area = ToScreen(position);
    const Rect visible = Intersect(area, clip());
    // Dragging moves the content with the finger: up the screen shows what lies further down.
    scroll -= pointer_.ScrollDrag(viewsThisPass_++, visible);
    const float maxX = std::max(view.width - position.width, 0.f);
    const float maxY = std::max(view.height - position.height, 0.f);
    scroll = {std::clamp(scroll.x, 0.f, maxX), std::clamp(scroll.y, 0.f, maxY)};
    // With the area at y 100, the view at 0 and a scroll of 30 the offset is 70: content at y 50
    // lands at 120.
    scrolls_.push_back({{area.x - view.x - scroll.x, area.y - view.y - scroll.y}, visible});
    return scroll;
}

void GuiModule::EndScrollView() {
    if (!scrolls_.empty()) {
        scrolls_.pop_back();
        return;
    }
    if (!warnedUnbalanced_) Log::Warning("Gui::EndScrollView without a BeginScrollView; ignored");
    // One flag covers both kinds of mismatch, so only the first is logged rather than one every
    // frame.
    warnedUnbalanced_ = true;
}

bool GuiModule::Clicked(const Rect& local) const {
    return pointer_.Clicked(Intersect(ToScreen(local), clip()));
}

void GuiModule::OnTouchDispatch() {
    pointer_.BeginFrame();
}

void GuiModule::OnGUI() {
    // Sorted even when nothing is drawn, so last_ is in drawing order too.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const GuiCommand& a, const GuiCommand& b) { return a.depth > b.depth; });
    RenderModule* render = RenderModule::Find();
    if (render && render->device() && render->drawingThisFrame()) renderer_.Draw(*render->device(), pending_);
    FinishPass();
}

void GuiModule::FinishPass() {
    if (!scrolls_.empty() && !warnedUnbalanced_) {
        Log::Warning("Gui: " + std::to_string(scrolls_.size()) +
                     " BeginScrollView call(s) had no EndScrollView in this GUI pass");
        warnedUnbalanced_ = true;
    }
    scrolls_.clear();
    // Views are numbered by issue order, so a drag stays with its view only if the next pass opens
    // them in the same order.
    viewsThisPass_ = 0;
    depth = 0;
    last_ = std::move(pending_);
    pending_.clear();
    pointer_.EndPass();
}

void GuiModule::OnShutdown() {
    pending_.clear();
    last_.clear();
    scrolls_.clear();
    renderer_.Clear();
}

}  // namespace dino
