/*
 * Sorts suspended sequences into lists by what they wait for and resumes them when the engine runs
 * the matching phase. The Wait calls queue a node, a Run call moves due nodes to a local ready
 * list, and Drain passes each to Resume. Resume then hands finished or stopped sequences back for
 * destruction.
 */
#include "platform/time/Scheduler.h"

#include <cassert>

#include "platform/time/Clock.h"
#include "platform/time/Sequence.h"
#include "platform/time/SequenceOwner.h"

namespace dino {

Scheduler* Scheduler::current = nullptr;

Scheduler::~Scheduler() {
    // Destroying these frames runs the destructors of their locals, so it happens while current
    // still points here.
    orphans_.clear();
    if (current == this) current = nullptr;
}

void Scheduler::Resume(std::coroutine_handle<> h, SequenceState* root) {
    assert(root && "a sequence resumed without its top-level state");
    // While this is set, stopping the sequence or destroying its owner only requests a stop, since
    // its frame is still executing.
    root->running = true;
    h.resume();
    root->running = false;
    if (!root->done && !root->stopRequested) return;
    // Read after the resume because the owner may have been destroyed meanwhile, which sets this
    // to null.
    if (root->owner)
        root->owner->Release(root);
    else if (current)
        current->ReleaseOrphan(root);
}

void Scheduler::Adopt(std::shared_ptr<SequenceState> orphan) {
    orphans_.push_back(std::move(orphan));
}

void Scheduler::ReleaseOrphan(SequenceState* s) {
    std::erase_if(orphans_, [s](const auto& o) { return o.get() == s; });
}

void Scheduler::WaitScaled(WaitNode& n, double seconds) {
    // At time 10 a wait of 2 is due in the first frame whose time is at least 12. A wait of 0
    // still takes until the next frame, through frameQueued.
    n.until = clock_.time + seconds;
    n.frameQueued = clock_.frameCount;
    scaled_.PushBack(&n);
}

void Scheduler::WaitReal(WaitNode& n, double seconds) {
    n.until = clock_.unscaledTime + seconds;
    n.frameQueued = clock_.frameCount;
    real_.PushBack(&n);
}

void Scheduler::WaitFrame(WaitNode& n) {
    n.frameQueued = clock_.frameCount;
    frame_.PushBack(&n);
}

void Scheduler::WaitPredicate(WaitNode& n) {
    n.frameQueued = clock_.frameCount;
    predicate_.PushBack(&n);
}

void Scheduler::WaitEndOfFrame(WaitNode& n) {
    endOfFrame_.PushBack(&n);
}
void Scheduler::WaitPhysicsStep(WaitNode& n) {
    physics_.PushBack(&n);
}

// Two passes: first move every due node to a ready list, then resume them one by one. A resumed
// sequence may start waiting again (it joins a wait list already scanned: no second resume this
// frame) or destroy other sequences (their nodes unlink themselves from the ready list).
void Scheduler::RunFrame() {
    WaitList ready;
    const int64_t frame = clock_.frameCount;
    auto collect = [&](WaitList& list, auto due) {
        for (WaitNode* n = list.front(); n;) {
            // Saved first because moving n to the ready list changes its links.
            WaitNode* next = n->next;
            if (n->frameQueued < frame && due(*n)) ready.PushBack(n);
            n = next;
        }
    };
    collect(scaled_, [&](const WaitNode& n) { return clock_.time >= n.until; });
    collect(real_, [&](const WaitNode& n) { return clock_.unscaledTime >= n.until; });
    collect(frame_, [](const WaitNode&) { return true; });
    collect(predicate_, [](const WaitNode& n) { return n.predicate(); });
    Drain(ready);
}

void Scheduler::RunEndOfFrame() {
    // A sequence that waits again while draining joins the member list, not this one, so it
    // resumes at the next call.
    WaitList ready;
    while (WaitNode* n = endOfFrame_.front()) ready.PushBack(n);
    Drain(ready);
}

void Scheduler::RunPhysicsStep() {
    WaitList ready;
    while (WaitNode* n = physics_.front()) ready.PushBack(n);
    Drain(ready);
}

void Scheduler::Drain(WaitList& ready) {
    while (WaitNode* n = ready.front()) {
        // Unlinked before the resume, which may destroy the node.
        ready.Remove(n);
        Resume(n->handle, n->root);
    }
}

// During a drain, nodes still in the local ready list are not counted.
size_t Scheduler::waitingCount() const {
    return scaled_.size() + real_.size() + frame_.size() + predicate_.size() + endOfFrame_.size() +
           physics_.size();
}

}  // namespace dino
