/*
 * Feeds short pieces of C++ text to SourceScanner and checks what it picks out of them. The table
 * test runs ScanText on each snippet and compares the uses one by one, in order. The other tests
 * look at the receiver of a call, at state arguments that hold no fixed name, and at required
 * fields, the last two through ScanAll. The snippets are only scanned as text, so they needn't
 * compile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "validator/SourceScanner.h"

using namespace dino::validate;

namespace {

struct Seen {
    NameKind kind;
    std::string name;
    int line;
    std::string withinTemplate = "";
    // True for LoadType::StreamAsync; LoadType::Default and a plain LoadScene leave it false.
    bool streamed = false;
    // Set when the template is created under a parent or through CreateLoad, whatever its name:
    // "crate" with _Parent counts, "cloud" with a position doesn't. It comes last, so a row that
    // sets it has to spell out the two fields before it.
    bool loadObject = false;
};

struct Snippet {
    const char* title;
    const char* code;
    std::vector<Seen> expected;  // in order
};

const std::vector<Snippet>& Snippets() {
    // The snippet "what is not a name" expects an empty list: calls inside comments and strings, a
    // name built with +, a Play without arguments, SetAnimation and a variable with no known value
    // are all passed over. Adjacent literals differ from +, since C++ joins them into one string:
    // "wood-" "impact" counts as wood-impact.
    static const std::vector<Snippet> snippets = {
        {"the audio manager's calls",
         "App::MgrAudio()->Play(\"touch_blinking\", false, 1, 1);\n"
         "App::MgrAudio()->MultPlay(\"a01\", 1, 1);\n"
         "App::MgrAudio()->Stop(\"dino_walking_loop\");\n"
         "audio->Play(gameObject(), \"splash\", false, 1, 1);",
         {{NameKind::AudioClip, "touch_blinking", 1},
          {NameKind::AudioClip, "a01", 2},
          {NameKind::AudioClip, "dino_walking_loop", 3},
          {NameKind::AudioClip, "splash", 4}}},
        {"every name of a random list",
         "App::MgrAudio()->RandomPlay({\"en_1\", \"en_3\",\n \"en_4\"}, false);",
         {{NameKind::AudioClip, "en_1", 1},
          {NameKind::AudioClip, "en_3", 1},
          {NameKind::AudioClip, "en_4", 2}}},
        {"a template and the state played in its handler",
         "App::MgrPrefab()->Create(_Parent, \"playerbumptree_load\", [this](SceneObject* go) {\n"
         "    m_Load = go;\n"
         "    go->GetComponent<Animator>()->Play(\"Player_BumpTree\");\n"
         "}, PrefabFrom::Auto);\n"
         "m_TreeAni->Play(\"BumpTree\");",
         {{NameKind::Template, "playerbumptree_load", 1, "", false, true},
          {NameKind::AnimationState, "Player_BumpTree", 3, "playerbumptree_load"},
          {NameKind::AnimationState, "BumpTree", 5}}},
        {"a load object passed through a helper",
         "static constexpr const char* kLoad = \"player_jumpdown_load\";\n"
         "Interaction::CreateLoad(this, \"player_slide_load\", [](SceneObject* go) { "
         "go->GetComponent<Animator>()->Play(\"Slide\"); });",
         {{NameKind::Template, "player_jumpdown_load", 1},
          {NameKind::Template, "player_slide_load", 2, "", false, true},
          {NameKind::AnimationState, "Slide", 2, "player_slide_load"}}},
        {"a choice of two load templates through constants",
         "constexpr const char* kLeft = \"loadtrampoline_left\";\n"
         "constexpr const char* kRight = \"loadtrampoline_right\";\n"
         "Ref<SceneObject> load = co_await CreateLoad(&gameObject(),\n left ? kLeft : kRight);",
         {{NameKind::Template, "loadtrampoline_left", 4, "", false, true},
          {NameKind::Template, "loadtrampoline_right", 4, "", false, true}}},
        {"the dinosaur's animator and other animators",
         "m_PlayerControl->_PlayerAnimator->Play(\"Idle\");\n"
         "m_EyeAni.Play(\"Eye\");\n"
         "if (m_Animator->IsInState(\"Swim\")) {}",
         {{NameKind::AnimationState, "Idle", 1},
          {NameKind::AnimationState, "Eye", 2},
          {NameKind::AnimationState, "Swim", 3}}},
        {"scene loads, streamed or not",
         "App::MgrLevel()->Load(\"logo\", 0.1f, LoadType::StreamAsync);\n"
         "App::MgrLevel()->Load(\"title\", 0, LoadType::Default);\n"
         "SceneManager::current->LoadScene(\"Loading\");",
         {{NameKind::Scene, "logo", 1, "", true},
          {NameKind::Scene, "title", 2},
          {NameKind::Scene, "Loading", 3}}},
        {"what is not a name",
         "// App::MgrAudio()->Play(\"in_a_comment\");\n"
         "/* m_Animator->Play(\"in_a_block\"); */\n"
         "Log::Info(\"App::MgrAudio()->Play(\\\"in_a_string\\\")\");\n"
         "m_Animator->Play(\"DragIdle0\" + std::to_string(n));\n"
         "source->Play();\n"
         "m_Skeleton->SetAnimation(0, \"idle\", true);\n"
         "App::MgrAudio()->Play(clipName, false, 1, 1);",
         {}},
        {"states and templates given through constants of the file",
         "constexpr const char* kState = \"Player_BumpTree\";\n"
         "static const std::string_view kOther = \"Idle\";\n"
         "m_TreeAni->Play(kState);\n"
         "m_TreeAni->Play(kOther);\n"
         "int kCount = 3; std::string kMutable = \"Walk\"; m_TreeAni->Play(kMutable);",
         {{NameKind::AnimationState, "Player_BumpTree", 3}, {NameKind::AnimationState, "Idle", 4}}},
        {"load objects made under a parent",
         "CreateLoad(&gameObject(), \"loadtrampoline_left\", _Load);\n"
         "App::MgrPrefab()->Create(_Parent, \"crate\", [](SceneObject*) {});\n"
         "App::MgrPrefab()->Create(\"cloud\", pos, [](SceneObject*) {});",
         {{NameKind::Template, "loadtrampoline_left", 1, "", false, true},
          {NameKind::Template, "crate", 2, "", false, true},
          {NameKind::Template, "cloud", 3}}},
        {"states the kit's StartLoad plays, on either side of a choice; not its declaration",
         "constexpr const char* kState = \"Player_BumpTree\";\n"
         "Animator* StartLoad(SceneObject& load, std::string_view state, float speed);\n"
         "m_Ani = StartLoad(*_Load, m_Left ? \"PlayerJump_Left\" : \"PlayerJump_Right\", 1);\n"
         "StartLoad(*_Load, kState);",
         {{NameKind::AnimationState, "PlayerJump_Left", 3},
          {NameKind::AnimationState, "PlayerJump_Right", 3},
          {NameKind::AnimationState, "Player_BumpTree", 4}}},
        {"raw strings and joined literals",
         "Log::Info(R\"(m_Animator->Play(\"raw\"))\");\n"
         "App::MgrAudio()->Play(\"wood-\" \"impact\", false, 1, 1);",
         {{NameKind::AudioClip, "wood-impact", 2}}},
    };
    return snippets;
}

}  // namespace

