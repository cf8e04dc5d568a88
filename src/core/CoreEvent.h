#pragma once
#include <functional>
#include <vector>

namespace dino {

// A multicast delegate list: handlers are added and called in order, never removed (scripts add
// theirs in their start step). A handler added while the event is raised waits for the next raise.
template <class... Args>
class CoreEvent {
  public:
    using Handler = std::function<void(Args...)>;
    void Add(Handler h) {
        if (h) handlers_.push_back(std::move(h));
    }
    CoreEvent& operator+=(Handler h) {
        Add(std::move(h));
        return *this;
    }
    void Invoke(const Args&... args) const {
        auto handlers = handlers_;
        for (auto& h : handlers) h(args...);
    }
    size_t size() const { return handlers_.size(); }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace dino
