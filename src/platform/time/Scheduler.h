#pragma once
#include <memory>
#include <vector>

#include "platform/time/WaitNode.h"

namespace dino {

struct Clock;
class SequenceState;

// Resumes suspended sequences at the points of the frame the engine calls it from.
// One per engine; awaiters find it through Scheduler::current.
class Scheduler {
  public:
    enum class Phase { Frame, EndOfFrame, PhysicsStep };

    explicit Scheduler(Clock& clock) : clock_(clock) {}
    ~Scheduler();

    // Frame phase: scaled and real time waits, next-frame waits and predicates.
    void RunFrame();
    void RunEndOfFrame();
    void RunPhysicsStep();

    void WaitScaled(WaitNode& n, double seconds);
    void WaitReal(WaitNode& n, double seconds);
    void WaitFrame(WaitNode& n);
    void WaitPredicate(WaitNode& n);
    void WaitEndOfFrame(WaitNode& n);
    void WaitPhysicsStep(WaitNode& n);

    // Resumes a sequence and cleans up behind it: a sequence that finished, or was stopped while it
    // ran, is handed back to its owner (or destroyed if it has none left) after it yields control.
    static void Resume(std::coroutine_handle<> h, SequenceState* root);

    // Takes over a sequence whose owner vanished while the sequence was running; it is destroyed as
    // soon as it yields.
    void Adopt(std::shared_ptr<SequenceState> orphan);

    size_t waitingCount() const;
    const Clock& clock() const { return clock_; }

    static Scheduler* current;

  private:
    void Drain(WaitList& ready);

    Clock& clock_;
    WaitList scaled_, real_, frame_, predicate_, endOfFrame_, physics_;
    std::vector<std::shared_ptr<SequenceState>> orphans_;
    friend class SequenceOwner;
    void ReleaseOrphan(SequenceState* s);
};

}  // namespace dino
