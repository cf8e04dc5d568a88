// The tour's "set" step: a registered field of an object set as a scene file would set it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TourFixture.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "tour/Tour.h"

namespace dino {
namespace {

class TourSet : public TourFixture {
  protected:
    // The camera belongs to its object in the game. The pointer is kept so that a test can read
    // the component without going through a tour condition.
    void SetUp() override { camera = SceneObject::Create("Overview")->AddComponent<Camera>(); }
    Camera* camera = nullptr;
};

TEST_F(TourSet, SetsARegisteredFieldThatLaterStepsSee) {
    const auto failures = Play(R"({"steps": [
        {"set": {"field": "Camera.orthographicSize", "object": "Overview", "value": 12}},
        {"expect": {"field": "Camera.orthographicSize", "object": "Overview", "equals": 12}}]})");
    EXPECT_TRUE(failures.empty()) << Joined(failures);
    // Reads the member itself, so the value must have reached the component and not only what the
    // "expect" step reads.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12);
}

// A step that is well formed but cannot be carried out, and a part of the reason its failure must
// give.
struct BadSet {
    const char* step;
    const char* said;
};

// Takes both the camera from TourSet and a case from the list below. Each case runs as its own
// test, with a new game and a new camera.
class TourSetFails : public TourSet, public ::testing::WithParamInterface<BadSet> {};

TEST_P(TourSetFails, ANamedReason) {
    // Play also expects the text to parse, so these steps have to fail while the tour runs and not
    // when it is read.
    const auto failures = Play(std::string(R"({"steps": [)") + GetParam().step + "]}");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(GetParam().said), std::string::npos) << failures[0];
}

// One case for each stage of a set: finding the object, then the component on it, then the field
// in the component, and last turning the JSON value into the field's type.
INSTANTIATE_TEST_SUITE_P(
    Cases, TourSetFails,
    ::testing::Values(
        BadSet{R"({"set": {"field": "Camera.orthographicSize", "object": "Nowhere", "value": 1}})",
               "no active object \"Nowhere\""},
        BadSet{R"({"set": {"field": "Animator.speed", "object": "Overview", "value": 1}})",
               "Overview has no Animator"},
        BadSet{R"({"set": {"field": "Camera.size", "object": "Overview", "value": 1}})", "size"},
        BadSet{R"({"set": {"field": "Camera.orthographicSize", "object": "Overview", "value": "big"}})",
               "Overview: "}));

TEST(TourSetFile, AMalformedSetNamesTheStep) {
    // Each step spoils one part: no field, a field without the dot between component and name, no
    // object, no value. Unlike the cases above, these are refused when the text is parsed, before
    // there is a game to look in.
    for (const char* step : {R"({"set": {"object": "A", "value": 1}})",
                             R"({"set": {"field": "NoDot", "object": "A", "value": 1}})",
                             R"({"set": {"field": "Camera.orthographicSize", "value": 1}})",
                             R"({"set": {"field": "Camera.orthographicSize", "object": "A"}})"}) {
        Tour tour;
        std::string err;
        EXPECT_FALSE(Tour::Parse(std::string(R"({"steps": [)") + step + "]}", "t.json", tour, err)) << step;
        EXPECT_NE(err.find("steps[0]"), std::string::npos) << err;
        EXPECT_NE(err.find("a set needs"), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace dino
