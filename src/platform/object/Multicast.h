#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/object/Ref.h"

namespace dino {

// A list of handlers called in the order they were added: touch reports, contact and visibility
// relays, the level loader's events. The game adds handlers in its start steps and never removes
// them, so a handler may name the object it belongs to: it is then skipped, and dropped, once that
// owner is destroyed, and a capture of `this` never dangles.
//   relay.Event_TriggerEnter2D.Add(*this, [this](SceneObject&, Collider2D& other) { ... });
// A handler added while the list is being invoked first runs on the next invocation. A handler may
// invoke the list again, and may destroy the object holding the list.
template <class... Args>
class Multicast {
  public:
    using Handler = std::function<void(Args...)>;

    Multicast() = default;
    Multicast(const Multicast&) = delete;
    Multicast& operator=(const Multicast&) = delete;

    // An empty handler is ignored.
    void Add(Handler handler) {
        if (handler) state_->entries.push_back({std::move(handler), {}, false});
    }
    void Add(const Object& owner, Handler handler) {
        if (handler) state_->entries.push_back({std::move(handler), Ref<const Object>(&owner), true});
    }

    void Invoke(Args... args) {
        // Held for the whole call: a handler that destroys the list's holder leaves this loop its entries.
        std::shared_ptr<State> state = state_;
        std::vector<Entry>& entries = state->entries;
        bool dead = false;
        const size_t n = entries.size();
        Depth guard(state->depth);
        for (size_t i = 0; i < n && i < entries.size(); ++i) {
            if (entries[i].owned && !entries[i].owner) {
                dead = true;
                continue;
            }
            // A copy: the handler may add handlers, which can move the list.
            Handler h = entries[i].handler;
            h(args...);
        }
        // Only the outermost call compacts, so a handler that invokes the list again moves nothing
        // under the loop above it.
        if (guard.outermost() && dead)
            std::erase_if(entries, [](const Entry& e) { return e.owned && !e.owner; });
    }

    // Counts handlers whose owner died since the last invocation too.
    size_t size() const { return state_->entries.size(); }
    bool empty() const { return state_->entries.empty(); }

  private:
    // Counts nested invocations; a handler that throws still leaves the count right.
    class Depth {
      public:
        explicit Depth(int& d) : d_(d) { ++d_; }
        ~Depth() { --d_; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
        bool outermost() const { return d_ == 1; }

      private:
        int& d_;
    };
    struct Entry {
        Handler handler;
        Ref<const Object> owner;
        bool owned;
    };
    struct State {
        std::vector<Entry> entries;
        int depth = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace dino
