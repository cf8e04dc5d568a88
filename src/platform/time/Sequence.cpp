#include "platform/time/Sequence.h"

#include "platform/log/Log.h"
#include "platform/time/SequenceOwner.h"

namespace dino {

namespace detail {

std::coroutine_handle<> FinalAwaiter::Finish(PromiseBase& p) noexcept {
    if (p.continuation) return p.continuation;
    if (p.root) p.root->done = true;
    return std::noop_coroutine();
}

void PromiseBase::unhandled_exception() {
    // Game logic throws nothing by design; a throw is a bug, reported with its text, and the
    // sequence ends as if it had returned.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception("unknown exception in a timed sequence");
    }
}

}  // namespace detail

SequenceState::SequenceState(Co c, SequenceOwner* o) : co(std::move(c)), owner(o) {
    co.handle().promise().root = this;
}

SequenceOwner::~SequenceOwner() {
    // A sequence may be destroying its own owner (rare, but legal for DestroyImmediate): it is still
    // on the stack, so the scheduler keeps its frame until it yields.
    for (auto& s : sequences_) {
        s->owner = nullptr;
        if (s->running) {
            s->stopRequested = true;
            if (Scheduler::current) Scheduler::current->Adopt(s);
        }
    }
}

SequenceHandle SequenceOwner::StartSequence(Co co) {
    if (!co) return {};
    auto s = std::make_shared<SequenceState>(std::move(co), this);
    s->ownerSlot = sequences_.size();
    sequences_.push_back(s);
    SequenceHandle handle{s};
    Scheduler::Resume(s->co.handle(), s.get());
    return handle;
}

void SequenceOwner::StopSequence(const SequenceHandle& h) {
    auto s = h.lock();
    if (!s || s->owner != this) return;
    if (s->running) {
        s->stopRequested = true;
        return;
    }
    Release(s.get());
}

void SequenceOwner::StopAllSequences() {
    // Destroying a frame runs destructors of its locals, which may start new sequences here:
    // work on a detached list.
    auto list = std::move(sequences_);
    sequences_.clear();
    for (auto& s : list) {
        if (s->running) {
            s->stopRequested = true;
            s->ownerSlot = sequences_.size();
            sequences_.push_back(s);
        }
    }
}

size_t SequenceOwner::runningSequenceCount() const {
    size_t n = 0;
    for (auto& s : sequences_)
        if (!s->done && !s->stopRequested) ++n;
    return n;
}

// Swap with the last and pop: thousands finishing in one frame cost linear time. The list's order
// means nothing (sequences are resumed by the scheduler, not from here).
void SequenceOwner::Release(SequenceState* s) {
    const size_t i = s->ownerSlot;
    if (i >= sequences_.size() || sequences_[i].get() != s) return;  // not (or no longer) ours
    auto keep = std::move(sequences_[i]);
    if (i + 1 != sequences_.size()) {
        sequences_[i] = std::move(sequences_.back());
        sequences_[i]->ownerSlot = i;
    }
    sequences_.pop_back();
    // `keep` destroys the frame here, after the list is consistent again
}

}  // namespace dino
