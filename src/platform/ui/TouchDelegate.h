#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/object/Ref.h"

namespace dino {

// A multicast list of touch handlers (click listeners, finger reports). The game adds handlers in
// its start steps and never removes them, so a handler may name the component it belongs to: it is
// then skipped, and dropped, once that owner is destroyed, and a capture of `this` never dangles.
// Handlers added while the list is being invoked first run on the next invocation.
template <class... Args>
class TouchDelegate {
  public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) { entries_.push_back({std::move(handler), {}, false}); }
    void Add(const Object& owner, Handler handler) {
        entries_.push_back({std::move(handler), Ref<const Object>(&owner), true});
    }

    void Invoke(Args... args) {
        bool dead = false;
        const size_t n = entries_.size();
        Depth guard(depth_);
        for (size_t i = 0; i < n && i < entries_.size(); ++i) {
            if (entries_[i].owned && !entries_[i].owner) {
                dead = true;
                continue;
            }
            // A copy: the handler may add handlers, which can move the list.
            Handler h = entries_[i].handler;
            if (h) h(args...);
        }
        // Only the outermost call compacts, so a handler that invokes the list again moves nothing
        // under the loop above it.
        if (guard.outermost() && dead)
            std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

  private:
    // Counts nested invocations; a handler that throws still leaves the count right.
    class Depth {
      public:
        explicit Depth(int& d) : d_(d) { ++d_; }
        ~Depth() { --d_; }
        bool outermost() const { return d_ == 1; }

      private:
        int& d_;
    };
    struct Entry {
        Handler handler;
        Ref<const Object> owner;
        bool owned;
    };
    std::vector<Entry> entries_;
    int depth_ = 0;
};

}  // namespace dino
