/*
 * Checks that a faulty recipe or required-clips list stops SoundKit::Build with a RecipeError of
 * one line that names the file and the place, and that the output stays untouched. The tests write
 * small files through the fixture, and Complaint runs the build, checks the folder and hands back
 * the message for comparison. Two tests go further: one starts from a kit that was already built,
 * the other runs the command-line tool as a separate process and reads its output and exit status.
 */
#include <sys/wait.h>
#include <cstdio>

#include "RecipeError.h"
#include "SoundKit.h"
#include "SoundgenFixture.h"

using namespace dino::soundgen;

namespace {

class RecipeErrorTest : public dino::test::SoundgenFixture {
  protected:
    // Builds and returns the one-line complaint; the output folder must stay as it was.
    std::string Complaint(const std::vector<std::filesystem::path>& recipes,
                          std::optional<std::filesystem::path> required = {}) {
        // Taken before the build, since a failed run must leave the same listing behind whether or
        // not an earlier test step had filled the folder.
        const auto before = FilesIn(dir_ / "out");
        try {
            SoundKit::Build(
                KitOptions{recipes, dir_ / "out", required, dir_ / "stamp", AudioFormat::Ogg, 4, "t"});
        } catch (const RecipeError& e) {
            EXPECT_EQ(FilesIn(dir_ / "out"), before) << "nothing written";
            // The stamp must not appear after a failure. This holds as long as no earlier build in
            // the same test was given this stamp path, so the rebuild test below passes none to
            // its good build.
            EXPECT_FALSE(std::filesystem::exists(dir_ / "stamp"));
            return e.what();
        }
        // FAIL would not compile here because it returns without a value, and this function
        // returns a string. The empty string then makes the caller's comparison fail too.
        ADD_FAILURE() << "no error";
        return "";
    }
};

// The body of a valid clip, to be spliced in after a clip name, so that the fault under test is
// the sole thing wrong with the recipe.
const char* kGood = R"({"length": 0.2, "layers": [{"type": "tone", "freq": 440}]})";

}  // namespace

TEST_F(RecipeErrorTest, EveryMistakeIsOneLineNamingTheFileAndThePlace) {
    struct Case {
        const char* what;
        std::string text;
        // Text that is not readable JSON is placed by line and column; once it parses, the place
        // is a JSON pointer. There a "/" inside a key is written "~1", so the clip "../evil"
        // becomes /clips/..~1evil.
        std::string where;
        std::string says;
    };
    const Case cases[] = {
        {"bad JSON", R"({"clips": {"a": {"length": 1,}}})", "line 1, column 30", "bad JSON: syntax error"},
        {"empty file", "", "line 1, column 1", "bad JSON"},
        {"number past a double", "{\"clips\": {\"a\": {\n  \"length\": 1e400}}}", "line 2, column 17",
         "bad JSON: number overflow parsing '1e400'"},
        {"not an object", "[]", "/", "expected an object, found an array"},
        {"unknown generator", R"({"clips": {"a": {"length": 1, "layers": [{"type": "sparkle"}]}}})",
         "/clips/a/layers/0/type", "unknown layer type \"sparkle\""},
        {"unknown wave",
         R"({"clips": {"a": {"length": 1, "layers": [{"type": "tone", "freq": 5, "wave": "sinus"}]}}})",
         "/clips/a/layers/0/wave", "unknown wave \"sinus\""},
        {"value out of range", R"({"clips": {"a": {"length": -2, "layers": []}}})", "/clips/a/length",
         "out of range"},
        {"wrong kind of value", R"({"clips": {"a": {"length": 1, "loop": "yes", "layers": []}}})",
         "/clips/a/loop", "expected true or false, found a string"},
        {"missing layers", R"({"clips": {"a": {"length": 1}}})", "/clips/a", "missing field \"layers\""},
        {"missing pitch", R"({"clips": {"a": {"length": 1, "layers": [{"type": "tone"}]}}})",
         "/clips/a/layers/0", "exactly one of \"freq\" and \"note\""},
        {"misspelt field", R"({"clips": {"a": {"lenght": 1, "layers": []}}})", "/clips/a/lenght",
         "unknown field \"lenght\""},
        {"bad note",
         R"({"clips": {"a": {"length": 1, "tempo": 90, "layers": [{"type": "notes", "notes": "C5 H4",
            "instrument": {"type": "tone", "note": "C5"}}]}}})",
         "/clips/a/layers/0/notes", "\"H4\""},
        {"notes without tempo", R"({"clips": {"a": {"length": 1, "layers": [{"type": "notes", "notes": "C5",
            "instrument": {"type": "tone", "note": "C5"}}]}}})",
         "/clips/a/layers/0", "missing field \"tempo\""},
        {"bad syllable", R"({"clips": {"a": {"length": 1, "layers": [{"type": "voice", "syllables": "ha zq",
            "pitch": 300}]}}})",
         "/clips/a/layers/0/syllables", "\"zq\""},
        {"contour going back", R"({"clips": {"a": {"length": 1, "layers": [{"type": "tone",
            "freq": [[0.5, 200], [0.2, 300]]}]}}})",
         "/clips/a/layers/0/freq/1/0", "must not go backwards"},
        {"unknown effect", R"({"clips": {"a": {"length": 1, "layers": [{"type": "noise"}],
            "effects": [{"type": "flanger"}]}}})",
         "/clips/a/effects/0/type", "unknown effect \"flanger\""},
        {"duplicate clip", R"({"clips": {"a": )" + std::string(kGood) + R"(, "a": )" + kGood + "}}",
         "/clips/a", "appears twice"},
        {"unknown base", R"({"clips": {"b": {"base": "nope"}}})", "/clips/b/base",
         "unknown base clip \"nope\""},
        {"bases in a circle", R"({"clips": {"a": {"base": "b"}, "b": {"base": "a"}}})", "/clips/b/base",
         "go round in a circle"},
        {"unsafe name", R"({"clips": {"../evil": )" + std::string(kGood) + "}}", "/clips/..~1evil",
         "a clip name is"},
        {"a line break in a key", R"({"clips": {"a\nb": )" + std::string(kGood) + "}}", "/clips/a\\nb",
         "a clip name is"},
        {"silence", R"({"clips": {"a": )" + std::string(kGood) + R"(, "z": {"length": 1,
            "layers": [{"type": "tone", "freq": 300, "gain": 0}]}}})",
         "/clips/z", "renders as silence"},
        {"repeat without dur", R"({"clips": {"a": {"length": 1, "layers": [{"type": "noise",
            "repeat": {"every": 0.1}}]}}})",
         "/clips/a/layers/0", "needs \"dur\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = Write("recipe.json", c.text);
        const std::string message = Complaint({file});
        // Matters most for the clip name that contains a real line break: the message has to show
        // it as a backslash and an n, or it would spill onto a second line.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        // The prefix is compared as a whole, so the place must follow the file name directly and
        // be exact, while the wording after it need only contain the expected phrase.
        EXPECT_EQ(message.rfind(file.string() + ": " + c.where + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

// The complaint is placed in the file read second, where the clip turns out to be a duplicate, and
// must also mention the first so that both can be found.
TEST_F(RecipeErrorTest, AClipDefinedInTwoFilesNamesBoth) {
    const auto first = Write("first.json", R"({"clips": {"pop": )" + std::string(kGood) + "}}");
    const auto second = Write("second.json", R"({"clips": {"pop": )" + std::string(kGood) + "}}");
    const std::string message = Complaint({first, second});
    EXPECT_EQ(message.rfind(second.string() + ": /clips/pop: ", 0), 0u) << message;
    EXPECT_NE(message.find(first.string()), std::string::npos) << message;
}

// The child's name sorts before its parent's and it inherits the bad gain of -1, so it could
// easily take the blame. The message has to point at z_parent, where the value is written.
TEST_F(RecipeErrorTest, AMistakeInABaseIsReportedAtTheBase) {
    const auto file = Write("kit.json", R"({"clips": {"a_child": {"base": "z_parent", "seed": 2},
        "z_parent": {"length": 1, "layers": [{"type": "tone", "freq": 440, "gain": -1}]}}})");
    EXPECT_EQ(Complaint({file}).rfind(file.string() + ": /clips/z_parent/layers/0/gain: ", 0), 0u);
}

