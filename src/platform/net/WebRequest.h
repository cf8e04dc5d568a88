#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/time/AsyncOperation.h"

namespace dino {

struct WebRequestOptions {
    // Higher starts first when more requests wait than WebRequests lets run at once; equal priorities
    // start in the order they were made.
    int priority = 0;
    long connectTimeoutMs = 10'000;
    long timeoutMs = 60'000;  // whole transfer, connection included; 0 means no limit
    // The body is refused beyond this, whether the server announces it or only sends it.
    std::size_t maxBytes = 16u * 1024u * 1024u;
};

// One GET of a `file://`, `http://` or `https://` address. The transfer starts on a later
// WebRequests::Poll and completes inside one, on the main thread. A status of 400 or more is an
// error. Keep the pointer for as long as the answer matters: Release(), or dropping the last reference,
// cancels the transfer at any point and no completion handler runs.
class WebRequest : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
  public:
    static std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});
    // A request that is already done with `body`, for answers that need no transfer (a cached copy).
    static std::shared_ptr<WebRequest> Answered(std::string url, std::string body);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest() override;

    const std::string& url() const { return url_; }
    const WebRequestOptions& options() const { return options_; }
    // Changes the order among waiting requests; ignored once the transfer has started.
    void SetPriority(int priority);

    // HTTP status of the last answer; 0 for `file://` and before an answer.
    long status() const { return status_; }
    const std::string& text() const { return body_; }
    std::span<const std::uint8_t> bytes() const;
    bool isRunning() const { return transfer_ != nullptr; }
    bool isReleased() const { return released_; }
    bool isAnswered() const { return answered_; }

    // Stops the transfer; the request never completes. Safe at any time, more than once.
    void Release();

  protected:
    WebRequest(std::string url, WebRequestOptions options);
    // Puts a new request in the waiting line; every factory ends with this.
    static void Queue(const std::shared_ptr<WebRequest>& request);
    // Runs when the body has arrived without a transfer or HTTP error, just before completion;
    // a non-empty result fails the request with that text.
    virtual std::string OnReceived() { return {}; }

  private:
    friend class WebRequests;
    struct Transfer;

    // Called by WebRequests. Start returns false, with the reason kept, when the transfer cannot begin.
    bool Start(void* multi);
    void Stop(void* multi);
    void UpdateProgress();
    // Records how the transfer ended (a CURLcode) and frees it.
    void EndTransfer(void* multi, int curlCode);
    // Completes with the recorded outcome; a response body may still fail in OnReceived.
    void Finish();
    std::size_t Append(const char* data, std::size_t size);
    static std::size_t Write(char* data, std::size_t one, std::size_t count, void* self);

    std::string url_;
    WebRequestOptions options_;
    std::uint64_t order_ = 0;  // tie-break among equal priorities
    std::unique_ptr<Transfer> transfer_;
    std::string body_;
    long status_ = 0;
    std::string failure_;  // why the request failed, without the address; empty while all is well
    bool oversize_ = false;
    bool released_ = false;
    bool answered_ = false;
};

}  // namespace dino
