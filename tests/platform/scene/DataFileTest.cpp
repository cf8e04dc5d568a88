/*
 * Runs scene and template JSON through DataFile and checks both the objects that come out and the
 * wording of the errors. Good texts go to ReadScene, ReadTemplate or Resources::Load, and the
 * tests then look at fields, links and transforms of the result. Broken scene texts mostly sit in
 * two parameter tables and pass through the Errors helper, where a refusal must leave no roots
 * behind. Other tests write trees back to text or reach fields and methods by name. Templates are
 * real files in the fixture's own folder, which must be the Resources root before a scene names
 * one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestTypes.h"
#include "platform/assets/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/object/Scene.h"
#include "platform/scene/DataFile.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"

using namespace dino;

namespace {
// The engine is a member, so it is built before SetUp and destroyed after TearDown. Objects made
// by a test, and the cache clearing at both ends, therefore have a live engine around them.
class DataFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders. Tests within one process share the name, which works because TearDown deletes
        // the folder.
        root = std::filesystem::temp_directory_path() / ("dino-datafile-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Prefabs");
        Resources::SetRoot(root);
        // Resources is reached through static calls, so its cache outlasts a single test. Without
        // clearing it, a template loaded by an earlier test could be handed out again under the
        // same path.
        Resources::ClearCache();
    }
    void TearDown() override {
        Resources::ClearCache();
        std::filesystem::remove_all(root);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read right after. It does not create folders: rel may only use the root or Prefabs.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    // Reads a text that must fail and hands back its errors for the caller to match. The checks
    // are EXPECT because a fatal ASSERT only compiles in a function returning void, so callers
    // test for an empty list before they use errors[0].
    std::vector<std::string> Errors(const std::string& text) {
        SceneData data;
        std::vector<std::string> errors;
        EXPECT_FALSE(DataFile::ReadScene(text, "bad.scene.json", data, errors));
        EXPECT_TRUE(data.roots.empty()) << "a refused file builds nothing";
        return errors;
    }
    Engine engine;
    std::filesystem::path root;
};
}  // namespace

TEST_F(DataFiles, ReadsFieldsOfEveryKindAndResolvesReferences) {
    // Object "a" refers to "b", which comes later in the file, so references can only be resolved
    // once the objects exist. "b" has both its object and its component switched off, to tell the
    // two flags apart.
    const char* text = R"({
      // comments are allowed
      "gravity": [0, -5],
      "objects": [
        { "id": "a", "name": "A", "tag": "Player", "layer": "Water", "position": [1, 2], "rotation": 90,
          "scale": [-1, 1],
          "components": [ { "type": "Walker", "_Speed": 2.5, "_Steps": 3, "_Loop": true, "_Label": "hi",
                            "_Target": [4, 5], "_Tint": "#FF000080", "_Mood": "Grumpy", "_Friend": "#b",
                            "_Anchor": "#b", "_Leader": "#b", "_Stops": ["#a", "#b"], "_Weights": [1, 2] } ] },
        { "id": "b", "name": "B", "active": false, "components": [ { "type": "Walker", "enabled": false } ] }
      ] })";
    SceneData data;
    std::vector<std::string> errors;
    ASSERT_TRUE(DataFile::ReadScene(text, "ok.scene.json", data, errors)) << DataFile::Summary(errors);
    // Fatal, because the lines below index the roots.
    ASSERT_EQ(data.roots.size(), 2u);
    EXPECT_EQ(data.gravity, (Vector2{0, -5}));
    SceneObject& a = *data.roots[0];
    SceneObject& b = *data.roots[1];
    auto* w = a.GetComponent<Walker>();
    ASSERT_TRUE(w);
    EXPECT_EQ(a.tag(), "Player");
    // The file gives the layer by name, and the object holds its number: "Water" is 4.
    EXPECT_EQ(a.layer(), 4);
    // Compared with a tolerance, since the angle need not come back from the transform as exactly
    // 90.
    EXPECT_NEAR(a.transform().localEulerAngles().z, 90, 1e-3);
    // Two numbers set x and y, and z stays 1. The negative x has to survive as it is.
    EXPECT_EQ(a.transform().localScale(), (Vector3{-1, 1, 1}));
    EXPECT_FLOAT_EQ(w->_Speed, 2.5f);
    EXPECT_EQ(w->_Steps, 3);
    EXPECT_TRUE(w->_Loop);
    EXPECT_EQ(w->_Label, "hi");
    EXPECT_EQ(w->_Target, (Vector2{4, 5}));
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(w->_Tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(w->_Mood, Mood::Grumpy);
    // The same text "#b" gives three different targets, chosen by the type of the field: the
    // object itself, its transform, or the Walker on it.
    EXPECT_EQ(w->_Friend.get(), &b);
    EXPECT_EQ(w->_Anchor.get(), &b.transform());
    EXPECT_EQ(w->_Leader.get(), b.GetComponent<Walker>());
    ASSERT_EQ(w->_Stops.size(), 2u);
    // The first stop is "#a", the object that carries this Walker, so an object may refer to
    // itself.
    EXPECT_EQ(w->_Stops[0].get(), &a);
    EXPECT_FALSE(b.activeSelf());
    EXPECT_FALSE(b.GetComponent<Walker>()->enabled());
}

// One refused text with its error, used by two suites. For BrokenFiles the text is a whole scene;
// for BrokenCopies it is a fragment put into one. The name becomes part of the test's name, so it
// must be unique in its table and made of letters, digits or underscores.
struct BadCase {
    const char* name;
    const char* text;
    const char* expect;  // a piece of the first error
};

// Joins the folder and engine of DataFiles with a table parameter; WithParamInterface adds
// GetParam without a second Test base.
class BrokenFiles : public DataFiles, public ::testing::WithParamInterface<BadCase> {};

// Only the first error is matched, so the fault a case is about has to be reported before any that
// follow from it. The file name must be in that same error.
TEST_P(BrokenFiles, AreRefusedWithFileAndPath) {
    auto errors = Errors(GetParam().text);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("bad.scene.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().expect), std::string::npos) << errors[0];
}

// Cases the JSON parser refuses are placed by line and column, the others by a path such as
// objects[0].components[0]._Speed. In hugeNumber the second line has two blanks, the eight
// characters of "_Speed" with its quotes, a colon and a blank, so 1e400 starts at column 13. In
// wrongTarget the id "x" exists, but its object has no Walker for _Leader to point to; in dangling
// the id itself is missing. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenFiles,
    ::testing::Values(
        BadCase{"badJson", "{ \"objects\": [ { \"name\": \"x\", } ] }", "line 1, column"},
        BadCase{"hugeNumber",
                "{\"objects\":[{\"components\":[{\"type\":\"Walker\",\n  \"_Speed\": 1e400}]}]}",
                "line 2, column 13: bad JSON: number overflow parsing '1e400'"},
        BadCase{"hugeInteger", "{\"objects\":[{\"position\": [1, 1e999999]}]}",
                "line 1, column 30: bad JSON: number overflow"},
        BadCase{"unknownType", R"({"objects":[{"components":[{"type":"Nope"}]}]})",
                "objects[0].components[0].type: unknown type \"Nope\""},
        BadCase{"unknownField", R"({"objects":[{"components":[{"type":"Walker","_Sped":1}]}]})",
                "objects[0].components[0]._Sped: unknown field of Walker"},
        BadCase{"wrongKind", R"({"objects":[{"components":[{"type":"Walker","_Speed":"fast"}]}]})",
                "_Speed: expected a number"},
        BadCase{"badEnum", R"({"objects":[{"components":[{"type":"Walker","_Mood":"Sleepy"}]}]})",
                "_Mood: Mood: expected one of Calm Happy Grumpy"},
        BadCase{"dangling", R"({"objects":[{"components":[{"type":"Walker","_Friend":"#ghost"}]}]})",
                "_Friend: dangling reference \"#ghost\""},
        BadCase{"wrongTarget",
                R"({"objects":[{"id":"x"},{"components":[{"type":"Walker","_Leader":"#x"}]}]})",
                "objects[1].components[0]._Leader: \"#x\" has no Walker"},
        BadCase{"missingTemplate", R"({"objects":[{"template":"Prefabs/none"}]})",
                "objects[0].template: missing template \"Prefabs/none\""},
        BadCase{"unknownKey", R"({"objects":[{"nmae":"x"}]})", "objects[0].nmae: unknown key of an object"},
        BadCase{"childPath",
                R"({"objects":[{"children":[{"components":[{"type":"Walker","_Steps":1.5}]}]}]})",
                "objects[0].children[0].components[0]._Steps: expected an integer"},
        BadCase{"duplicateId", R"({"objects":[{"id":"a"},{"id":"a"}]})", "duplicate id \"a\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Root and kid point at each other, so a copy is only right if both links are moved to the new
// pair. The ids "root" and "kid" serve the links inside the template's own file.
TEST_F(DataFiles, TemplateCopiesRemapInternalReferences) {
    Write("Prefabs/pair.prefab.json", R"({
        "id": "root", "name": "Pair",
        "components": [ { "type": "Walker", "_Friend": "#kid", "_Leader": "#kid" } ],
        "children": [ { "id": "kid", "name": "Kid", "position": [1, 0],
                        "components": [ { "type": "Walker", "_Friend": "#root", "_Speed": 7 } ] } ] })");
    // The path is given without ".prefab.json", relative to the Resources root.
    auto t = Resources::Load<Template>("Prefabs/pair");
    ASSERT_TRUE(t);
    auto* outside = SceneObject::Create("outside");
    // Set by hand on the loaded template, to give it one link that leads out of its own tree.
    // Instantiate has to tell this link from the inner ones.
    t->root().GetComponent<Walker>()->_Anchor = &outside->transform();

    SceneObject* copy = Instantiate(*t);
    ASSERT_TRUE(copy);
    // The copy gets the template's name with "(Clone)" added, while its children keep theirs,
    // which is why "Kid" is found below.
    EXPECT_EQ(copy->name(), "Pair(Clone)");
    SceneObject* kid = copy->FindChild("Kid");
    ASSERT_TRUE(kid);
    auto* w = copy->GetComponent<Walker>();
    EXPECT_EQ(w->_Friend.get(), kid) << "points into the copy, not the template";
    EXPECT_EQ(w->_Leader.get(), kid->GetComponent<Walker>());
    EXPECT_EQ(w->_Anchor.get(), &outside->transform()) << "outside references stay";
    // The link upwards from child to root is moved as well, not just the one down.
    EXPECT_EQ(kid->GetComponent<Walker>()->_Friend.get(), copy);
    EXPECT_FLOAT_EQ(kid->GetComponent<Walker>()->_Speed, 7);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(t->root().activeInHierarchy()) << "templates are never live";
}

// A scene object that names a template starts as its copy, and the scene's own keys are then laid
// over it. "overrides" is keyed by component type and then by field.
TEST_F(DataFiles, ScenePlacesTemplateCopiesWithOverrides) {
    Write("Prefabs/hint.prefab.json",
          R"({ "name": "Hint", "components": [ { "type": "Walker", "_Steps": 1 } ] })");
    const char* text = R"({"objects":[
        { "id": "h", "template": "Prefabs/hint", "name": "Hint A", "position": [3, 4],
          "overrides": { "Walker": { "_Steps": 9 } } },
        { "components": [ { "type": "Walker", "_Friend": "#h" } ] } ]})";
    SceneData data;
    std::vector<std::string> errors;
    ASSERT_TRUE(DataFile::ReadScene(text, "s.scene.json", data, errors)) << DataFile::Summary(errors);
    SceneObject& h = *data.roots[0];
    // The name given in the scene replaces the template's, and no "(Clone)" is added here.
    EXPECT_EQ(h.name(), "Hint A");
    EXPECT_EQ(h.transform().localPosition(), (Vector3{3, 4, 0}));
    // The template says 1 and the override 9, so the override has to be applied after the copy is
    // made.
    EXPECT_EQ(h.GetComponent<Walker>()->_Steps, 9);
    // The id belongs to the scene, not to the template, and stands for the root of the copy.
    EXPECT_EQ(data.roots[1]->GetComponent<Walker>()->_Friend.get(), &h);
}

// A template with objects inside: "Hint" (a Walker) and "Deep/Inner".
const char* const kKit = R"({ "name": "Kit", "components": [ { "type": "Walker", "_Steps": 1 } ],
    "children": [ { "name": "Hint", "components": [ { "type": "Walker", "_Steps": 2 } ] },
                  { "name": "Deep", "children": [ { "name": "Inner", "position": [5, 0] } ] } ] })";

// "set" changes objects inside a copy, found by their path of names such as Deep/Inner. A
// reference such as "#k/Deep/Inner" uses the same kind of path after the id of the copy. Object
// "k" links into its own copy, its child links out to "other", and the last object links into the
// copy from outside.
TEST_F(DataFiles, ScenesChangeObjectsInsideCopiesAndReferToThem) {
    Write("Prefabs/kit.prefab.json", kKit);
    const char* text = R"({"objects":[
        { "id": "other", "name": "Other" },
        { "id": "k", "template": "Prefabs/kit", "name": "Kit A",
          "components": [ { "type": "Walker", "_Friend": "#k/Deep/Inner" } ],
          "set": { "": { "Walker": { "_Steps": 7 } },
                   "Hint": { "position": [1, 2], "active": false, "Walker": { "_Steps": 5, "_Friend": "#other" } },
                   "Deep/Inner": { "scale": 2 } } },
        { "template": "Prefabs/kit", "name": "Kit B" },
        { "components": [ { "type": "Walker", "_Leader": "#k/Hint", "_Anchor": "#k/Deep/Inner", "_Friend": "#k/Hint" } ] }
      ]})";
    SceneData data;
    std::vector<std::string> errors;
    ASSERT_TRUE(DataFile::ReadScene(text, "s.scene.json", data, errors)) << DataFile::Summary(errors);
    SceneObject& a = *data.roots[1];
    SceneObject* hint = a.FindChild("Hint");
    // Transform::Find takes a path with slashes and can give null, so the object is only taken
    // from a result that is there.
    SceneObject* inner =
        a.transform().Find("Deep/Inner") ? &a.transform().Find("Deep/Inner")->gameObject() : nullptr;
    // Fatal, because both pointers are followed below.
    ASSERT_TRUE(hint && inner);
    ASSERT_EQ(a.components().size(), 3u) << "the scene's component comes after the template's";
    // GetComponent gives the first Walker, the one from the template, whose _Steps went from 1 to
    // 7. The Walker added by the scene is at index 2 and is reached by that index in the next
    // check.
    EXPECT_EQ(a.GetComponent<Walker>()->_Steps, 7);
    EXPECT_EQ(static_cast<Walker*>(a.components()[2].get())->_Friend.get(), inner);
    EXPECT_EQ(hint->transform().localPosition(), (Vector3{1, 2, 0}));
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(hint->GetComponent<Walker>()->_Steps, 5);
    EXPECT_EQ(hint->GetComponent<Walker>()->_Friend.get(), data.roots[0].get()) << "a set field refers out";
    EXPECT_EQ(inner->transform().localPosition(), (Vector3{5, 0, 0})) << "what is not set stays";
    // A single number scales x and y alike and leaves z at 1.
    EXPECT_EQ(inner->transform().localScale(), (Vector3{2, 2, 1}));
    SceneObject& b = *data.roots[2];
    // Kit B is made from the same template after Kit A was changed. Finding 1 and 2 here shows
    // that "set" wrote to the copy and not to the shared template.
    EXPECT_EQ(b.GetComponent<Walker>()->_Steps, 1) << "another copy keeps the template's values";
    EXPECT_EQ(b.FindChild("Hint")->GetComponent<Walker>()->_Steps, 2);
    auto* user = data.roots[3]->GetComponent<Walker>();
    // Again the field's type picks the target: "#k/Hint" is the Walker for _Leader and the object
    // for _Friend.
    EXPECT_EQ(user->_Leader.get(), hint->GetComponent<Walker>());
    EXPECT_EQ(user->_Anchor.get(), &inner->transform());
    EXPECT_EQ(user->_Friend.get(), hint);
}

// Separate from BrokenFiles because its cases need the kit template on disk and hold only part of
// a scene.
class BrokenCopies : public DataFiles, public ::testing::WithParamInterface<BadCase> {};

// The errors must lead to the place in the scene, objects[...], rather than to the template that
// was copied.
TEST_P(BrokenCopies, AreRefusedWithFileObjectAndPath) {
    Write("Prefabs/kit.prefab.json", kKit);
    // The opening part leaves object "k" unclosed and the tail "}]}" closes whatever is open last.
    // A case therefore either adds a key to "k", beginning with a comma, or closes "k" with "}"
    // and starts a second object, which leaves that one for the tail to close and puts its errors
    // under objects[1].
    std::string text =
        std::string(R"({"objects":[ { "id": "k", "template": "Prefabs/kit", "name": "Kit A" )") +
        GetParam().text + "}]}";
    auto errors = Errors(text);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("bad.scene.json: objects["), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().expect), std::string::npos) << errors[0];
}

// The messages name the copy as the scene does, "Kit A", not "Kit" as in the template.
// innerReference and copyId differ in which half fails: in "#k/Hnit" the id is known and the path
// is not, in "#j/Hint" the id is already unknown. In innerTarget both halves resolve, but "Deep"
// has no Walker.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenCopies,
    ::testing::Values(
        BadCase{"innerPath", R"(, "set": { "Deep/Outer": { "scale": 2 } })",
                "objects[0].set.Deep/Outer: the copy \"Kit A\" of Prefabs/kit has no object \"Deep/Outer\""},
        BadCase{"innerComponent", R"(, "set": { "Deep/Inner": { "Walker": { "_Steps": 2 } } })",
                "objects[0].set.Deep/Inner.Walker: \"Inner\" has no Walker"},
        BadCase{"innerField", R"(, "set": { "Hint": { "Walker": { "_Stpes": 2 } } })",
                "objects[0].set.Hint.Walker._Stpes: unknown field of Walker"},
        BadCase{"innerValue", R"(, "set": { "Hint": { "position": "up" } })",
                "objects[0].set.Hint.position: "},
        BadCase{"notAnEntry", R"(, "set": { "Hint": 3 })", "objects[0].set.Hint: expected {"},
        BadCase{"innerReference", R"(}, { "components": [ { "type": "Walker", "_Friend": "#k/Hnit" } ])",
                "objects[1].components[0]._Friend: dangling reference \"#k/Hnit\" (\"Kit A\" has no object "
                "\"Hnit\")"},
        BadCase{"innerTarget", R"(}, { "components": [ { "type": "Walker", "_Leader": "#k/Deep" } ])",
                "objects[1].components[0]._Leader: \"#k/Deep\" has no Walker"},
        BadCase{"copyId", R"(}, { "components": [ { "type": "Walker", "_Friend": "#j/Hint" } ])",
                "dangling reference \"#j/Hint\" (no object with the id \"j\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A template whose text nlohmann refuses with something other than a syntax error (a number past a
// double's range) is refused like any bad file, read alone or through a scene that copies it.
TEST_F(DataFiles, TemplatesWithANumberTooLargeAreRefusedWithFileAndPlace) {
    const char* text =
        "{ \"name\": \"Rock\",\n  \"components\": [ { \"type\": \"Walker\", \"_Speed\": 1e400 } ] }";
    // Columns count from 1 within the line: the text before the number on the second line is 48
    // characters long, so 1e400 starts at column 49.
    const char* where = "line 2, column 49: bad JSON: number overflow parsing '1e400'";
    std::unique_ptr<SceneObject> out;
    std::vector<std::string> errors;
    EXPECT_FALSE(DataFile::ReadTemplate(text, "Prefabs/rock.prefab.json", out, errors));
    // A refused template leaves the output pointer null, as a refused scene leaves its roots
    // empty.
    EXPECT_FALSE(out);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(std::string("Prefabs/rock.prefab.json: ") + where), std::string::npos)
        << errors[0];

    // The same text, now reached through a scene. The template's file and place must be passed on
    // into the scene's errors, or the reader would only learn which object failed.
    Write("Prefabs/rock.prefab.json", text);
    auto copied = DataFile::Summary(Errors(R"({"objects":[ { "template": "Prefabs/rock" } ]})"));
    // Looked for in the joined summary and without the folder, so neither the order of the errors
    // nor the form of the path matters.
    EXPECT_NE(copied.find("rock.prefab.json"), std::string::npos) << copied;
    EXPECT_NE(copied.find(where), std::string::npos) << copied;
}

// Builds a tree in code, writes it and reads it back. The expected values differ from the
// defaults, so a field that is dropped on the way shows up.
TEST_F(DataFiles, WrittenTreeReadsBackTheSame) {
    auto root = std::make_unique<SceneObject>("Root");
    // The tree takes over the component and gives back a plain pointer, which is valid as long as
    // root is. The cast is needed because the pointer returned has a more general type.
    auto* w = static_cast<Walker*>(root->AttachDetached(std::make_unique<Walker>()));
    auto* kid = root->AddChildDetached(std::make_unique<SceneObject>("Kid"));
    kid->transform().setLocalPosition({1, 2, 0});
    // No id is given to the kid here, so the written text has to carry this link in a form that
    // ReadTemplate can resolve by itself.
    w->_Friend = kid;
    w->_Mood = Mood::Happy;
    w->_Weights = {0.5f, 2};
    std::string text = DataFile::WriteTree(*root);
    std::unique_ptr<SceneObject> back;
    std::vector<std::string> errors;
    ASSERT_TRUE(DataFile::ReadTemplate(text, "w.prefab.json", back, errors))
        << DataFile::Summary(errors) << text;
    auto* bw = back->GetComponent<Walker>();
    EXPECT_EQ(bw->_Friend.get(), back->FindChild("Kid"));
    EXPECT_EQ(bw->_Mood, Mood::Happy);
    // 0.5 and 2 are exact in binary, so the lists can be compared without a tolerance.
    EXPECT_EQ(bw->_Weights, (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(back->FindChild("Kid")->transform().localPosition(), (Vector3{1, 2, 0}));
}

// A field wrapped in Required takes the same JSON as the bare type. The wrapper adds only the
// knowledge of whether it was set, which UnsetRequiredFields reports.
TEST_F(DataFiles, RequiredFieldsReadAndWriteLikePlainOnes) {
    const char* text = R"({"objects":[
        { "id": "post", "name": "Post" },
        { "components": [ { "type": "Guard", "_Post": "#post", "_Call": "halt" } ] },
        { "name": "Lazy", "components": [ { "type": "Guard" } ] } ]})";
    SceneData data;
    std::vector<std::string> errors;
    ASSERT_TRUE(DataFile::ReadScene(text, "g.scene.json", data, errors)) << DataFile::Summary(errors);
    auto* g = data.roots[1]->GetComponent<Guard>();
    EXPECT_EQ(g->_Post.get(), data.roots[0].get());
    EXPECT_EQ(g->_Call, "halt");
    // Both fields were in the file, so the list of missing names is empty.
    EXPECT_EQ(UnsetRequiredFields(*g), std::vector<std::string>{});
    // Leaving them out is not a file error: the script says so when it starts.
    EXPECT_EQ(UnsetRequiredFields(*data.roots[2]->GetComponent<Guard>()),
              (std::vector<std::string>{"_Post", "_Call"}));

    auto root = std::make_unique<SceneObject>("Root");
    auto* w = static_cast<Guard*>(root->AttachDetached(std::make_unique<Guard>()));
    // Links to a child of the same tree, so the reference can be resolved when the text is read
    // back alone.
    w->_Post = root->AddChildDetached(std::make_unique<SceneObject>("Kid"));
    w->_Call = "who goes";
    std::string written = DataFile::WriteTree(*root);
    std::unique_ptr<SceneObject> back;
    ASSERT_TRUE(DataFile::ReadTemplate(written, "g.prefab.json", back, errors)) << DataFile::Summary(errors);
    auto* bg = back->GetComponent<Guard>();
    EXPECT_EQ(bg->_Post.get(), back->FindChild("Kid"));
    EXPECT_EQ(bg->_Call, "who goes");
}

TEST_F(DataFiles, FieldsAndMethodsByName) {
    auto* o = SceneObject::Create("o");
    auto* w = o->AddComponent<Walker>();
    std::string err;
    // The value is JSON text, not a bare string: 4.5 stands as it is, while a string carries its
    // own quotes, as in the refused "fast" below.
    ASSERT_TRUE(SetFieldJson(*w, "_Speed", "4.5", &err)) << err;
    EXPECT_FLOAT_EQ(w->_Speed, 4.5f);
    std::string out;
    ASSERT_TRUE(GetFieldJson(*w, "_Mood", out));
    // An enum comes out as its quoted name, the same form a scene file uses.
    EXPECT_EQ(out, "\"Calm\"");
    EXPECT_FALSE(SetFieldJson(*w, "_Speed", "\"fast\"", &err));
    EXPECT_NE(err.find("expected a number"), std::string::npos);
    EXPECT_FALSE(GetFieldJson(*w, "_Nope", out, &err));

    // The result matches the one Walker on the object, and its counter shows that Jump ran once.
    EXPECT_EQ(SendMessage(*o, "Jump"), 1);
    EXPECT_EQ(w->calls, 1);
    MethodArg arg{MethodArg::Kind::Int, 7};
    EXPECT_TRUE(CallMethod(*w, "JumpBy", arg));
    EXPECT_EQ(w->lastArg, 7);
    // An unknown method name is answered with false.
    EXPECT_FALSE(CallMethod(*w, "Fly"));
}