TEST(SourceScanner, FindsTheNamesOfEachCallShape) {
    for (const Snippet& s : Snippets()) {
        SCOPED_TRACE(s.title);
        std::vector<NameUse> uses = SourceScanner::ScanText(s.code, "src/x/BumpTree.cpp");
        // A wrong count ends the test here, because the loop indexes both lists with the same i.
        // For a snippet that expects nothing, this is the whole check.
        ASSERT_EQ(uses.size(), s.expected.size());
        for (size_t i = 0; i < uses.size(); ++i) {
            EXPECT_EQ(uses[i].kind, s.expected[i].kind) << uses[i].name;
            EXPECT_EQ(uses[i].name, s.expected[i].name);
            EXPECT_EQ(uses[i].line, s.expected[i].line) << uses[i].name;
            EXPECT_EQ(uses[i].withinTemplate, s.expected[i].withinTemplate) << uses[i].name;
            EXPECT_EQ(uses[i].streamed, s.expected[i].streamed) << uses[i].name;
            EXPECT_EQ(uses[i].loadObject, s.expected[i].loadObject) << uses[i].name;
            // None of the snippets declares a class, so this name has to come from the file name
            // BumpTree.cpp.
            EXPECT_EQ(uses[i].className, "BumpTree");
            // Path and line joined by a colon, the same form in which the validator's findings
            // give a place in the code.
            EXPECT_EQ(uses[i].where(), "src/x/BumpTree.cpp:" + std::to_string(s.expected[i].line));
        }
    }
}

