#pragma once
// A headless game over a small resources folder (tests/core/fixtures plus the real "App" template and
// sounds written here), the fixture scenes levela, levelb, Loading and title, and a streaming folder
// for the bundles a test packs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "harness/HeadlessGame.h"
#include "harness/LogLines.h"
#include "platform/log/Log.h"

namespace dino {

class HeadlessFadeDrawer;

namespace test {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path Write(const std::string& relative, const std::string& content) const;

  private:
    std::filesystem::path path_;
};

// A 4x4 orange PNG.
void WritePng(const std::filesystem::path& file);

// A mono 16-bit WAV of `seconds` of a quiet tone.
std::string MakeWav(double seconds, int rate = 8000);

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }
    void TearDown() override;

    // A fresh game (the previous one is shut down first). `assetSource` goes through the root's
    // overrides; the scene "levela" is active afterwards.
    void Start(const std::string& assetSource = "Resource", const std::filesystem::path& dataDir = {});

    // Packs the template bundle of "Prefabs/<name>" into the streaming folder.
    void PackTemplateBundle(const std::string& name);
    // Packs a scene bundle of a fixture scene with an extra object "Bundled", so a test can tell the
    // bundled scene from the packaged one.
    void PackSceneBundle(const std::string& scene);

    bool StepUntil(const std::function<bool()>& done, float maxSeconds = 10) {
        return game->StepUntil(done, maxSeconds);
    }
    std::string ActiveScene() const;
    static std::filesystem::path FixtureDir();

    TempFolder resources;
    TempFolder streaming;
    TempFolder scratch;
    std::shared_ptr<HeadlessFadeDrawer> fade;
    LogLines log;
    std::unique_ptr<HeadlessGame> game;
};

}  // namespace test
}  // namespace dino