TEST_F(RecipeErrorTest, MissingFilesAndMissingRequiredClipsAreNamed) {
    EXPECT_EQ(Complaint({dir_ / "absent.json"}), (dir_ / "absent.json").string() + ": cannot be read");
    const auto kit = Write("kit.json", R"({"clips": {"pop": )" + std::string(kGood) + "}}");
    // A "#" starts a comment both at the start of a line and after a name. Two names have no
    // recipe here, and both must come in a single message, in the order of the list.
    const auto list = Write("required.txt", "# the game asks for\npop\nsplash  # water\nroar\n");
    EXPECT_EQ(Complaint({kit}, list), list.string() + ": no recipe for the required clips splash, roar");
    const auto twice = Write("twice.txt", "pop\npop\n");
    EXPECT_EQ(Complaint({kit}, twice), twice.string() + ": line 2: \"pop\" is listed twice");
    const auto looped = Write("looped.txt", "\n  pop loop # the game loops it\n");
    EXPECT_EQ(Complaint({kit}, looped), looped.string() +
                                            ": line 2: the game loops \"pop\" but its recipe in " +
                                            kit.string() + " is not a loop");
}

TEST_F(RecipeErrorTest, AFailedRebuildLeavesTheLastGoodKit) {
    const auto file =
        Write("kit.json", R"({"clips": {"a": )" + std::string(kGood) + R"(, "b": )" + kGood + "}}");
    SoundKit::Build(KitOptions{{file}, dir_ / "out", {}, {}, AudioFormat::Ogg, 2, "t"});
    const auto before = std::filesystem::last_write_time(dir_ / "out" / "a.ogg");
    // Clip a is now valid but different, so it needs rendering again, while b has gain 0 and fails
    // as silence. If files were replaced one by one as they were rendered, the new a could reach
    // the folder before b fails.
    Write("kit.json", R"({"clips": {"a": {"length": 0.3, "layers": [{"type": "tone", "freq": 500}]},
        "b": {"length": 1, "layers": [{"type": "tone", "freq": 500, "gain": 0}]}}})");
    // The returned message is not needed here; the call is made for the failed build and for the
    // checks Complaint does itself.
    Complaint({file});
    EXPECT_EQ(std::filesystem::last_write_time(dir_ / "out" / "a.ogg"), before)
        << "a was re-rendered, not replaced";
}

TEST_F(RecipeErrorTest, TheToolPrintsOneLineAndFails) {
    const auto file =
        Write("bad.json", R"({"clips": {"a": {"length": 1, "layers": [{"type": "tone", "freq": "high"}]}}})");
    // The "2>&1" joins the error stream to the pipe, so the exact comparison below covers both
    // streams and any extra line on either would fail it.
    const std::string command =
        std::string(DINO_SOUNDGEN_EXE) + " --out " + (dir_ / "out").string() + " " + file.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    // A longer line arrives in pieces of at most 255 characters, which the loop joins again.
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself, so the code has to be extracted from
    // it.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(output, "dino-soundgen: " + file.string() +
                          ": /clips/a/layers/0/freq: expected a number or a list of [time, value] points\n");
    // The output folder did not exist before the run, and a failed run must not even create it.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out"));
}
