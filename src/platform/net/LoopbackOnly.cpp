/*
 * Tells whether an address stays on this machine and, while the environment switch is on, aborts
 * the process for one that does not. Check asks Enabled first, so with the switch off no address
 * is parsed. IsLocal lets libcurl split the address, then compares the lowercased scheme and host.
 */
#include "platform/net/LoopbackOnly.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace dino {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// One part of `url` as libcurl reads it (so the check agrees with the transfer); empty when absent.
std::string Part(CURLU* handle, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(handle, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string out(text);
    curl_free(text);
    return out;
}

bool LoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

}  // namespace

bool LoopbackOnly::Enabled() {
    const char* value = std::getenv(kVariable);
    return value && *value && std::string_view(value) != "0";
}

bool LoopbackOnly::IsLocal(std::string_view url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
        return false;
    if (Lower(Part(handle.get(), CURLUPART_SCHEME)) == "file") return true;
    return LoopbackHost(Lower(Part(handle.get(), CURLUPART_HOST)));
}

std::string LoopbackOnly::Refusal(std::string_view url) {
    return std::string(kVariable) + " is set: a request for \"" + std::string(url) +
           "\" would leave this machine (tests use 127.0.0.1 or switch the service off)";
}

void LoopbackOnly::Check(std::string_view url) {
    if (!Enabled() || IsLocal(url)) return;
    std::fprintf(stderr, "%s\n", Refusal(url).c_str());
    // abort need not flush streams, so the line is pushed out first.
    std::fflush(stderr);
    std::abort();
}

}  // namespace dino
