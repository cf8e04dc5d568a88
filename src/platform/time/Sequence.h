#pragma once
// Timed sequences: C++20 coroutines that a script starts on itself (Co), and nested steps that
// yield a result to the sequence awaiting them (Task<T>).
//
//   Co IE_Hop() {
//       co_await WaitSeconds(0.5f);   // scaled game time: pauses with time scale 0
//       co_await IE_Land();           // a nested sequence, owned by the same script
//   }
//   StartSequence(IE_Hop());
//
// A sequence runs at once until its first wait. It ends when it returns, when its owner stops it or
// all of its sequences, and when its owner goes away. Nothing of it remains in the scheduler then.
//
// Gotcha (g++ 12): a nested step's result tested right in an if, `if (!co_await Step()) co_return;`,
// was seen to corrupt the sequence's frame (a crash when the sequence ended). Take the result into a
// named local first:  const bool arrived = co_await Step();  if (!arrived) co_return;
//
// Gotcha (g++ 12): a temporary with an owning capture inside a co_await expression can be destroyed
// twice (seen under ASan with `co_await WaitUntil([op] { ... })` capturing a shared_ptr). Name such an
// awaiter first:  WaitUntil loaded([op] { return op->isDone(); });  co_await loaded;
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/time/AsyncOperation.h"
#include "platform/time/Scheduler.h"

namespace dino {

class SequenceOwner;
class SequenceState;

namespace detail {
// What every sequence frame knows, whatever it returns.
struct PromiseBase {
    std::coroutine_handle<> continuation;  // the sequence awaiting this one, if nested
    SequenceState* root = nullptr;         // the top-level sequence this frame runs in

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception();
};

struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        return Finish(h.promise());
    }
    void await_resume() noexcept {}
    static std::coroutine_handle<> Finish(PromiseBase& p) noexcept;
};

template <class T>
struct ValuePromise : PromiseBase {
    std::optional<T> value;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

struct VoidPromise : PromiseBase {
    void return_void() {}
};
}  // namespace detail

// A timed sequence that yields a T to the sequence awaiting it:
//
//   Task<bool> IE_Walk() { ...; co_return arrived; }
//   const bool walked = co_await IE_Walk();
//   if (!walked) co_return;
//
// Only a Task<void> (`Co`) is started on its own with StartSequence; a Task<T> runs nested. A nested
// sequence whose frame ended without a value (it threw) yields T{}.
template <class T>
class [[nodiscard]] Task {
  public:
    struct promise_type
        : std::conditional_t<std::is_void_v<T>, detail::VoidPromise, detail::ValuePromise<T>> {
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        detail::FinalAwaiter final_suspend() noexcept { return {}; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    // Awaiting a Task runs it nested: it starts now and the awaiting sequence resumes when it returns.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        h_.promise().continuation = parent;
        h_.promise().root = parent.promise().root;
        return h_;
    }
    T await_resume() {
        if constexpr (!std::is_void_v<T>) {
            if (!h_ || !h_.promise().value) return T{};
            return std::move(*h_.promise().value);
        }
    }

    Handle handle() const { return h_; }
    explicit operator bool() const { return static_cast<bool>(h_); }

  private:
    explicit Task(Handle h) : h_(h) {}
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// The sequence that returns nothing: what scripts start with StartSequence.
using Co = Task<void>;

// The top-level record of a running sequence; owned by its SequenceOwner.
class SequenceState {
  public:
    SequenceState(Co co, SequenceOwner* owner);
    ~SequenceState() = default;

    Co co;
    SequenceOwner* owner;
    bool done = false;           // returned (or threw)
    bool running = false;        // executing right now, somewhere up the call stack
    bool stopRequested = false;  // stopped while running: destroyed as soon as it yields
    size_t ownerSlot = 0;        // its index in the owner's list, so that dropping it costs O(1)
};

// A caller's view of a started sequence; safe to keep after the sequence ended.
class SequenceHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceState> s) : s_(std::move(s)) {}
    bool isRunning() const {
        auto s = s_.lock();
        return s && !s->done && !s->stopRequested;
    }
    std::shared_ptr<SequenceState> lock() const { return s_.lock(); }

  private:
    std::weak_ptr<SequenceState> s_;
};

// ---- awaitables -------------------------------------------------------------------------------

namespace detail {
struct NodeAwaiter {
    WaitNode node;
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
    template <class P>
    void Prepare(std::coroutine_handle<P> h) {
        node.handle = h;
        node.root = h.promise().root;
    }
};
}  // namespace detail

// Scaled seconds: stops while the time scale is 0. Resumes on the first frame whose time has reached
// the end; never in the frame it started.
struct WaitSeconds : detail::NodeAwaiter {
    explicit WaitSeconds(float s) : seconds(s) {}
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Prepare(h), Scheduler::current->WaitScaled(node, seconds);
    }
    float seconds;
};

// Unscaled (real, or fixed headless) seconds: runs on while the game is paused.
struct WaitRealSeconds : detail::NodeAwaiter {
    explicit WaitRealSeconds(float s) : seconds(s) {}
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Prepare(h), Scheduler::current->WaitReal(node, seconds);
    }
    float seconds;
};

struct NextFrame : detail::NodeAwaiter {
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Prepare(h), Scheduler::current->WaitFrame(node);
    }
};

// After rendering, before deferred destroys and scene changes of this frame.
struct EndOfFrame : detail::NodeAwaiter {
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Prepare(h), Scheduler::current->WaitEndOfFrame(node);
    }
};

// After the next physics step and its contact events. Never resumes while the time scale is 0.
struct NextPhysicsStep : detail::NodeAwaiter {
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Prepare(h), Scheduler::current->WaitPhysicsStep(node);
    }
};

// Checked once a frame, after the per-frame steps; an already true predicate does not wait.
struct WaitUntil : detail::NodeAwaiter {
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Prepare(h);
        node.predicate = pred;
        Scheduler::current->WaitPredicate(node);
    }
    std::function<bool()> pred;
};

inline WaitUntil WaitWhile(std::function<bool()> p) {
    return WaitUntil([p = std::move(p)] { return !p(); });
}

// `co_await op` for an asynchronous operation; `co_await handle` for a separately started sequence.
inline WaitUntil operator co_await(std::shared_ptr<AsyncOperation> op) {
    return WaitUntil([op = std::move(op)] { return op->isDone(); });
}
inline WaitUntil operator co_await(AsyncOperation& op) {
    return WaitUntil([&op] { return op.isDone(); });
}
inline WaitUntil operator co_await(SequenceHandle s) {
    return WaitUntil([s = std::move(s)] { return !s.isRunning(); });
}

}  // namespace dino
