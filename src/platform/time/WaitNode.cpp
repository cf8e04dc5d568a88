/*
 * Links and unlinks waiting nodes in constant time; a node is in at most one list, the one its
 * `list` field names.
 */
#include "platform/time/WaitNode.h"

namespace dino {

void WaitList::PushBack(WaitNode* n) {
    if (n->list) n->list->Remove(n);
    n->list = this;
    n->prev = tail_;
    n->next = nullptr;
    if (tail_)
        tail_->next = n;
    else
        head_ = n;
    tail_ = n;
    ++size_;
}

void WaitList::Remove(WaitNode* n) {
    // A node of another list, or of none, is left untouched.
    if (n->list != this) return;
    if (n->prev)
        n->prev->next = n->next;
    else
        head_ = n->next;
    if (n->next)
        n->next->prev = n->prev;
    else
        tail_ = n->prev;
    n->prev = n->next = nullptr;
    n->list = nullptr;
    --size_;
}

}  // namespace dino
