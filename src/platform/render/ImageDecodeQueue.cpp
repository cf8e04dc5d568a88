#include "platform/render/ImageDecodeQueue.h"

#include <malloc.h>

#include <algorithm>

#include "platform/render/ImageDecoder.h"

namespace dino {

ImageDecodeQueue::ImageDecodeQueue() {
    ImageDecoder::PrepareThreads();
    // Pictures are big and short-lived buffers, now made on these threads: glibc's sliding mmap
    // threshold would soon serve them from per-thread arenas that keep the memory after they are
    // freed (about 15 MB more at the front end's peak). A fixed threshold maps and unmaps each.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const unsigned count = std::clamp(cores - 1, 1u, kMaxWorkers);
    for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
}

ImageDecodeQueue::~ImageDecodeQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    for (auto& w : workers_) w.join();
}

ImageDecodeQueue& ImageDecodeQueue::Instance() {
    static ImageDecodeQueue queue;
    return queue;
}

void ImageDecodeQueue::Post(std::function<void()> task) {
    ImageDecodeQueue& q = Instance();
    {
        std::lock_guard lock(q.mutex_);
        q.tasks_.push_back(std::move(task));
    }
    q.wake_.notify_one();
}

unsigned ImageDecodeQueue::workerCount() {
    return static_cast<unsigned>(Instance().workers_.size());
}

void ImageDecodeQueue::Work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (stopping_) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
}

}  // namespace dino
