/*
 * Runs the built validator program as a child process and checks its exit status and printed text.
 * TinyBuild lays out a small game folder whose one source file asks for a clip by name, Args()
 * turns that folder into command-line options, and Validate() runs the program with them. The
 * TinyBuild object must outlive the Validate() call, since its destructor deletes the folder.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ValidatorFixture.h"

namespace fs = std::filesystem;
using dino::validate::ValidatorFixture;

namespace {

struct Outcome {
    // Stays -1 when popen fails and is set to -1 when a signal ends the program, so neither can
    // pass for an expected 0, 1 or 2.
    int status = -1;
    std::string out;
};

Outcome Validate(const std::string& args) {
    Outcome r;
    // popen reads only standard output, so standard error is joined to it here.
    std::string cmd = std::string(DINO_VALIDATE_EXE) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.out += buf;
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// A build of one empty scene, one clip and one source file, with only engine types in it: the
// program links the engine and the game, not the tests' own types.
class TinyBuild {
  public:
    explicit TinyBuild(const std::string& clipAsked) {
        // The process id keeps test programs that run side by side apart; tests within one process
        // use the same folder in turn.
        root_ = fs::temp_directory_path() / ("dino-validate-cli-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Resources/Audios");
        fs::create_directories(root_ / "Resources/Fonts");
        fs::create_directories(root_ / "Scenes");
        fs::create_directories(root_ / "src/game");
        fs::create_directories(root_ / "StreamingAssets");
        Put("Resources/Audios/beep.wav", ValidatorFixture::SilentWav(100));
        for (auto& font : fs::directory_iterator(fs::path(DINO_BINARY_DIR) / "Resources/Fonts"))
            fs::create_symlink(font.path(), root_ / "Resources/Fonts" / font.path().filename());
        Put("Scenes/scenes.json", R"({"scenes": ["only"]})");
        Put("Scenes/only.scene.json", R"({"objects": []})");
        Put("src/game/Beeper.cpp",
            "void Beeper::Start() {\n    App::MgrAudio()->Play(\"" + clipAsked + "\", false, 1, 1);\n}\n");
    }
    ~TinyBuild() { fs::remove_all(root_); }
    std::string Args() const {
        return "--resources " + (root_ / "Resources").string() + " --sources " + (root_ / "src").string();
    }

  private:
    void Put(const std::string& file, const std::string& text) {
        std::ofstream(root_ / file, std::ios::binary) << text;
    }
    fs::path root_;
};

}  // namespace

TEST(ValidateCommandLine, ExitsCleanWhenNothingIsMissing) {
    TinyBuild b("beep");
    Outcome r = Validate(b.Args());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("code asks for 1 clips"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(": 0 missing"), std::string::npos) << r.out;
}

TEST(ValidateCommandLine, NamesEachMissingNameAndFails) {
    TinyBuild b("boop");
    Outcome r = Validate(b.Args());
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(
        r.out.find(
            "src/game/Beeper.cpp:2: audio clip \"boop\": no Audios/boop.ogg or .wav in the resources\n"),
        std::string::npos)
        << r.out;
}

// Status 2 is kept apart from 1, which reports missing names. The three runs lack --resources,
// lack an option's value, and use an unknown option.
TEST(ValidateCommandLine, RefusesABadCommandLine) {
    EXPECT_EQ(Validate("--sources src").status, 2);
    EXPECT_EQ(Validate("--resources").status, 2);
    EXPECT_EQ(Validate("--frobnicate x").status, 2);
}
