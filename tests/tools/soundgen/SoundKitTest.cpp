/*
 * Checks building a kit as a whole, first with a small recipe and then with the recipes in the
 * source tree. The first test makes a chain of builds in one folder, where each step relies on the
 * files left by the one before, and counts what was rendered or removed. The others read the
 * committed recipes through RecipeReader and hold them against required_clips.txt, against the
 * decoded Ogg files and against the times at which playback begins.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "OggDecode.h"
#include "RequiredNames.h"
#include "SoundKit.h"
#include "SoundgenFixture.h"

using namespace dino::soundgen;
namespace fs = std::filesystem;

namespace {

const fs::path kSounds = fs::path(DINO_SOURCE_DIR) / "assets" / "sounds";

std::vector<fs::path> CommittedRecipes() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(kSounds)) {
        // The list of required clips lies in the same folder as a .txt file and must not be read
        // as a recipe.
        if (e.path().extension() == ".json") files.push_back(e.path());
    }
    // A directory is listed in no particular order; sorting gives the reader the same sequence on
    // each machine.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The empty braces become the end-of-stream iterator. A file that cannot be opened yields an
    // empty vector, not an error.
    return {std::istreambuf_iterator<char>(in), {}};
}

class SoundKitTest : public dino::test::SoundgenFixture {
  protected:
    // Recipe, output folder and stamp have the same paths on each call, so a later call meets what
    // the earlier one left. The tool id alone varies, standing for a changed synthesizer.
    KitReport Build(const std::string& toolId = "tool-1") {
        return SoundKit::Build(
            KitOptions{{dir_ / "kit.json"}, dir_ / "out", {}, dir_ / "stamp", AudioFormat::Ogg, 4, toolId});
    }
};

}  // namespace

TEST_F(SoundKitTest, ARebuildRendersOnlyWhatChanged) {
    // Clip a stays constant as the control, b changes in sound through its frequency, and c
    // changes just in its usedBy note or disappears. bFreq is spliced in as a bare JSON number.
    auto kit = [&](const std::string& bFreq, const std::string& cNote, bool withC) {
        std::string text = R"({"clips": {
            "a": {"length": 0.3, "layers": [{"type": "tone", "freq": 300}]},
            "b": {"length": 0.3, "layers": [{"type": "tone", "freq": )" +
                           bFreq + "}]}";
        if (withC)
            text +=
                R"(, "c": {"usedBy": [")" + cNote + R"("], "length": 0.3, "layers": [{"type": "noise"}]})";
        Write("kit.json", text + "}}");
    };
    kit("400", "first note", true);
    EXPECT_EQ(Build().rendered, 3u);
    EXPECT_TRUE(fs::exists(dir_ / "stamp"));
    const auto a = Bytes(dir_ / "out" / "a.ogg");
    const auto b = Bytes(dir_ / "out" / "b.ogg");

    EXPECT_EQ(Build().rendered, 0u) << "nothing changed";
    kit("400", "a note about where the game plays it", true);
    EXPECT_EQ(Build().rendered, 0u) << "notes do not change the sound";

    // The note on c returns to its first wording here, which must not count as a change either, so
    // b is the one clip rendered.
    kit("800", "first note", true);
    const KitReport changed = Build();
    EXPECT_EQ(changed.rendered, 1u);
    EXPECT_EQ(Bytes(dir_ / "out" / "a.ogg"), a);
    EXPECT_NE(Bytes(dir_ / "out" / "b.ogg"), b);

    // Two kinds of damage at once: a finished file is gone and a temporary one is left over. The
    // build must restore the first with identical bytes, without rendering b and c, and clear away
    // the second.
    fs::remove(dir_ / "out" / "a.ogg");
    Write("out/.a.ogg.tmp", "left by a run that was killed");
    EXPECT_EQ(Build().rendered, 1u) << "a deleted file comes back";
    EXPECT_FALSE(fs::exists(dir_ / "out" / ".a.ogg.tmp"));
    EXPECT_EQ(Bytes(dir_ / "out" / "a.ogg"), a);

    kit("800", "first note", false);
    const KitReport removed = Build();
    EXPECT_EQ(removed.removed, 1u);
    EXPECT_FALSE(fs::exists(dir_ / "out" / "c.ogg"));
    EXPECT_TRUE(fs::exists(dir_ / "out" / "a.ogg"));

    // The recipes are the same as in the build before, so the new tool id alone causes the work;
    // two clips remain because c was dropped.
    EXPECT_EQ(Build("tool-2").rendered, 2u) << "a new synthesizer renders everything again";
}

TEST_F(SoundKitTest, TheCommittedRecipesCoverEveryClipTheGameAsksFor) {
    RecipeReader reader;
    for (const auto& file : CommittedRecipes()) reader.AddFile(file);
    const std::vector<ClipRecipe> clips = reader.Clips();
    std::map<std::string, const ClipRecipe*> byName;
    // The map points into clips, so that vector must stay alive and unchanged while the map is
    // used.
    for (const auto& c : clips) byName[c.name] = &c;

    const auto required = RequiredNames::Read(kSounds / "required_clips.txt");
    ASSERT_FALSE(required.empty());
    for (const auto& r : required) {
        SCOPED_TRACE(r.name);
        // Has to stop the test here: the lookups with [] below would insert a null pointer for an
        // unknown name and then dereference it.
        ASSERT_TRUE(byName.count(r.name)) << "no recipe";
        EXPECT_FALSE(byName[r.name]->usedBy.empty()) << "say where the game asks for it";
        if (r.loop) {
            EXPECT_TRUE(byName[r.name]->loop);
        }
    }
    for (const auto& c : clips) {
        const bool listed =
            std::any_of(required.begin(), required.end(), [&](const auto& r) { return r.name == c.name; });
        // Together the two checks require exactly one of the two: a clip is either on the required
        // list or an abstract base. A recipe that nobody asks for fails the first, and a required
        // clip marked abstract fails the second.
        EXPECT_TRUE(listed || c.abstract)
            << c.name << " is neither asked for by the game nor an abstract base";
        EXPECT_FALSE(listed && c.abstract) << c.name << " is asked for but never written";
    }
}

TEST_F(SoundKitTest, TheCommittedKitBuildsAndEveryClipDecodes) {
    const fs::path out = dir_ / "Audios";
    SoundKit::Build(
        KitOptions{CommittedRecipes(), out, kSounds / "required_clips.txt", {}, AudioFormat::Ogg, 0, "t"});

    // The recipes are read again to learn the rate and length each file should have.
    RecipeReader reader;
    for (const auto& file : CommittedRecipes()) reader.AddFile(file);
    std::map<std::string, ClipRecipe> clips;
    for (auto& c : reader.Clips()) clips.emplace(c.name, std::move(c));

    for (const auto& r : RequiredNames::Read(kSounds / "required_clips.txt")) {
        SCOPED_TRACE(r.name);
        const ClipRecipe& clip = clips.at(r.name);
        const auto decoded = dino::test::DecodeOgg(Bytes(out / (r.name + ".ogg")));
        // DecodeOgg returns zero channels for data it cannot read, so a missing or damaged file
        // stops the test here.
        ASSERT_EQ(decoded.channels, 1);
        EXPECT_EQ(decoded.rate, clip.rate);
        EXPECT_EQ(decoded.samples.size(), static_cast<std::size_t>(std::llround(clip.length * clip.rate)));
        float peak = 0;
        for (float v : decoded.samples) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.05f) << "audible";
    }
}

TEST_F(SoundKitTest, ClipsThatTheGamePlaysFromPartWayInAreLongEnough) {
    // The landing thump starts 0.8 s in and the sleeping tyrannosaurus' snore 0.2 s in.
    RecipeReader reader;
    for (const auto& file : CommittedRecipes()) reader.AddFile(file);
    std::map<std::string, ClipRecipe> clips;
    for (auto& c : reader.Clips()) clips.emplace(c.name, std::move(c));
    const std::pair<const char*, double> starts[] = {{"jump_land", 0.8}, {"snoring_2_loop", 0.2}};
    for (const auto& [name, from] : starts) {
        SCOPED_TRACE(name);
        const ClipRecipe& clip = clips.at(name);
        const std::vector<float> s = ClipRenderer::Render(clip);
        float after = 0;
        // At a rate of 22050 a start of 0.8 s is sample 17640. If the clip is shorter than that
        // the loop does not run, the peak stays 0 and the check below fails, so length and
        // loudness are covered together.
        for (std::size_t i = static_cast<std::size_t>(from * clip.rate); i < s.size(); ++i) {
            after = std::max(after, std::abs(s[i]));
        }
        EXPECT_GT(after, 0.3f) << "the part the game plays must carry the sound";
    }
}
