#pragma once
// A headless game with a promotion service of the test's own on a loopback server: the config and
// the images live in a temporary folder served under "/ad/", and --promo-url points the editions there.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "harness/HeadlessGame.h"
#include "platform/log/Log.h"
#include "support/TestWebServer.h"

namespace dino::test {

// A config item: app `id` with button art "btn<id>", banner "ban<id>" of `height` pixels and a Google
// page unless `google` is empty.
std::string Item(int id, bool randomAd = true, int height = 40, const std::string& google = "default");
// A config of those items.
std::string Config(int type, const std::vector<std::string>& items, const std::string& googleList = "[]",
                   int googleMaxNum = 0);

class PromoTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `content` under the served folder ("ad/AdConfig.json").
    void Serve(const std::string& relative, const std::string& content) const;
    // A PNG or JPEG picture of width x height under "ad/Texture/".
    void ServeImage(const std::string& name, int width, int height, bool jpeg) const;
    // The title-like test scene: a UI root, its camera and a promotion button from its template.
    void LoadButtonScene();
    // Frames with a short real pause between them, so the loopback server can answer; false when
    // `done` did not hold within `maxFrames`. The bound only stops a broken test from hanging.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000);
    // `frames` frames with the same pauses.
    void StepFrames(int frames);
    // Log lines of at least warning level containing `text`.
    int Warnings(const std::string& text) const;
    void SetOwnAppId(int id);

    std::filesystem::path folder;
    std::unique_ptr<TestWebServer> server;
    std::unique_ptr<HeadlessGame> game;
    std::vector<LogEntry> log;
    int logListener = 0;
};

}  // namespace dino::test
