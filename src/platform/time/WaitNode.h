#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>

namespace dino {

class SequenceState;
class WaitList;

// One suspended sequence waiting for something. Lives inside the awaiter, i.e. inside the
// coroutine frame, and unlinks itself when the frame is destroyed, so cancelling a sequence
// leaves nothing behind in the scheduler.
struct WaitNode {
    WaitNode* prev = nullptr;
    WaitNode* next = nullptr;
    WaitList* list = nullptr;
    std::coroutine_handle<> handle;
    SequenceState* root = nullptr;
    double until = 0;                 // time waits: the clock value to reach
    int64_t frameQueued = 0;          // nothing resumes in the frame it started waiting
    std::function<bool()> predicate;  // predicate waits

    WaitNode() = default;
    WaitNode(const WaitNode&) = delete;
    WaitNode& operator=(const WaitNode&) = delete;
    ~WaitNode() { Unlink(); }
    void Unlink();
};

// Intrusive doubly linked list of waiting nodes: O(1) insert and removal, stable under removal
// of other nodes while a resumed sequence runs.
class WaitList {
  public:
    void PushBack(WaitNode* n);
    void Remove(WaitNode* n);
    WaitNode* front() const { return head_; }
    bool empty() const { return head_ == nullptr; }
    size_t size() const { return size_; }

  private:
    WaitNode* head_ = nullptr;
    WaitNode* tail_ = nullptr;
    size_t size_ = 0;
};

inline void WaitNode::Unlink() {
    if (list) list->Remove(this);
}

}  // namespace dino
