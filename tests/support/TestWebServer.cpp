/*
 * Answers GET requests on a loopback port from one folder, or spoils the answers as the switches
 * say. Start binds the port and runs httplib's accept loop on its own thread, and httplib passes
 * each request to State::Handle. Handle logs the path, sits out the delay, then obeys the first
 * switch set in the order status, redirect, huge body. Only after those does it look for a file,
 * whose content may still be replaced by noise or cut. Setters and Handle share one mutex, so a
 * switch also affects requests that are still being delayed.
 */
#include "support/TestWebServer.h"

#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace dino::test {

namespace fs = std::filesystem;

// Kept behind a pointer, so the header needs no httplib and the address that the request handler
// captures stays fixed.
struct TestWebServer::State {
    fs::path folder;
    httplib::Server server;
    std::thread thread;
    int port = 0;

    // Guards the fields below, which the test's thread and the request handlers share. The folder
    // and the port are written before the server thread starts.
    mutable std::mutex mutex;
    std::condition_variable wake;  // ends delays early when the server stops
    bool stopping = false;
    std::chrono::milliseconds delay{0};
    int forcedStatus = 0;
    bool truncated = false;
    bool garbage = false;
    std::size_t hugeBytes = 0;
    bool hugeAnnounced = false;
    std::string redirect;
    std::map<std::string, int> counts;
    std::vector<std::string> order;

    void Handle(const httplib::Request& request, httplib::Response& response);
    // False when the server stopped during the delay.
    bool Wait();
};

namespace {

std::string ContentType(const fs::path& path) {
    const std::string ext = path.extension().string();
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".json") return "application/json";
    if (ext == ".txt") return "text/plain";
    return "application/octet-stream";
}

// The file under `folder` for a request path, or nothing when the path would leave the folder.
std::optional<fs::path> FileFor(const fs::path& folder, const std::string& requestPath) {
    // The leading slash has to go, as appending an absolute path would replace the folder. After
    // normalizing, ".." can only stand at the front, so checking the first part is enough:
    // "/a/../b.txt" becomes "b.txt", while "/a/../../b.txt" becomes "../b.txt" and is refused.
    const fs::path relative = fs::path(requestPath).relative_path().lexically_normal();
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    return folder / relative;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // On some platforms a directory opens as a stream without an error, hence the separate check.
    if (!in || fs::is_directory(path)) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// A repeatable stream of bytes that no decoder takes for a picture or a text format.
std::string Noise(std::size_t size) {
    std::string bytes(size, '\0');
    // The start must not be zero, since the shifts and xors below would then yield zeros forever.
    std::uint32_t x = 2463534242u;
    for (char& b : bytes) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        b = static_cast<char>(x & 0xFF);
    }
    return bytes;
}

// The largest block given to the sink in one call, so a huge body is never held in memory whole.
constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

bool TestWebServer::State::Wait() {
    std::unique_lock lock(mutex);
    // The mutex is released while waiting, so other requests and the setters go on. The predicate
    // ignores spurious wakes and ends the wait at once if the server is already stopping.
    wake.wait_for(lock, delay, [this] { return stopping; });
    return !stopping;
}

void TestWebServer::State::Handle(const httplib::Request& request, httplib::Response& response) {
    {
        // This lock must end before Wait, which takes the same mutex.
        std::lock_guard lock(mutex);
        ++counts[request.path];
        order.push_back(request.path);
    }
    if (!Wait()) {
        response.status = 503;
        return;
    }
    // The switches are read only now, as they stand after the delay. The body providers below run
    // after this lock is gone, so they capture their own data instead of reading the state.
    std::unique_lock lock(mutex);
    if (forcedStatus != 0) {
        response.status = forcedStatus;
        response.set_content("forced status " + std::to_string(forcedStatus), "text/plain");
        return;
    }
    if (!redirect.empty()) {
        response.set_redirect(redirect);
        return;
    }
    if (hugeBytes != 0) {
        const std::size_t total = hugeBytes;
        auto provider = [total](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= total) {
                // A chunked body has no announced length, so done() has to end it. For 100000
                // bytes the calls send 65536, then 34464, and the call at offset 100000 ends the
                // body.
                sink.done();
                return true;
            }
            const std::string block(std::min(kChunk, total - offset), 'x');
            return sink.write(block.data(), block.size());
        };
        if (hugeAnnounced) {
            response.set_content_provider(
                total, "application/octet-stream",
                [provider](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    return provider(offset, sink);
                });
        } else {
            response.set_chunked_content_provider("application/octet-stream", provider);
        }
        return;
    }
    const auto path = FileFor(folder, request.path);
    // A path that leaves the folder and a file that can't be read both come out empty and share
    // the 404 below.
    auto content = path ? ReadFile(*path) : std::nullopt;
    if (!content) {
        response.status = 404;
        response.set_content("not found", "text/plain");
        return;
    }
    // Even an empty or tiny file gives 64 bytes of noise; a longer one keeps its size.
    if (garbage) *content = Noise(std::max<std::size_t>(content->size(), 64));
    if (truncated) {
        // Shared ownership keeps the body alive for the provider, which httplib calls after Handle
        // has returned.
        auto body = std::make_shared<std::string>(std::move(*content));
        response.set_content_provider(body->size(), ContentType(*path),
                                      [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          // Half the body, then a failed provider: httplib drops the
                                          // connection.
                                          if (offset == 0) sink.write(body->data(), body->size() / 2);
                                          return false;
                                      });
        return;
    }
    response.set_content(*content, ContentType(*path));
}

