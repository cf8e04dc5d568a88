/*
 * Checks the whole validator against a small good fixture: first that it reports nothing, then
 * that one edit at a time brings out the finding expected for it. Cases() is a table of edits, and
 * the table test builds a new ValidatorFixture for each row, applies the edit, runs the validator
 * and compares kind, name and place. Expected places hold line numbers and object indexes of the
 * fixture files, so moving a line in ProbeGate.cpp or an object in a scene means updating the
 * rows. Two more tests cover the naming rule for load templates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ValidatorFixture.h"

using namespace dino::validate;

namespace {

// The replacements made in this file hold no line break, so the line numbers expected in it stay
// valid after an edit.
constexpr const char* kCode = "src/game/ProbeGate.cpp";
constexpr const char* kMeadow = "Scenes/meadow.scene.json";

// Joins the findings one to a line, so that a failed check shows the full report and not just a
// count.
std::string Lines(const ValidationReport& r) {
    std::string s;
    for (const Finding& f : r.findings) s += "  " + f.Line() + "\n";
    return s;
}

struct Expected {
    NameKind kind;
    std::string name;
    // Compared as a whole: path and line for code, or file, object and field for a scene.
    std::string where;  // of one of the findings
};

struct Case {
    const char* title;
    // Returns false when the edit could not be made, for example when the text to replace isn't in
    // the file.
    std::function<bool(const ValidatorFixture&)> change;
    // Every finding has this kind and name; one of them is at `where`.
    Expected expected;
};

// Each case takes the good fixture and breaks one name.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"clip played by the code",
         [](auto& f) { return f.Replace(kCode, "Play(\"beep\"", "Play(\"boop\""); },
         {NameKind::AudioClip, "boop", "src/game/ProbeGate.cpp:5"}},
        {"clip in a random list",
         [](auto& f) { return f.Replace(kCode, "{\"beep\", \"beep\"}", "{\"beep\", \"bop\"}"); },
         {NameKind::AudioClip, "bop", "src/game/ProbeGate.cpp:6"}},
        {"clip file gone",
         [](auto& f) { return f.Remove("Resources/Audios/beep.wav"); },
         {NameKind::AudioClip, "beep", "src/game/ProbeGate.cpp:6"}},
        {"template created by the code",
         [](auto& f) { return f.Replace(kCode, "\"crate_load\"", "\"box_load\""); },
         {NameKind::Template, "box_load", "src/game/ProbeGate.cpp:7"}},
        {"template without its bundle",
         [](auto& f) { return f.Remove("StreamingAssets/crate_load.dinobnd"); },
         {NameKind::Bundle, "crate_load", "Prefabs/crate_load.prefab.json"}},
        {"bundle that holds another template",
         [](auto& f) {
             // copy_file without options does not overwrite, so the old bundle has to go first.
             // The file then exists under the right name but holds what was packed for meadow.
             return f.Remove("StreamingAssets/crate_load.dinobnd") &&
                    std::filesystem::copy_file(f.root() / "StreamingAssets/meadow.dinobnd",
                                               f.root() / "StreamingAssets/crate_load.dinobnd");
         },
         {NameKind::Bundle, "crate_load", "src/game/ProbeGate.cpp:7"}},
        {"state of the created template (another object has it)",
         [](auto& f) { return f.Replace(kCode, "Play(\"Open\")", "Play(\"LandWalk\")"); },
         {NameKind::AnimationState, "LandWalk", "src/game/ProbeGate.cpp:8"}},
        {"state of the script's own animator",
         [](auto& f) { return f.Replace(kCode, "Play(\"Idle\")", "Play(\"Sleep\")"); },
         {NameKind::AnimationState, "Sleep", "src/game/ProbeGate.cpp:10"}},
        {"state of the dinosaur (another object has it)",
         [](auto& f) { return f.Replace(kCode, "Play(\"LandWalk\")", "Play(\"Open\")"); },
         {NameKind::AnimationState, "Open", "src/game/ProbeGate.cpp:11"}},
        {"animation event without a receiver",
         [](auto& f) {
             // ProbeGate registers its method as Knock, so no method answers to the misspelt
             // event.
             return f.Replace("Resources/Animations/crate_open.anim.json", "\"Knock\"", "\"Knok\"");
         },
         {NameKind::EventReceiver, "Knok", "Animations/crate_open.anim.json: events[0].method"}},
        {"animation event with the wrong kind of argument",
         [](auto& f) {
             // ProbeGate::Knock takes an int. The event now carries a string, so the method is
             // found by name but its argument doesn't fit.
             return f.Replace("Resources/Animations/crate_open.anim.json", "\"int\": 2", "\"string\": \"x\"");
         },
         {NameKind::EventReceiver, "Knock", "Animations/crate_open.anim.json: events[0].method"}},
        {"scene loaded by the code",
         [](auto& f) { return f.Replace(kCode, "Load(\"meadow\"", "Load(\"medow\""); },
         {NameKind::Scene, "medow", "src/game/ProbeGate.cpp:12"}},
        {"scene named in a scene's field",
         [](auto& f) { return f.Replace("Scenes/start.scene.json", "\"meadow\"", "\"forest\""); },
         {NameKind::Scene, "forest", "Scenes/start.scene.json: objects[0] (Sign) ProbeGate._NextLevelName"}},
        {"streamed scene without its bundle",
         [](auto& f) { return f.Remove("StreamingAssets/meadow.dinobnd"); },
         {NameKind::Bundle, "meadow", "src/game/ProbeGate.cpp:12"}},
        {"scene bundle packed before the scene changed",
         [](auto& f) { return f.ReplaceUnpacked(kMeadow, "// A floor", "// One floor"); },
         {NameKind::Bundle, "meadow", "Scenes/meadow.scene.json"}},
        {"template bundle packed before the template changed",
         [](auto& f) {
             // Only a comment in the JSON changes, so every name still resolves; the finding comes
             // from the template's text no longer being what was packed.
             return f.ReplaceUnpacked("Resources/Prefabs/crate_load.prefab.json", "// A load", "// One load");
         },
         {NameKind::Bundle, "crate_load", "Prefabs/crate_load.prefab.json"}},
        {"scene that does not load",
         [](auto& f) { return f.Replace("Scenes/meadow.scene.json", "Prefabs/crate_load", "Prefabs/crate"); },
         {NameKind::DataFile, "", ""}},
        {"end point above the floor",
         [](auto& f) { return f.Replace(kMeadow, "\"position\": [-1, 0.5] }", "\"position\": [-1, 0.8] }"); },
         {NameKind::Placement, "_EndPos", "Scenes/meadow.scene.json: objects[4] (Well) ProbeProp._EndPos"}},
        {"start point with no floor below",
         [](auto& f) { return f.Replace(kMeadow, "\"position\": [1, 0.5],", "\"position\": [9, 0.5],"); },
         {NameKind::Placement, "_StartPos",
          "Scenes/meadow.scene.json: objects[4] (Well) ProbeProp._StartPos"}},
        {"start areas of two props overlap",
         [](auto& f) {
             // Stump goes from x -4 to 4.2, where its start area covers another prop's. The next
             // row uses 2.7, where the two areas are apart but by less than a unit.
             return f.Replace(kMeadow, "\"Stump\", \"position\": [-4, 0]",
                              "\"Stump\", \"position\": [4.2, 0]");
         },
         {NameKind::Placement, "start area", "Scenes/meadow.scene.json: objects[5] (Stump) ProbeProp"}},
        {"start areas of two props less than a unit apart",
         [](auto& f) {
             return f.Replace(kMeadow, "\"Stump\", \"position\": [-4, 0]",
                              "\"Stump\", \"position\": [2.7, 0]");
         },
         {NameKind::Placement, "start area", "Scenes/meadow.scene.json: objects[5] (Stump) ProbeProp"}},
        {"start area on the object the trigger field names too close",
         [](auto& f) {
             // The area is taken from the object in _Trigger here, not from _StartPos. Moving
             // Cairn from x 7.5 to 5.2 brings it too near another prop.
             return f.Replace(kMeadow, "\"Cairn\", \"position\": [7.5, 0]",
                              "\"Cairn\", \"position\": [5.2, 0]");
         },
         {NameKind::Placement, "start area", "Scenes/meadow.scene.json: objects[6] (Cairn) ProbeProp"}},
        {"end point given as a transform field above the floor",
         [](auto& f) {
             // _EndTr is a Ref<SceneObject> while _EndPos is a Ref<Transform>, so this row covers
             // the other way a prop can name its end. The point rises from y 0.5 to 0.9.
             return f.Replace(kMeadow, "\"position\": [0.8, 0.5] }", "\"position\": [0.8, 0.9] }");
         },
         {NameKind::Placement, "_EndTr", "Scenes/meadow.scene.json: objects[6] (Cairn) ProbeProp._EndTr"}},
        {"dive target once the pond is gone",
         [](auto& f) {
             // Diver's own data is untouched: the pond drops from y -2 to -8, and the end point
             // loses the pond it relied on.
             return f.Replace(kMeadow, "\"Pond\", \"position\": [-6.5, -2]",
                              "\"Pond\", \"position\": [-6.5, -8]");
         },
         {NameKind::Placement, "_EndPos", "Scenes/meadow.scene.json: objects[8] (Diver) ProbeProp._EndPos"}},
        {"hint button without a collider",
         [](auto& f) {
             // The collider is swapped for a ProbeLabel and not just cut out, which keeps the
             // component list valid JSON.
             return f.Replace(kMeadow,
                              "{ \"type\": \"CircleCollider2D\", \"radius\": 0.5, \"isTrigger\": true, "
                              "\"enabled\": false }",
                              "{ \"type\": \"ProbeLabel\" }");
         },
         {NameKind::Placement, "_Button", "Scenes/meadow.scene.json: objects[4] (Well) ProbeProp._Button"}},
        {"required field left unset",
         [](auto& f) {
             // The field is left out rather than pointed at a bad object, so the scene still loads
             // and only the required-field check reports it.
             return f.Replace(kMeadow, "{ \"type\": \"ProbeProp\", \"_EndPos\": \"#stump_end\" }",
                              "{ \"type\": \"ProbeProp\" }");
         },
         {NameKind::RequiredField, "_EndPos",
          "Scenes/meadow.scene.json: objects[5] (Stump) ProbeProp._EndPos"}},
        {"state given through a constant",
         [](auto& f) { return f.Replace(kCode, "kRest = \"Idle\"", "kRest = \"Rest\""); },
         {NameKind::AnimationState, "Rest", "src/game/ProbeGate.cpp:21"}},
        {"load object's template not named ..._load",
         [](auto& f) {
             return f.Replace(kCode, "CreateLoad(&gameObject(), \"crate_load\"",
                              "CreateLoad(&gameObject(), \"loadcrate\"");
         },
         {NameKind::Template, "loadcrate", "src/game/ProbeGate.cpp:13"}},
        {"label that no packaged font covers",
         [](auto& f) { return f.Replace("Scenes/start.scene.json", "Dino Islands", "डायनासोर"); },
         {NameKind::Font, "डायनासोर", "Scenes/start.scene.json: objects[0] (Sign) ProbeLabel.text"}},
        {"packaged font gone",
         [](auto& f) { return f.Remove("Resources/Fonts/DejaVuSans.ttf"); },
         {NameKind::Font, "DejaVuSans.ttf", "Resources/Fonts/DejaVuSans.ttf"}},
    };
    return cases;
}

}  // namespace

TEST(ValidatorFixtures, TheGoodFixtureMissesNothing) {
    ValidatorFixture f;
    ValidationReport r = f.Run();
    EXPECT_TRUE(r.ok()) << Lines(r);
    // Every kind of use was seen, so the cases below each break something that is checked.
    EXPECT_EQ(r.clipNames, 1u);
    EXPECT_EQ(r.templateNames, 1u);
    // Open, Idle and LandWalk; Idle is also played through the constant kRest and isn't counted
    // twice.
    EXPECT_EQ(r.stateNames, 3u);
    EXPECT_EQ(r.sceneNames, 1u);
    // Scene files are counted here, start and meadow, while sceneNames above counts the names
    // asked for.
    EXPECT_EQ(r.scenes, 2u);
    EXPECT_EQ(r.templates, 2u);
    // A state passed in a parameter is told, not counted as missing.
    ASSERT_EQ(r.notes.size(), 1u);
    // The argument has no literal to look up, so the note carries the argument's own text as its
    // name.
    EXPECT_EQ(r.notes[0].where, "src/game/ProbeGate.cpp:22");
    EXPECT_EQ(r.notes[0].name, "state");
}

// The name of a load object's template must end in "_load" even when the template exists.
TEST(ValidatorFixtures, ALoadObjectsTemplateNameEndsInLoad) {
    ValidatorFixture f;
    ASSERT_TRUE(f.Replace(kCode, "\"crate_load\", m_Load", "\"dino\", m_Load"));
    ValidationReport r = f.Run();
    ASSERT_EQ(r.findings.size(), 1u) << Lines(r);
    EXPECT_EQ(r.findings[0].kind, NameKind::Template);
    EXPECT_EQ(r.findings[0].name, "dino");
    EXPECT_EQ(r.findings[0].where, "src/game/ProbeGate.cpp:13");
    EXPECT_NE(r.findings[0].what.find("\"..._load\""), std::string::npos) << r.findings[0].what;
}

// Two load templates of the trampoline keep the names the game gave them before the rule; a name
// like theirs that is not one of them is still held to it.
TEST(ValidatorFixtures, OnlyTheFixedLoadNamesMayLackTheEnding) {
    struct Named {
        const char* name;
        bool allowed;
    };
    for (const Named& n : {Named{"loadtrampoline_left", true}, Named{"loadtrampoline_right", true},
                           Named{"loadtrampoline_up", false}}) {
        SCOPED_TRACE(n.name);
        ValidatorFixture f;
        // The template must exist under the new name, or it would be reported as missing. The
        // fixture packed its bundles before this copy was made, so the new template has none; the
        // loop below therefore looks for the rule's own message and not for an empty report.
        std::filesystem::copy_file(f.root() / "Resources/Prefabs/crate_load.prefab.json",
                                   f.root() / ("Resources/Prefabs/" + std::string(n.name) + ".prefab.json"));
        ASSERT_TRUE(f.Replace(kCode, "\"crate_load\", m_Load", "\"" + std::string(n.name) + "\", m_Load"));
        ValidationReport r = f.Run();
        bool ruled = false;
        for (const Finding& x : r.findings)
            ruled =
                ruled || (x.kind == NameKind::Template && x.what.find("\"..._load\"") != std::string::npos);
        // loadtrampoline_up must break the rule and the two fixed names must not, so the test
        // fails if the exception is widened to the whole "loadtrampoline_" prefix.
        EXPECT_EQ(ruled, !n.allowed) << Lines(r);
    }
}

TEST(ValidatorFixtures, EachMissingNameIsReportedWhereItIsAskedFor) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.title);
        // A new copy for each row, so that edits don't add up.
        ValidatorFixture f;
        // Ends the test when the edit found nothing to change; a row that has drifted from the
        // fixture files would otherwise run against good data.
        ASSERT_TRUE(c.change(f));
        ValidationReport r = f.Run();
        ASSERT_FALSE(r.ok());
        bool at = false;
        for (const Finding& x : r.findings) {
            // Each finding must be about the one broken name, so an edit that also upsets another
            // check fails its row.
            EXPECT_EQ(x.kind, c.expected.kind) << Lines(r);
            EXPECT_EQ(x.name, c.expected.name) << Lines(r);
            at = at || x.where == c.expected.where;
        }
        EXPECT_TRUE(at) << "no finding at " << c.expected.where << "\n" << Lines(r);
    }
}
