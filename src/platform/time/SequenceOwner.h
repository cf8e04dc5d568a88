#pragma once
#include <memory>
#include <vector>

#include "platform/time/Sequence.h"

namespace dino {

// Owns timed sequences. Scripts derive from it; the object model stops the sequences when the
// script's object is deactivated or destroyed.
class SequenceOwner {
  public:
    SequenceOwner() = default;
    SequenceOwner(const SequenceOwner&) = delete;
    SequenceOwner& operator=(const SequenceOwner&) = delete;
    virtual ~SequenceOwner();

    SequenceHandle StartSequence(Co co);
    void StopSequence(const SequenceHandle& s);
    void StopAllSequences();
    size_t runningSequenceCount() const;

  private:
    friend class Scheduler;
    void Release(SequenceState* s);  // a sequence finished or was stopped: drop it
    std::vector<std::shared_ptr<SequenceState>> sequences_;
};

}  // namespace dino