TestWebServer::TestWebServer(fs::path folder) : state_(std::make_unique<State>()) {
    state_->folder = std::move(folder);
    // The pattern takes every GET path, so requests that end in a 404 are counted too. The raw
    // state pointer stays valid because the destructor joins the server thread before the state
    // goes.
    state_->server.Get(".*",
                       [state = state_.get()](const httplib::Request& request, httplib::Response& response) {
                           state->Handle(request, response);
                       });
    // One request per connection: an idle keep-alive connection would hold Stop for its whole timeout.
    state_->server.set_keep_alive_max_count(1);
}

TestWebServer::~TestWebServer() {
    Stop();
}

void TestWebServer::Start() {
    if (state_->thread.joinable()) return;
    {
        std::lock_guard lock(state_->mutex);
        // Left set by an earlier Stop, the flag would turn every request into a 503.
        state_->stopping = false;
    }
    // Binding happens on the caller's thread, so the port is known and Url works once Start
    // returns.
    state_->port = state_->server.bind_to_any_port("127.0.0.1");
    if (state_->port <= 0) throw std::runtime_error("TestWebServer: cannot bind a port on 127.0.0.1");
    state_->thread = std::thread([this] { state_->server.listen_after_bind(); });
    // Requests sent before the accept loop runs simply wait in the socket's backlog, but a test
    // that stops at once must find the server running, or stop() would have nothing to end.
    while (!state_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TestWebServer::Stop() {
    if (!state_->thread.joinable()) return;
    {
        std::lock_guard lock(state_->mutex);
        // Set under the mutex, so a handler about to wait can't miss the wake-up. Delays must end
        // before the join, or it would last until they ran out.
        state_->stopping = true;
    }
    state_->wake.notify_all();
    state_->server.stop();
    state_->thread.join();
}

int TestWebServer::port() const {
    return state_->port;
}

std::string TestWebServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(state_->port) + "/" + std::string(path);
}

void TestWebServer::SetDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(state_->mutex);
    state_->delay = delay;
}

void TestWebServer::ForceStatus(int status) {
    std::lock_guard lock(state_->mutex);
    state_->forcedStatus = status;
}

void TestWebServer::SetTruncatedBody(bool on) {
    std::lock_guard lock(state_->mutex);
    state_->truncated = on;
}

void TestWebServer::SetGarbageBody(bool on) {
    std::lock_guard lock(state_->mutex);
    state_->garbage = on;
}

void TestWebServer::SetHugeBody(std::size_t bytes, bool announced) {
    std::lock_guard lock(state_->mutex);
    state_->hugeBytes = bytes;
    state_->hugeAnnounced = announced;
}

void TestWebServer::SetRedirect(std::string location) {
    std::lock_guard lock(state_->mutex);
    state_->redirect = std::move(location);
}

void TestWebServer::ResetSwitches() {
    std::lock_guard lock(state_->mutex);
    state_->delay = std::chrono::milliseconds(0);
    state_->forcedStatus = 0;
    state_->truncated = false;
    state_->garbage = false;
    // The announced flag may stay as it is: it is read only with a nonzero size, and SetHugeBody
    // sets both together.
    state_->hugeBytes = 0;
    state_->redirect.clear();
}

int TestWebServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(state_->mutex);
    const auto it = state_->counts.find(path);
    // A path that was never requested gives 0 and adds no entry.
    return it == state_->counts.end() ? 0 : it->second;
}

std::vector<std::string> TestWebServer::RequestOrder() const {
    std::lock_guard lock(state_->mutex);
    // The copy is made under the lock, so later requests don't change what the test holds.
    return state_->order;
}

}  // namespace dino::test
