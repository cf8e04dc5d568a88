/*
 * Reads the command-line address override, decides whether a service counts as reachable, and
 * hands out the limits for the config and image downloads. The override is one process-wide value
 * that ApplyOverrides clears and refills and urlOverride exposes by reference. An address reaches
 * it only through TakeUrl, which checks and normalises it first.
 */
#include "screens/promo/AdServer.h"

#include <algorithm>
#include <cctype>

#include "core/App.h"
#include "platform/device/AddressPolicy.h"
#include "platform/log/Log.h"
#include "platform/net/WebRequests.h"

namespace dino {

namespace {

constexpr std::string_view kOption = "--promo-url";

// A static inside a function is built on its first use, so it is ready even for a caller that runs
// during static initialisation.
std::optional<std::string>& Override() {
    static std::optional<std::string> url;
    return url;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The host of an address, lower case, without brackets or port: "http://[::1]:80/x" gives "::1".
std::string HostOf(std::string_view address) {
    const size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = address.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    if (rest.starts_with('[')) return Lower(rest.substr(1, rest.find(']') - 1));
    return Lower(rest.substr(0, rest.find(':')));
}

// Stores an accepted address with its closing "/"; a refused one leaves the stored override as it
// was. A failed check yields an empty scheme, so a single test turns away both cases.
bool TakeUrl(std::string_view value) {
    const AddressCheck check = CheckAddress(value);
    const std::string scheme = check.allowed ? Lower(check.address.substr(0, check.address.find(':'))) : "";
    if (scheme != "http" && scheme != "https") {
        Log::Warning(std::string(kOption) + ": " + PrintableAddress(value) +
                     " is not an http or https address" + (check.allowed ? "" : " (" + check.reason + ")") +
                     "; the editions' promotion servers stay");
        return false;
    }
    std::string url = check.address;
    if (!url.ends_with('/')) url += '/';
    Override() = url;
    return true;
}

}  // namespace

bool AdServer::ApplyOverrides(const std::vector<std::string>& args) {
    Override().reset();
    bool ok = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == kOption) {
            if (i + 1 < args.size()) {
                // The increment consumes the value, so it is not read as an option itself. TakeUrl
                // stands before "&& ok" so that it still runs after an earlier failure; of several
                // good values the last one wins.
                ok = TakeUrl(args[++i]) && ok;
            } else {
                Log::Warning(std::string(kOption) + ": a value is missing");
                ok = false;
            }
        } else if (a.starts_with(kOption) && a.size() > kOption.size() && a[kOption.size()] == '=') {
            ok = TakeUrl(std::string_view(a).substr(kOption.size() + 1)) && ok;
        }
    }
    return ok;
}

const std::optional<std::string>& AdServer::urlOverride() {
    return Override();
}

bool AdServer::IsLoopback(std::string_view address) {
    const std::string host = HostOf(address);
    return host == "localhost" || host == "::1" || host.starts_with("127.");
}

bool AdServer::Reachable(std::string_view base) {
    return IsLoopback(base) || WebRequests::InternetReachable();
}

WebRequestOptions AdServer::ConfigRequest() {
    return {.priority = 0, .connectTimeoutMs = 10'000, .timeoutMs = 20'000, .maxBytes = kMaxConfigBytes};
}

WebRequestOptions AdServer::ImageRequest() {
    return {.priority = kHighPriority,
            .connectTimeoutMs = 10'000,
            .timeoutMs = 30'000,
            .maxBytes = kMaxImageBytes};
}

ImageLimits AdServer::ButtonArtLimits() {
    return {.maxWidth = 1024, .maxHeight = 1024, .maxPixels = 1024LL * 1024LL};
}

// The pixel limit binds before both sides reach their maximum: a banner 2048 wide may be 2048
// high, and one 1024 wide may use the full 4096.
ImageLimits AdServer::BannerLimits() {
    // Banners span the 1024-unit layout at most; their height is the config's business.
    return {.maxWidth = 2048, .maxHeight = 4096, .maxPixels = 2048LL * 2048LL};
}

// The --promo-url option and its kind: the app reads them through this hook.
namespace {
const bool kPromoOptions = (App::AddOverrideReader(&AdServer::ApplyOverrides), true);
}

}  // namespace dino
