/*
 * Feeds JSON text to the clip and controller parsers and checks what comes back: null plus located
 * error messages for broken input, or an object holding the settings for valid input. The broken
 * cases are tables run through one helper, which demands a refusal and hands the errors to the
 * caller for matching. The last test starts from raw bytes and goes through the registered asset
 * loaders instead. References to clips and sprites are looked up during parsing, so the fixture's
 * in-memory assets decide which paths exist.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/assets/AssetLoader.h"

using namespace dino;

namespace {

class AnimationParserTest : public AnimFixture {
  protected:
    // Controller cases point at Animations/idle so that the mistake under test isn't joined by a
    // missing clip. It has no loop flag, which the settings test relies on.
    void SetUp() override {
        Sprite("Sprites/a");
        Clip("Animations/idle", R"({"length": 1})");
    }

    // The errors of a clip or controller that must be refused.
    template <class Parse>
    std::vector<std::string> Refused(Parse parse, std::string_view json, const std::string& file) {
        // The parsers put their messages here and return null on refusal. The caller gets the list
        // even if the parse wrongly succeeds, so its own check still reports.
        std::vector<std::string> errors;
        EXPECT_FALSE(parse(json, file, errors)) << json;
        return errors;
    }
};

// One table row: the input text and the start of a message it must produce. A message may run on
// past the given text, so a row can leave out details that don't matter.
struct BrokenCase {
    const char* json;
    const char* error;  // one of the errors, after "<file>: "
};

std::string Joined(const std::vector<std::string>& errors) {
    return AnimationParser::Summary(errors);
}

TEST_F(AnimationParserTest, BrokenClipsAreRefusedNamingTheJsonPathAndWhatWasExpected) {
    // Rows hold one mistake each, and the text before the colon locates it: curves[0].keys[1][0]
    // is the time of the second key of the first curve, and (top) is the document itself. Columns
    // count from 1, so column 35 is where 1e400 starts. The first part of a property is taken as a
    // component type unless it is a built-in one, which is why position.x fails as an unknown type
    // while localScale.x is accepted.
    const BrokenCase cases[] = {
        {R"({"length": 1,})", "(top): not valid JSON"},
        {R"({"length": 1, "events": [{"time": 1e400, "method": "Land"}]})",
         "(top): not valid JSON: line 1, column 35: number overflow parsing '1e400'"},
        {R"([1, 2])", "(top): expected a clip"},
        {R"({"loop": true})", "(top): missing \"length\""},
        {R"({"length": -1})", "length: expected a duration in seconds, 0 or more"},
        {R"({"length": 1, "lenght": 2})", "lenght: unknown key of a clip"},
        {R"({"length": 1, "loop": "yes"})", "loop: expected true or false"},
        {R"({"length": 1, "curves": {}})", "curves: expected an array of curves"},
        {R"({"length": 1, "curves": [{"keys": [[0, 1]]}]})", "curves[0]: missing \"property\""},
        {R"({"length": 1, "curves": [{"property": "Nope.x", "keys": [[0, 1]]}]})",
         "curves[0].property: unknown component type \"Nope\""},
        {R"({"length": 1, "curves": [{"property": "position.x", "keys": [[0, 1]]}]})",
         "curves[0].property: unknown component type \"position\""},
        {R"({"length": 1, "curves": [{"property": "TestRenderer.colour", "keys": [[0, 1]]}]})",
         "curves[0].property: TestRenderer has no field \"colour\""},
        {R"({"length": 1, "curves": [{"property": "TestRenderer.color.q", "keys": [[0, 1]]}]})",
         "curves[0].property: a colour channel is r, g, b or a"},
        {R"({"length": 1, "curves": [{"property": "TestRenderer.weight.a", "keys": [[0, 1]]}]})",
         "curves[0].property: TestRenderer.weight is not a colour"},
        {R"({"length": 1, "curves": [{"property": "TestRenderer.offset", "keys": [[0, 1]]}]})",
         "curves[0].property: TestRenderer.offset cannot be animated"},
        {R"({"length": 1, "curves": [{"property": "active", "interpolation": "linear", "keys": [[0, true]]}]})",
         "curves[0].interpolation: an on/off or asset property only steps"},
        {R"({"length": 1, "curves": [{"property": "localScale.x", "interpolation": "cubic", "keys": [[0, 1]]}]})",
         "curves[0].interpolation: expected \"step\", \"linear\" or \"smooth\""},
        {R"({"length": 1, "curves": [{"property": "localScale.x", "keys": []}]})",
         "curves[0].keys: expected at least one key"},
        {R"({"length": 1, "curves": [{"property": "localScale.x", "keys": [[0, 1], [0, 2]]}]})",
         "curves[0].keys[1][0]: key times must increase"},
        {R"({"length": 1, "curves": [{"property": "localScale.x", "keys": [[0, 1], [1.5, 2]]}]})",
         "curves[0].keys[1][0]: expected a time in seconds within the clip's length (0..1)"},
        {R"({"length": 1, "curves": [{"property": "localScale.x", "keys": [[0, "big"]]}]})",
         "curves[0].keys[0][1]: expected a number"},
        {R"({"length": 1, "curves": [{"property": "localScale.x", "keys": [[0]]}]})",
         "curves[0].keys[0]: expected a key: [time, value]"},
        {R"({"length": 1, "curves": [{"property": "localScale.x", "keys": [[0, 1, "smoth"]]}]})",
         "curves[0].keys[0][2]: expected \"step\", \"linear\" or \"smooth\""},
        {R"({"length": 1, "curves": [{"property": "TestRenderer.sortingOrder", "keys": [[0, 1.5]]}]})",
         "curves[0].keys[0][1]: expected an integer"},
        {R"({"length": 1, "curves": [{"property": "TestRenderer.color", "keys": [[0, [1, 0]]]}]})",
         "curves[0].keys[0][1]: expected [r, g, b] or [r, g, b, a]"},
        {R"({"length": 1, "curves": [{"property": "TestRenderer.sprite", "keys": [[0, "Sprites/none"]]}]})",
         "curves[0].keys[0][1]: missing TestSprite \"Sprites/none\""},
        {R"({"length": 1, "curves": [{"path": 3, "property": "active", "keys": [[0, true]]}]})",
         "curves[0].path: expected a child path"},
        {R"({"length": 1, "events": [{"method": "Land"}]})", "events[0]: missing \"time\""},
        {R"({"length": 1, "events": [{"time": 2, "method": "Land"}]})",
         "events[0].time: expected a time in seconds within the clip's length"},
        {R"({"length": 1, "events": [{"time": 0.5, "method": ""}]})",
         "events[0].method: expected the name of a method"},
        {R"({"length": 1, "events": [{"time": 0.5, "method": "Count", "int": 1, "string": "x"}]})",
         "events[0]: an event takes at most one argument"},
        {R"({"length": 1, "events": [{"time": 0.5, "method": "Count", "int": "one"}]})",
         "events[0].int: expected an integer"},
        {R"({"length": 1, "events": [{"time": 0.5, "method": "Count", "arg": 1}]})",
         "events[0].arg: unknown key of an event"},
    };
    // Only a label for the messages; the parser gets the text directly, so no such file needs to
    // exist.
    const std::string file = "Animations/broken.anim.json";
    for (const BrokenCase& c : cases) {
        auto errors = Refused(AnimationParser::ParseClip, c.json, file);
        std::string expected = file + ": " + c.error;
        // rfind from position 0 can match only at the start, so this is a prefix test. One
        // matching message is enough, since a single mistake may also set off others.
        bool found = std::any_of(errors.begin(), errors.end(),
                                 [&](const std::string& e) { return e.rfind(expected, 0) == 0; });
        // EXPECT rather than ASSERT, so one failing row doesn't hide the rows after it.
        EXPECT_TRUE(found) << c.json << "\n  expected: " << expected << "\n  got: " << Joined(errors);
    }
}

TEST_F(AnimationParserTest, BrokenControllersAreRefusedNamingTheJsonPathAndWhatWasExpected) {
    // Misspelt state names are answered with the names that do exist, here just Idle. The two rows
    // without states differ: a missing key is reported at (top), an empty object at states. Column
    // 58 is again the first character of 1e400.
    const BrokenCase cases[] = {
        {R"({"default": "Idle"})", "(top): expected at least one state"},
        {R"({"states": {"Idle": {"clip": "Animations/idle", "speed": 1e400}}})",
         "(top): not valid JSON: line 1, column 58: number overflow parsing '1e400'"},
        {R"({"states": {}})", "states: expected at least one state"},
        {R"({"states": {"Idle": {"clip": "Animations/idle"}}, "start": "Idle"})",
         "start: unknown key of a controller"},
        {R"({"states": {"Idle": {}}})", "states.Idle: missing \"clip\""},
        {R"({"states": {"Idle": {"clip": "Animations/idel"}}})",
         "states.Idle.clip: missing AnimationClip \"Animations/idel\""},
        {R"({"states": {"Idle": {"clip": "Animations/idle", "speed": -1}}})",
         "states.Idle.speed: expected a speed factor, 0 or more"},
        {R"({"states": {"Idle": {"clip": "Animations/idle", "loop": 1}}})",
         "states.Idle.loop: expected true or false"},
        {R"({"states": {"Idle": {"clip": "Animations/idle", "next": "Lnd"}}})",
         "states.Idle.next: no state \"Lnd\" in this controller (states: Idle)"},
        {R"({"states": {"Idle": {"clip": "Animations/idle", "nxt": "Idle"}}})",
         "states.Idle.nxt: unknown key of a state"},
        {R"({"states": {"Idle": {"clip": "Animations/idle"}}, "default": "Idel"})",
         "default: no state \"Idel\" in this controller (states: Idle)"},
        {R"({"states": {"Idle": "Animations/idle"}})", "states.Idle: expected a state"},
    };
    const std::string file = "Animations/broken.controller.json";
    for (const BrokenCase& c : cases) {
        auto errors = Refused(AnimationParser::ParseController, c.json, file);
        std::string expected = file + ": " + c.error;
        bool found = std::any_of(errors.begin(), errors.end(),
                                 [&](const std::string& e) { return e.rfind(expected, 0) == 0; });
        EXPECT_TRUE(found) << c.json << "\n  expected: " << expected << "\n  got: " << Joined(errors);
    }
}

TEST_F(AnimationParserTest, ControllerStatesKeepTheirSettings) {
    // Jump is named as the default though Idle is listed first, so the key must be honoured rather
    // than the order. Idle sets nothing but its clip and so shows the fallbacks.
    auto c = Controller(R"({
        // comments are allowed
        "default": "Jump",
        "states": {
            "Idle": {"clip": "Animations/idle"},
            "Jump": {"clip": "Animations/idle", "speed": 1.5, "loop": true, "next": "Idle"}
        }
    })");
    // The checks below dereference the result, so a null must end the test here.
    ASSERT_TRUE(c);
    const AnimatorState* jump = c->defaultState();
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->name, "Jump");
    // Compares pointers: the state shares the clip the resolver handed out, not a copy.
    EXPECT_EQ(jump->clip, assets["AnimationClip:Animations/idle"]);
    EXPECT_FLOAT_EQ(jump->speed, 1.5f);
    EXPECT_TRUE(jump->loops()) << "the state's loop flag overrides the clip's";
    EXPECT_EQ(jump->next, "Idle");
    // Without a flag of its own the state follows the clip, which doesn't loop.
    EXPECT_FALSE(c->Find("Idle")->loops());
    EXPECT_EQ(c->Find("Idle")->speed, 1);
}

TEST_F(AnimationParserTest, LoadersDecodeBothFileTypesAndNameTheFileOnFailure) {
    struct Case {
        const char* type;
        const char* extension;
        const char* valid;
    };
    // The controller row also needs Animations/idle, which is looked up through the fixture's
    // resolver while decoding.
    const Case cases[] = {
        {AnimationClip::kAssetType, ".anim.json", R"({"length": 0.5, "loop": true})"},
        {AnimatorController::kAssetType, ".controller.json",
         R"({"states": {"Idle": {"clip": "Animations/idle"}}})"},
    };
    for (const Case& c : cases) {
        const AssetLoaderInfo* loader = AssetLoaders::Find(c.type);
        ASSERT_TRUE(loader) << c.type;
        // Comparing with a one-element list also rejects a loader that claims further extensions.
        EXPECT_EQ(loader->extensions, std::vector<std::string>{c.extension});

        std::string text = c.valid, error;
        auto asset = loader->decode("Animations/x", std::vector<uint8_t>(text.begin(), text.end()), error);
        EXPECT_TRUE(asset) << error;

        text = "{ broken";
        // Cleared so that the search below can only find text from this failed decode.
        error.clear();
        EXPECT_FALSE(loader->decode("Animations/x", std::vector<uint8_t>(text.begin(), text.end()), error));
        // Only the bare path was passed in, so the loader must add the extension itself:
        // Animations/x becomes Animations/x.anim.json for clips.
        EXPECT_NE(error.find(std::string("Animations/x") + c.extension), std::string::npos) << error;
    }
}

}  // namespace
