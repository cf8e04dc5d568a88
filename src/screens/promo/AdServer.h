#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/WebRequest.h"
#include "platform/render/ImageData.h"

namespace dino {

// How the promotion part talks to its service: the command-line address override, the network
// check, and the limits every download of the part runs under.
class AdServer {
  public:
    // AdView::AdUrlRoot before any button has started.
    static constexpr const char* kDefaultRoot = "https://promo.pebblehatch.example/AD/";

    // "--promo-url URL" (or "--promo-url=URL"): every edition's base becomes URL, an http or https
    // address ("/" is added when it does not end in one). Each call replaces the previous override;
    // a list without the option removes it. False, after a warning, for a missing or refused value.
    static bool ApplyOverrides(const std::vector<std::string>& args);
    static const std::optional<std::string>& urlOverride();

    // Whether the service at `base` can be reached: the device's network guess, except that a
    // service on this machine (a loopback host) always counts, since the interface check says
    // nothing about it and local runs may have no network at all.
    static bool Reachable(std::string_view base);
    static bool IsLoopback(std::string_view address);

    // The config is a few kilobytes; anything near the limit is not a config.
    static WebRequestOptions ConfigRequest();
    // Images start before other downloads ("high priority") and are bounded in bytes and time.
    static WebRequestOptions ImageRequest();
    static ImageLimits ButtonArtLimits();
    static ImageLimits BannerLimits();

    static constexpr int kHighPriority = 100;
    static constexpr std::size_t kMaxConfigBytes = 256 * 1024;
    static constexpr std::size_t kMaxImageBytes = 4 * 1024 * 1024;
};

}  // namespace dino
