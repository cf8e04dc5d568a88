#pragma once
#include <functional>
#include <string>
#include <vector>

namespace dino {

// Something that finishes on a later frame: a web request, a scene or asset load. Sequences await it
// (`co_await *op`); completion handlers run on the main thread in the frame that completes it.
// Hold operations by std::shared_ptr; the producer keeps its own reference until it completes.
class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    // Empty when the operation succeeded.
    const std::string& error() const { return error_; }
    // Runs at once when already done.
    void OnCompleted(std::function<void()> handler);

  protected:
    void SetProgress(float p) { progress_ = p; }
    // Marks the operation done and runs the handlers once. Safe to call once only.
    void Complete(std::string error = {});

  private:
    bool done_ = false;
    float progress_ = 0;
    std::string error_;
    std::vector<std::function<void()>> handlers_;
};

}  // namespace dino
