// Per-frame cost of driving web requests. The engine calls WebRequests::Poll once a frame, so with
// transfers in flight it must stay far below a frame's budget (goal: under 0.05 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/net/WebRequest.h"
#include "platform/net/WebRequests.h"
#include "support/TestWebServer.h"

namespace {

using dino::WebRequest;
using dino::WebRequests;

constexpr int kTransfers = 4;

// Four GETs to a loopback server that holds every answer back, so they stay connected and waiting
// for the whole measurement; the frame pays for libcurl looking at four idle sockets.
void BM_PollFourTransfersInFlight(benchmark::State& state) {
    dino::test::TestWebServer server(std::filesystem::temp_directory_path());
    server.SetDelay(std::chrono::minutes(10));
    server.Start();
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < kTransfers; ++i)
        requests.push_back(WebRequest::Get(server.Url("slow" + std::to_string(i)), {.timeoutMs = 0}));

    auto arrived = [&] {
        int count = 0;
        for (int i = 0; i < kTransfers; ++i) count += server.RequestCount("/slow" + std::to_string(i));
        return count;
    };
    for (int frame = 0; frame < 5000 && arrived() < kTransfers; ++frame) {
        WebRequests::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (arrived() < kTransfers) state.SkipWithError("the requests never reached the loopback server");

    for (auto _ : state) WebRequests::Poll();

    state.counters["running"] = static_cast<double>(WebRequests::runningCount());
    requests.clear();  // cancels the transfers
    server.Stop();
}
BENCHMARK(BM_PollFourTransfersInFlight)->Unit(benchmark::kMicrosecond);

// The common frame: nothing to do.
void BM_PollIdle(benchmark::State& state) {
    for (auto _ : state) WebRequests::Poll();
}
BENCHMARK(BM_PollIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