TEST(SourceScanner, KeepsTheReceiverOfACall) {
    // The receiver is the whole chain up to the last arrow, not just the nearest name.
    auto uses = SourceScanner::ScanText("m_PlayerControl->_PlayerAnimator->Play(\"Idle\");", "src/A.cpp");
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].receiver, "m_PlayerControl->_PlayerAnimator");
    // Template arguments and the call's empty parentheses belong to the chain too.
    uses = SourceScanner::ScanText("go->GetComponent<Animator>()->Play(\"X\");", "src/A.cpp");
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].receiver, "go->GetComponent<Animator>()");
}

TEST(SourceScanner, TellsTheStateArgumentsItCannotRead) {
    SourceScan scan = SourceScanner::ScanAll(
        "void SelectLevels::PlayDragon(const char* state) { m_DragonAni->Play(state); }\n"
        "m_Animator->Play(\"DragIdle0\" + std::to_string(n));\n"
        "m_Animator->Play(\"Idle\");",
        "src/screens/SelectLevels.cpp");
    ASSERT_EQ(scan.unresolved.size(), 2u);
    EXPECT_EQ(scan.unresolved[0].name, "state");
    EXPECT_EQ(scan.unresolved[0].where(), "src/screens/SelectLevels.cpp:1");
    // The argument's text is kept without the spaces around the +.
    EXPECT_EQ(scan.unresolved[1].name, "\"DragIdle0\"+std::to_string(n)");
    EXPECT_EQ(scan.unresolved[1].line, 2);
    ASSERT_EQ(scan.uses.size(), 1u);
}

TEST(SourceScanner, ReadsTheRequiredFieldsOfEachClass) {
    SourceScan scan = SourceScanner::ScanAll(
        "template <class T> class Required { Required<T>& operator=(T v); };\n"
        "class BumpTree : public InteractionEvent {\n"
        "  public:\n"
        "    Required<Ref<SceneObject>> _StartPos;\n"
        "    Ref<SceneObject> _Other;\n"
        "    Required<std::vector<Ref<Transform>>> _Stops = {};\n"
        "    struct Inner { Required<int> _Count{}; };\n"
        "    Required<Ref<SceneObject>> Get() const;\n"
        "};\n",
        "src/x/BumpTree.h");
    struct Want {
        const char* cls;
        const char* field;
        int line;
    };
    // Inner is nested in BumpTree, yet _Count is listed under Inner: the nearest enclosing class
    // is named, without the outer one.
    const Want want[] = {{"BumpTree", "_StartPos", 4}, {"BumpTree", "_Stops", 6}, {"Inner", "_Count", 7}};
    // Checked before the loop, so that a surplus field, such as one read from Get(), fails the
    // test and the indexes stay in range.
    ASSERT_EQ(scan.required.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(scan.required[i].className, want[i].cls);
        EXPECT_EQ(scan.required[i].field, want[i].field);
        EXPECT_EQ(scan.required[i].where(), "src/x/BumpTree.h:" + std::to_string(want[i].line));
    }
}
