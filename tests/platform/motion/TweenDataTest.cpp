/*
 * Checks that a tween written as template data behaves like one set up in code. The JSON is read
 * into a template, the template is instantiated, and the copy's tween is switched on and off by
 * its enabled flag. A second test feeds in a style that is not accepted and looks at the error
 * text.
 */
#include <memory>
#include <string>
#include <vector>

#include "MotionFixture.h"
#include "platform/motion/TweenScale.h"
#include "platform/object/World.h"
#include "platform/scene/DataFile.h"
#include "platform/scene/Instantiate.h"

using namespace dino;

namespace {

// A hint button as a template carries it: a pulse that the interaction switches on and off.
const char* kHintButton = R"({
  "name": "hint_button",
  "components": [
    { "type": "Tinted", "color": "#FFFFFF00" },
    { "type": "TweenScale", "enabled": false, "style": "PingPong", "method": "EaseInOut",
      "from": [1, 1, 1], "to": [1.2, 1.2, 1], "duration": 0.5, "delay": 0.125, "ignoreTimeScale": true }
  ] })";

using TweenDataTests = MotionTest;

}  // namespace

TEST_F(TweenDataTests, ATemplateCarriesADisabledPulseThatRunsWhenEnabled) {
    std::unique_ptr<SceneObject> tmpl;
    std::vector<std::string> errors;
    ASSERT_TRUE(DataFile::ReadTemplate(kHintButton, "hint_button.json", tmpl, errors))
        << DataFile::Summary(errors);

    SceneObject* button = Instantiate(*tmpl);
    auto* pulse = button->GetComponent<TweenScale>();
    // The fields are read through this pointer next, so the test must stop here if it is null.
    ASSERT_NE(pulse, nullptr);
    EXPECT_FALSE(pulse->enabled());
    EXPECT_EQ(pulse->style, TweenStyle::PingPong);
    EXPECT_EQ(pulse->method, TweenMethod::EaseInOut);
    EXPECT_EQ(pulse->to, (Vector3{1.2f, 1.2f, 1}));
    EXPECT_EQ(pulse->duration, 0.5f);
    EXPECT_EQ(pulse->delay, 0.125f);
    EXPECT_TRUE(pulse->ignoreTimeScale);

    engine.RunFrames(4);
    // Frames spent disabled change nothing and use up none of the delay.
    EXPECT_EQ(button->transform().localScale(), (Vector3{1, 1, 1}));
    pulse->setEnabled(true);
    engine.RunFrames(3);  // the delay, then a quarter of the way: half-way on the eased curve
    // One frame goes to the delay and two run 0.25 s of the 0.5 s, so the scale is 1 + 0.2 x 0.5.
    EXPECT_NEAR(button->transform().localScale().x, 1.1f, 1e-6f);
    pulse->setEnabled(false);
    engine.RunFrames(3);
    // Disabling leaves the scale where it was and does not put back the `from` value.
    EXPECT_NEAR(button->transform().localScale().x, 1.1f, 1e-6f);
}

TEST_F(TweenDataTests, ABadStyleNamesTheFieldAndTheFile) {
    std::unique_ptr<SceneObject> tmpl;
    std::vector<std::string> errors;
    const char* bad = R"({ "name": "b", "components": [ { "type": "TweenAlpha", "style": "Bounce" } ] })";
    EXPECT_FALSE(DataFile::ReadTemplate(bad, "bad_button.json", tmpl, errors));
    // Stops the test on an empty list, because errors[0] is read below.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("bad_button.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("style"), std::string::npos) << errors[0];
}
