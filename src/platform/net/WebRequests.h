#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace dino {

class WebRequest;

// Drives every WebRequest on one libcurl multi handle. Main thread only.
class WebRequests {
  public:
    // Called by the engine once per frame: starts waiting requests while fewer than the limit run,
    // moves the running transfers on without waiting for the network, and completes the finished
    // ones. Completion handlers run in here.
    static void Poll();

    // A cheap guess made from the network interfaces (one that is up and is not loopback); it does
    // not contact any server.
    static bool InternetReachable();
    // Tests pin the answer; std::nullopt goes back to looking at the interfaces.
    static void OverrideReachability(std::optional<bool> reachable);

    // How many transfers run at once (default 6); the rest wait, highest priority first.
    static void SetMaxRunning(std::size_t count);
    static std::size_t maxRunning();
    static std::size_t runningCount();
    static std::size_t waitingCount();

  private:
    friend class WebRequest;
    using Finished = std::vector<std::shared_ptr<WebRequest>>;
    static void StartWaiting(void* multi, Finished& finished);
    static void CollectFinished(void* multi, Finished& finished);
    static void Enqueue(WebRequest* request);
    static void Forget(WebRequest* request);
};

}  // namespace dino
