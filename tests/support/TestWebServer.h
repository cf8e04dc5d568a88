#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dino::test {

// An HTTP server on 127.0.0.1 at a free port, on its own thread, serving the files of one folder
// (GET /a/b.txt reads <folder>/a/b.txt; anything leaving the folder is 404). The switches change how
// the following requests are answered, so tests can stage slow, broken or hostile servers. Start it
// in a fixture's SetUp; Stop (or the destructor) ends any answer still being delayed at once.
class TestWebServer {
  public:
    explicit TestWebServer(std::filesystem::path folder);
    ~TestWebServer();
    TestWebServer(const TestWebServer&) = delete;
    TestWebServer& operator=(const TestWebServer&) = delete;

    void Start();
    void Stop();
    int port() const;
    // "http://127.0.0.1:<port>/" + path (path without its leading slash).
    std::string Url(std::string_view path) const;

    // Waits this long before answering each request.
    void SetDelay(std::chrono::milliseconds delay);
    // Answers every request with this status and a short body; 0 serves files again.
    void ForceStatus(int status);
    // Announces the whole file's length, sends half of it and closes the connection.
    void SetTruncatedBody(bool on);
    // Serves bytes of noise with the file's status and type instead of its content.
    void SetGarbageBody(bool on);
    // Serves `bytes` bytes for every path (0 turns it off), with a Content-Length when `announced`,
    // otherwise chunked so the size is only seen while streaming.
    void SetHugeBody(std::size_t bytes, bool announced);
    // Answers every request with a 302 to `location`; empty turns it off.
    void SetRedirect(std::string location);
    // Back to plain file serving; the request counts stay.
    void ResetSwitches();

    // Requests that arrived for `path` ("/a.txt"), counted before any delay.
    int RequestCount(const std::string& path) const;
    // Paths in order of arrival.
    std::vector<std::string> RequestOrder() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace dino::test
