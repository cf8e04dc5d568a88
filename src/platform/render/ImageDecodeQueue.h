#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace dino {

// A few worker threads that decode pictures while the main thread goes on reading the scene: a
// scene's textures are asked for one after the other, and decoding them one by one on the main
// thread was most of a scene's load. Tasks run oldest first; ones still waiting when the process
// ends are dropped unrun. The workers start with the first task.
class ImageDecodeQueue {
  public:
    // At most this many workers, fewer on a machine with fewer cores (one core is the main thread's).
    static constexpr unsigned kMaxWorkers = 4;

    // `task` must own what it reads (it outlives its caller) and must not throw.
    static void Post(std::function<void()> task);
    static unsigned workerCount();

    ~ImageDecodeQueue();

  private:
    ImageDecodeQueue();
    static ImageDecodeQueue& Instance();
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace dino
