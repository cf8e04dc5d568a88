/*
 * Carries one GET through libcurl's multi interface and collects the body in memory. Get only
 * queues the request; Start later checks the address and adds an easy handle to the multi handle,
 * after which libcurl delivers data through Write to Append. EndTransfer turns the outcome into
 * failure_ and frees the handle, and Finish runs OnReceived and completes. The steps share
 * failure_, where empty means good so far, and transfer_, which is set only while an easy handle
 * exists.
 */
#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/net/LoopbackOnly.h"
#include "platform/net/WebRequests.h"

namespace dino {

// Destroying a Transfer does not free the easy handle, so curl_easy_cleanup must run first. The
// error buffer lives here because libcurl writes to it for as long as the handle is in use.
struct WebRequest::Transfer {
    CURL* easy = nullptr;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

// Only these may be fetched; a redirect may never lead to a local file.
constexpr const char* kAllowedSchemes = "file,http,https";
constexpr const char* kAllowedRedirectSchemes = "http,https";
constexpr long kMaxRedirects = 5;
constexpr std::size_t kMaxSchemeShown = 16;  // the address is outside input: quote little of it

std::string SchemeProblem(const std::string& url) {
    const auto end = url.find("://");
    // Position 0 means text such as "://host", where nothing stands before the separator.
    if (end == std::string::npos || end == 0)
        return "the address has no scheme (use file://, http:// or https://)";
    std::string scheme = url.substr(0, std::min(end, kMaxSchemeShown));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (end <= kMaxSchemeShown && (scheme == "file" || scheme == "http" || scheme == "https")) return {};
    return "the scheme \"" + scheme + "\" is not allowed (only file, http and https)";
}

std::string SizeLimitText(std::size_t maxBytes) {
    return "the response is larger than the size limit of " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

WebRequest::WebRequest(std::string url, WebRequestOptions options)
    : url_(std::move(url)), options_(options) {}

WebRequest::~WebRequest() {
    Release();
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), options));
    Queue(request);
    return request;
}

// Never enters the waiting line and does not run OnReceived; the request is complete before the
// caller gets it, with status 0. The body and answered_ are set before Complete so that whatever
// it triggers sees them.
std::shared_ptr<WebRequest> WebRequest::Answered(std::string url, std::string body) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), {}));
    request->body_ = std::move(body);
    request->answered_ = true;
    request->Complete();
    return request;
}

void WebRequest::Queue(const std::shared_ptr<WebRequest>& request) {
    // Only a raw pointer is handed over, so the destructor has to go through Release and Forget
    // before the object is gone.
    WebRequests::Enqueue(request.get());
}

void WebRequest::SetPriority(int priority) {
    if (!transfer_ && !isDone() && !released_) options_.priority = priority;
}

std::span<const std::uint8_t> WebRequest::bytes() const {
    // A view into body_, valid only while the request lives and its body is unchanged.
    return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
}

void WebRequest::Release() {
    if (released_) return;
    // Set before Forget, so a repeated call, including the one from the destructor, returns at
    // once.
    released_ = true;
    WebRequests::Forget(this);
}

bool WebRequest::Start(void* multi) {
    // The scheme test precedes the loopback check, so an address with a bad scheme fails this
    // request instead of ending the process.
    failure_ = SchemeProblem(url_);
    if (!failure_.empty()) return false;
    LoopbackOnly::Check(url_);
    transfer_ = std::make_unique<Transfer>();
    CURL* easy = transfer_->easy = curl_easy_init();
    if (!easy) {
        transfer_.reset();
        failure_ = "libcurl could not make a transfer";
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    // Lets a finished easy handle be traced back to its request.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer_->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedSchemes);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedRedirectSchemes);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM tricks: we are not alone in the process
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options_.timeoutMs);
    // Refuses an announced oversize body up front; Append catches one that is only streamed.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING,
                     "");  // any the build decodes; the limit counts decoded bytes
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "DinoIslands");
    if (curl_multi_add_handle(static_cast<CURLM*>(multi), easy) != CURLM_OK) {
        // The handle never joined the multi handle, so it is cleaned up directly instead of
        // through Stop.
        curl_easy_cleanup(easy);
        transfer_.reset();
        failure_ = "libcurl refused the transfer";
        return false;
    }
    return true;
}

void WebRequest::Stop(void* multi) {
    if (!transfer_) return;
    // libcurl wants an easy handle removed from its multi handle before cleanup, so these two
    // calls must keep their order.
    curl_multi_remove_handle(static_cast<CURLM*>(multi), transfer_->easy);
    curl_easy_cleanup(transfer_->easy);
    transfer_.reset();
}

// Needs a running transfer. With an unknown length, announced is not positive and progress stays
// as it was; 500 of 1000 bytes gives 0.5, and all 1000 give 0.99.
void WebRequest::UpdateProgress() {
    curl_off_t received = 0, announced = -1;
    curl_easy_getinfo(transfer_->easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
    curl_easy_getinfo(transfer_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // Stays below 1 until completion, which is what marks the request done.
    if (announced > 0)
        SetProgress(std::min(0.99f, static_cast<float>(received) / static_cast<float>(announced)));
}

std::size_t WebRequest::Write(char* data, std::size_t one, std::size_t count, void* self) {
    return static_cast<WebRequest*>(self)->Append(data, one * count);
}

std::size_t WebRequest::Append(const char* data, std::size_t size) {
    // A body of exactly maxBytes passes. With a limit of 100 and 90 bytes held, a chunk of 20 is
    // refused whole and the 90 stay in body_.
    if (body_.size() + size > options_.maxBytes) {
        oversize_ = true;
        return 0;  // anything short of `size` makes libcurl abort the transfer
    }
    body_.append(data, size);
    return size;
}

// Status and error text are read from the handle, so Stop comes last. The size test comes first
// because a transfer cut off by Append ends with libcurl's general write error, which would hide
// the real reason.
void WebRequest::EndTransfer(void* multi, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status_);
    if (oversize_ || code == CURLE_FILESIZE_EXCEEDED) {
        failure_ = SizeLimitText(options_.maxBytes);
    } else if (code != CURLE_OK) {
        // The buffer starts zeroed; when libcurl left no detail there, the general text for the
        // code is used.
        failure_ = transfer_->error[0] ? transfer_->error : curl_easy_strerror(code);
    } else if (status_ >= 400) {
        failure_ = "HTTP " + std::to_string(status_);
    }
    Stop(multi);
}

void WebRequest::Finish() {
    // OnReceived is skipped after an earlier failure, so a subclass never processes the body of an
    // error answer. The address is added only here: a 404 reads "GET ", the address, then ": HTTP
    // 404".
    if (failure_.empty()) failure_ = OnReceived();
    if (failure_.empty()) {
        Complete();
    } else {
        Complete("GET " + url_ + ": " + failure_);
    }
}

}  // namespace dino
