#pragma once
// A headless game over the built resources with the real front-end scenes (splash, logo, title,
// select, Loading) and small stand-ins for the three levels: a camera, the level UI (UI root, UI
// camera, home button) and a back-key handler of the type a test asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "harness/HeadlessGame.h"

namespace dino {

class Camera;
class MgrLevel;
class SceneObject;

namespace test {

class ScreensTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Activates a scene of the build at once.
    void Open(const std::string& scene);
    // The back-key type of the stand-in levels ("EXP" unless a test says otherwise).
    void SetLevelBackType(const std::string& backType);

    // Finger down on the object's position (seen by `camera`, null: the main camera), two frames,
    // finger up, one frame.
    void Tap(SceneObject& target, const Camera* camera = nullptr);
    void Press(SceneObject& target, const Camera* camera = nullptr);
    void Release(SceneObject& target, const Camera* camera = nullptr);
    // The UI camera of the level's UI root.
    const Camera* UiCamera();

    void HoldBack(int frames);

    // Starts of a clip heard since the test began.
    int Starts(const std::string& clip) const;
    double FirstStart(const std::string& clip) const;  // -1 when it never started
    std::string ActiveScene() const;
    bool StepUntilScene(const std::string& scene, float seconds);
    MgrLevel* Level();

    std::unique_ptr<HeadlessGame> game;

  private:
    void WriteLevel(const std::string& name);
    std::filesystem::path levels_;
    std::string levelBack_ = "EXP";
};

}  // namespace test
}  // namespace dino
