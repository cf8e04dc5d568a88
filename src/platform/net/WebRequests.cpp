/*
 * Runs queued web requests over one shared libcurl multi handle, a step at a time. Requests join
 * the waiting list through Enqueue; each Poll promotes the best of them to running, lets libcurl
 * move data, gathers the ended transfers and then calls Finish on them. The lists in the shared
 * Registry hold raw pointers, so a listed request has to go through Forget before it dies.
 */
#include "platform/net/WebRequests.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/log/Log.h"
#include "platform/net/WebRequest.h"

namespace dino {

namespace {

struct Registry {
    CURLM* multi = nullptr;
    std::vector<WebRequest*> waiting;
    std::vector<WebRequest*> running;
    std::size_t maxRunning = 6;
    std::uint64_t nextOrder = 0;
    std::optional<bool> reachability;
    bool polling = false;
};

// Never destroyed: a request held by some other static may be released during exit.
Registry& State() {
    static Registry* registry = new Registry;
    return *registry;
}

// Creates the handle on first need. After a failure the pointer stays null, so the next Poll that
// has work tries again.
CURLM* EnsureMulti() {
    Registry& r = State();
    if (!r.multi) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        r.multi = curl_multi_init();
        if (!r.multi) Log::Error("WebRequests: libcurl could not make its multi handle; no request can run");
    }
    return r.multi;
}

void Erase(std::vector<WebRequest*>& list, WebRequest* request) {
    list.erase(std::remove(list.begin(), list.end(), request), list.end());
}

}  // namespace

void WebRequests::Enqueue(WebRequest* request) {
    Registry& r = State();
    request->order_ = r.nextOrder++;
    r.waiting.push_back(request);
}

// Clears both lists without asking which one holds the request; erasing an absent pointer does
// nothing.
void WebRequests::Forget(WebRequest* request) {
    Registry& r = State();
    Erase(r.waiting, request);
    Erase(r.running, request);
    if (request->isRunning()) request->Stop(r.multi);
}

void WebRequests::StartWaiting(void* multi, Finished& finished) {
    Registry& r = State();
    while (r.running.size() < r.maxRunning && !r.waiting.empty()) {
        // The comparator ranks a request lower for a smaller priority, then for a later order_.
        // With (priority, order) of (0, 1), (5, 7) and (5, 4), the last one wins.
        auto best = std::max_element(r.waiting.begin(), r.waiting.end(), [](WebRequest* a, WebRequest* b) {
            if (a->options().priority != b->options().priority)
                return a->options().priority < b->options().priority;
            return a->order_ > b->order_;
        });
        WebRequest* request = *best;
        r.waiting.erase(best);
        if (request->Start(multi)) {
            r.running.push_back(request);
        } else {
            // A failed start takes no running slot, so the loop goes on to the next waiting
            // request, and this one is completed in the same Poll.
            finished.push_back(request->shared_from_this());
        }
    }
}

void WebRequests::CollectFinished(void* multi, Finished& finished) {
    Registry& r = State();
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        auto* request = static_cast<WebRequest*>(owner);
        // Removing the handle invalidates `message`: read the result first.
        const int code = message->data.result;
        Erase(r.running, request);
        // The shared reference is taken before EndTransfer and keeps the request alive until Poll
        // has completed it.
        finished.push_back(request->shared_from_this());
        request->EndTransfer(multi, code);
    }
}

void WebRequests::Poll() {
    Registry& r = State();
    if (r.polling || (r.waiting.empty() && r.running.empty())) return;
    CURLM* multi = EnsureMulti();
    if (!multi) return;
    // Blocks re-entry: a Poll called from a completion handler returns at once instead of changing
    // the lists under this one.
    r.polling = true;

    // Completion handlers may drop the last reference to their request, release others or start new
    // ones: collect first, complete once every list is consistent again.
    Finished finished;
    StartWaiting(multi, finished);
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    CollectFinished(multi, finished);
    for (WebRequest* request : r.running) request->UpdateProgress();

    for (auto& request : finished) {
        // An earlier handler in this loop may have released this request, so the test is made just
        // before each Finish.
        if (!request->isReleased()) request->Finish();
    }
    r.polling = false;
}

bool WebRequests::InternetReachable() {
    Registry& r = State();
    if (r.reachability) return *r.reachability;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
        const bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
        const int family = i->ifa_addr->sa_family;
        found = up && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return found;
}

void WebRequests::OverrideReachability(std::optional<bool> reachable) {
    State().reachability = reachable;
}

// Zero becomes 1, since with no slots nothing would ever start. Lowering the limit stops no
// running transfer; new starts wait until the count drops below it.
void WebRequests::SetMaxRunning(std::size_t count) {
    State().maxRunning = std::max<std::size_t>(1, count);
}
std::size_t WebRequests::maxRunning() {
    return State().maxRunning;
}
std::size_t WebRequests::runningCount() {
    return State().running.size();
}
std::size_t WebRequests::waitingCount() {
    return State().waiting.size();
}

}  // namespace dino
