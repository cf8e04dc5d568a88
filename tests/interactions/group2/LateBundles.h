#pragma once
// Load templates served as in the bundle build, from a streaming folder of the test's own, with a
// gate that keeps every bundle fetch not yet begun waiting until the test opens it: the test decides
// which double comes late, and when. Make it before the scene loads (the bundle manager takes the
// folder's address when it wakes).
//
// The gate lets one transfer run at a time and fills that place with a request to a loopback socket
// that listens and never answers; releasing that request lets the waiting fetches begin.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/App.h"
#include "core/MgrBundle.h"
#include "core/MgrPrefab.h"
#include "platform/assets/StreamingAssets.h"
#include "platform/bundle/BundlePacker.h"
#include "platform/net/WebRequest.h"
#include "platform/net/WebRequests.h"

namespace dino::test {

class LateBundles {
  public:
    LateBundles() : before_(StreamingAssets::path()), maxRunning_(WebRequests::maxRunning()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "dino-bundles-XXXXXX").string();
        if (mkdtemp(tmpl.data())) folder_ = tmpl;
        StreamingAssets::SetPath(folder_);
    }
    ~LateBundles() {
        Open();
        if (listener_ >= 0) close(listener_);
        StreamingAssets::SetPath(before_);
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    LateBundles(const LateBundles&) = delete;
    LateBundles& operator=(const LateBundles&) = delete;

    // Packs "Prefabs/<name>" of the build's resources into the folder, as the bundle build ships it.
    void Pack(const std::string& name) const {
        ASSERT_FALSE(folder_.empty()) << "no streaming folder";
        std::string error;
        ASSERT_TRUE(BundlePacker::Write({.resources = std::filesystem::path(DINO_BINARY_DIR) / "Resources",
                                         .templatePath = "Prefabs/" + name},
                                        folder_, error))
            << error;
    }
    // Fetches the bundle of template `name` now, so its template is later handed over without a fetch
    // (it then comes even while the gate is shut). Needs the scene's managers.
    static void Fetch(const std::string& name) {
        MgrBundle* bundles = App::MgrBundle();
        ASSERT_TRUE(bundles);
        ASSERT_EQ(bundles->url(), StreamingAssets::url())
            << "the bundle manager woke before the folder was set";
        bundles->StartSequence(bundles->IE_LoadBundle(MgrPrefab::BundleNameOf(name)));
    }
    static bool Fetched(const std::string& name) {
        return App::MgrBundle() && App::MgrBundle()->Contains(MgrPrefab::BundleNameOf(name));
    }

    // From the next frame on no new fetch begins.
    void Shut() {
        if (listener_ < 0) Listen();
        ASSERT_GE(listener_, 0) << "no loopback socket";
        WebRequests::SetMaxRunning(1);
        held_ = WebRequest::Get("http://127.0.0.1:" + std::to_string(port_) + "/held", {.timeoutMs = 0});
    }
    // The waiting fetches begin on the next frame.
    void Open() {
        if (held_) held_->Release();
        held_ = nullptr;
        WebRequests::SetMaxRunning(maxRunning_);
    }
    bool shut() const { return held_ && held_->isRunning(); }

  private:
    void Listen() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) return;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(listener_, 4) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            close(listener_);
            listener_ = -1;
            return;
        }
        port_ = ntohs(address.sin_port);
    }

    std::filesystem::path folder_;
    std::filesystem::path before_;
    std::size_t maxRunning_;
    int listener_ = -1;
    int port_ = 0;
    std::shared_ptr<WebRequest> held_;
};

}  // namespace dino::test
