/*
 * Steps the live Steppables in list order. Each one stores its module and slot, so leaving just
 * nulls an entry; the gaps are closed before and after the loop, which keeps indices steady during
 * callbacks.
 */
#include "platform/motion/TweenModule.h"

#include "platform/engine/Engine.h"
#include "platform/motion/Steppable.h"

namespace dino {

TweenModule::~TweenModule() {
    OnShutdown();
}

TweenModule* TweenModule::Find() {
    return Engine::current ? Engine::current->FindModule<TweenModule>() : nullptr;
}

void TweenModule::Add(Steppable& s) {
    if (s.module_ == this) return;
    if (s.module_) s.module_->Remove(s);
    s.module_ = this;
    s.slot_ = items_.size();
    items_.push_back(&s);
}

void TweenModule::Remove(Steppable& s) {
    if (s.module_ != this) return;
    items_[s.slot_] = nullptr;
    ++holes_;
    s.module_ = nullptr;
}

void TweenModule::OnAfterUpdate() {
    Compact();
    // By index: a step may add steppables (appended, stepped this frame) or remove any (nulled).
    for (size_t i = 0; i < items_.size(); ++i)
        if (Steppable* s = items_[i]) s->Step();
    Compact();
}

void TweenModule::OnShutdown() {
    // A Steppable that outlives the module must not call back into it from its destructor.
    for (Steppable* s : items_)
        if (s) s->module_ = nullptr;
    items_.clear();
    holes_ = 0;
}

void TweenModule::Compact() {
    if (holes_ == 0) return;
    size_t w = 0;
    for (Steppable* s : items_) {
        if (!s) continue;
        // Remove indexes by slot_, so it follows the move: in [A, null, B], B goes from slot 2 to
        // 1.
        s->slot_ = w;
        items_[w++] = s;
    }
    items_.resize(w);
    holes_ = 0;
}

}  // namespace dino
