/*
 * Checks the sound itself: recipe text is turned into a ClipRecipe by the fixture helpers,
 * rendered to float samples by ClipRenderer::Render, and then measured for where it is audible,
 * its pitch, its loop seam and its repeatability. Some tests pass the samples on through
 * AudioEncoder and, for Ogg, back through DecodeOgg, to show that encoding keeps length and shape.
 * One test builds whole kits with different job counts and compares the files, and the last checks
 * the envelope curve by itself.
 */
#include <algorithm>
#include <cmath>

#include "AudioEncoder.h"
#include "EnvelopeShape.h"
#include "OggDecode.h"
#include "SoundKit.h"
#include "SoundgenFixture.h"

using namespace dino::soundgen;
using dino::test::DecodeOgg;
using dino::test::OneClip;
using dino::test::OnlyClip;

namespace {

class RenderTest : public dino::test::SoundgenFixture {};

// Seconds at which the sound first and last rises above a whisper.
std::pair<double, double> Active(const std::vector<float>& s, int rate) {
    // One thousandth of full scale, or -60 dB.
    const float floor = 1e-3f;
    const auto first = std::find_if(s.begin(), s.end(), [&](float v) { return std::abs(v) > floor; });
    const auto last = std::find_if(s.rbegin(), s.rend(), [&](float v) { return std::abs(v) > floor; });
    // The reverse iterator makes the end exclusive: it is the index just past the last loud
    // sample. If nothing is loud, the first value is the full length and the second 0, so a silent
    // clip cannot match a sane pair of times.
    return {static_cast<double>(first - s.begin()) / rate, static_cast<double>(s.rend() - last) / rate};
}

// A plain wave changes sign twice per cycle, hence the division by two: one second of 440 Hz has
// about 880 changes. A sample of exactly 0 counts as positive, so a touch of zero is not counted
// twice. The measure suits a single steady tone, not a mix or noise.
double ZeroCrossingsPerSecond(const std::vector<float>& s, int rate) {
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings / (2.0 * static_cast<double>(s.size()) / rate);
}

}  // namespace

TEST_F(RenderTest, EachGeneratorSoundsExactlyWhereItsLayerSaysInAClipOfTheAskedLength) {
    struct Case {
        const char* what;
        const char* clip;
        double length;
        int rate;
        // Includes the release where there is one, and ends at the clip's end if the layer would
        // run past it.
        double from, to;  // where the layer should be heard, seconds
    };
    // At tempo 120 a beat lasts 0.5 s, so the rest of two beats ends at 1.0 and two notes of one
    // beat each end at 2.0. The repeated tone starts at 0.2, 0.4 and 0.6 and lasts 0.05, so the
    // last ends at 0.65. The noise ends at 0.1 + 0.3 + 0.2 = 0.6 because its release follows its
    // duration.
    const Case cases[] = {
        {"tone", R"({"length": 1.5, "layers": [{"type": "tone", "freq": 300, "start": 0.25, "dur": 0.5,
            "env": {"attack": 0.001, "release": 0}}]})",
         1.5, 22050, 0.25, 0.75},
        {"noise with release", R"({"length": 1, "rate": 44100, "layers": [{"type": "noise", "color": "pink",
            "start": 0.1, "dur": 0.3, "env": {"attack": 0.001, "release": 0.2}}]})",
         1.0, 44100, 0.1, 0.6},
        {"voice", R"({"length": 2, "layers": [{"type": "voice", "syllables": "ha hi ho", "pitch": 400,
            "start": 0.5, "dur": 1.0, "gap": 0}]})",
         2.0, 22050, 0.5, 1.5},
        {"notes",
         R"({"length": 3, "tempo": 120, "layers": [{"type": "notes", "notes": "r:2 C5:1 E5", "gate": 1,
            "instrument": {"type": "tone", "note": "C5", "env": {"attack": 0.001, "release": 0}}}]})",
         3.0, 22050, 1.0, 2.0},
        {"repeat", R"({"length": 1, "rate": 16000, "layers": [{"type": "tone", "freq": 500, "dur": 0.05,
            "start": 0.2, "repeat": {"every": 0.2, "count": 3}, "env": {"attack": 0.001, "release": 0}}]})",
         1.0, 16000, 0.2, 0.65},
        {"cut at the end", R"({"length": 0.5, "layers": [{"type": "tone", "freq": 200,
            "start": 0.3, "dur": 2}]})",
         0.5, 22050, 0.3, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClipRecipe clip = OnlyClip(OneClip(c.clip));
        const std::vector<float> s = ClipRenderer::Render(clip);
        // The sample count must be exact, not just close: 1.5 s at 22050 is 33075 samples.
        EXPECT_EQ(s.size(), static_cast<std::size_t>(std::llround(c.length * c.rate)));
        const auto [from, to] = Active(s, c.rate);
        // The slack of 20 ms leaves room for attacks and releases, which cross the audibility
        // threshold a little inside the layer's nominal times.
        EXPECT_NEAR(from, c.from, 0.02);
        EXPECT_NEAR(to, c.to, 0.02);
    }
}

TEST_F(RenderTest, PitchesComeOutAtTheirFrequencies) {
    struct Case {
        const char* what;
        const char* clip;
        double hz;
    };
    // Expected values follow equal temperament from A4 = 440: twelve semitones up doubles it, C#5
    // is four up, E5 seven up and Bb3 eleven down, 440 * 2^(-11/12) = 233.08. In the instrument
    // row the played E5 must win over the A4 written in the instrument.
    const Case cases[] = {
        {"a note name", R"({"length": 1, "layers": [{"type": "tone", "note": "A4"}]})", 440},
        {"a frequency", R"({"length": 1, "layers": [{"type": "tone", "freq": 1000, "wave": "triangle"}]})",
         1000},
        {"a transposed clip", R"({"length": 1, "transpose": 12, "layers": [{"type": "tone", "note": "A4"}]})",
         880},
        {"a sharp", R"({"length": 1, "layers": [{"type": "tone", "note": "C#5"}]})", 554.37},
        {"a note played on an instrument", R"({"length": 1, "tempo": 60, "layers": [{"type": "notes",
            "notes": "E5", "gate": 1, "instrument": {"type": "tone", "note": "A4"}}]})",
         659.26},
        {"an octave below by flat",
         R"({"length": 1, "layers": [{"type": "tone", "note": "Bb3", "wave": "sine"}]})", 233.08},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClipRecipe clip = OnlyClip(OneClip(c.clip));
        // Crossings are whole numbers, so over one second a miscount of one shifts the result by
        // 0.5 Hz. One percent of the lowest pitch is 2.3 Hz, which absorbs that, yet is well below
        // the 6 percent of a semitone.
        EXPECT_NEAR(ZeroCrossingsPerSecond(ClipRenderer::Render(clip), clip.rate), c.hz, c.hz * 0.01);
    }
}

TEST_F(RenderTest, LoopEndsJoinWithoutAStep) {
    const char* loops[] = {
        // A sweeping tone: its phase at the end is nowhere near its phase at the start, and with no
        // attack or release to soften it the seam is all the loop's own doing.
        R"({"length": 1.37, "loop": true, "layers": [{"type": "tone", "freq": [[0, 97], [1, 211]],
            "env": {"attack": 0, "release": 0}}]})",
        R"({"length": 2, "loop": true, "layers": [{"type": "noise", "color": "brown", "lowpass": 800}],
            "effects": [{"type": "highpass", "cutoff": 60, "order": 2}]})",
        // Notes and bumps that ring over the end of the loop.
        R"({"tempo": 100, "beats": 4, "loop": true, "layers": [{"type": "notes", "notes": "C5 E5 G5 B5",
            "instrument": {"type": "tone", "note": "C5", "wave": "square", "env": {"decay": 0.2, "sustain": 0.3,
            "release": 1.5}}}], "effects": [{"type": "echo", "delay": 0.3, "feedback": 0.6, "mix": 0.5}]})",
        R"({"length": 3.1, "loop": true, "layers": [{"type": "tone", "freq": 900, "dur": 0.4,
            "repeat": {"scatter": true, "count": 40, "pitch": 7}, "env": {"release": 0.3}},
            {"type": "voice", "syllables": "la la", "pitch": 300, "start": 2.5, "dur": 1.2}],
            "effects": [{"type": "reverb", "size": 0.9, "mix": 0.6}, {"type": "saturate", "amount": 3}]})",
    };
    for (const char* text : loops) {
        SCOPED_TRACE(text);
        const ClipRecipe clip = OnlyClip(OneClip(text));
        const std::vector<float> s = ClipRenderer::Render(clip);
        // The loop below reads 200 samples from each end; with more than 400 the two stretches
        // cannot overlap or run out of range.
        ASSERT_GT(s.size(), 400u);
        float local = 0.0f;  // the biggest step near the seam, on either side of it
        for (std::size_t i = 0; i + 1 < 200; ++i) {
            local = std::max(local, std::abs(s[i + 1] - s[i]));
            local = std::max(local, std::abs(s[s.size() - 1 - i] - s[s.size() - 2 - i]));
        }
        // The jump from the last sample back to the first is what a listener hears when the clip
        // repeats. It is judged against the steepest step nearby, because a loud or noisy clip has
        // large steps of its own, and the tiny constant covers nearly flat stretches.
        EXPECT_LE(std::abs(s.front() - s.back()), 1.5f * local + 1e-4f);
        // Without this a silent render would pass, since its seam has no step at all.
        EXPECT_GT(local, 0.0f);
    }
}

TEST_F(RenderTest, TheSeamSurvivesOggEncoding) {
    const ClipRecipe clip = OnlyClip(OneClip(
        R"({"length": 2, "loop": true, "layers": [{"type": "tone", "wave": "triangle", "freq": [[0, 150], [1, 190]]}]})"));
    const std::vector<float> pcm = ClipRenderer::Render(clip);
    const auto decoded = DecodeOgg(AudioEncoder::OggVorbis(pcm, clip.rate));
    // Equal length keeps the decoded ends lined up with the loop's ends; padding or lost samples
    // would move the seam. Stopping here also prevents front and back from being used on an empty
    // result.
    ASSERT_EQ(decoded.samples.size(), pcm.size());
    const auto& s = decoded.samples;
    float local = 0.0f;
    for (std::size_t i = 0; i + 1 < 200; ++i) {
        local =
            std::max({local, std::abs(s[i + 1] - s[i]), std::abs(s[s.size() - 1 - i] - s[s.size() - 2 - i])});
    }
    // Looser than the limit for raw samples, because lossy coding adds small errors on both sides
    // of the seam.
    EXPECT_LE(std::abs(s.front() - s.back()), 2.0f * local);
}

TEST_F(RenderTest, TheSameRecipeAlwaysGivesTheSameBytesAndTheSeedMatters) {
    const std::string clip =
        R"({"length": 1.2, "layers": [{"type": "noise", "lowpass": [[0, 300], [1, 5000]]},
        {"type": "voice", "syllables": "ba bi bu", "pitch": [[0, 350], [1, 500]], "jitter": 2}],
        "effects": [{"type": "reverb", "mix": 0.3}]})";
    const ClipRecipe a = OnlyClip(OneClip(clip));
    const auto bytes = AudioEncoder::OggVorbis(ClipRenderer::Render(a), a.rate);
    // Starts again from the recipe text, so parsing, rendering and encoding must all be
    // repeatable, not just the last step.
    EXPECT_EQ(AudioEncoder::OggVorbis(ClipRenderer::Render(OnlyClip(OneClip(clip))), a.rate), bytes);

    std::string reseeded = clip;
    // Position 1 is just after the opening brace, so the text becomes {"seed": 7, "length": 1.2,
    // and so on, with nothing else changed.
    reseeded.insert(1, R"("seed": 7, )");
    const ClipRecipe b = OnlyClip(OneClip(reseeded));
    EXPECT_NE(AudioEncoder::OggVorbis(ClipRenderer::Render(b), b.rate), bytes);
}

TEST_F(RenderTest, AKitBuiltOnOneThreadEqualsOneBuiltOnMany) {
    const auto recipe = Write("kit.json", R"({"clips": {
        "a": {"length": 0.4, "layers": [{"type": "noise", "bandpass": {"freq": [[0, 500], [1, 3000]], "q": 4}}]},
        "b": {"length": 0.6, "layers": [{"type": "tone", "freq": 600, "fm": {"ratio": 3.5, "index": 4, "decay": 0.2}}]},
        "c": {"length": 0.8, "layers": [{"type": "voice", "syllables": "hi hi hi", "pitch": 520}]},
        "d": {"base": "c", "seed": 3, "transpose": 3}}})");
    // Each job count gets its own folder, so the second build cannot find the first one's files
    // and skip the work being compared. Clip d builds on c, which brings inheritance into the
    // comparison.
    for (unsigned jobs : {1u, 8u}) {
        SoundKit::Build(
            KitOptions{{recipe}, dir_ / ("out" + std::to_string(jobs)), {}, {}, AudioFormat::Ogg, jobs, "t"});
    }
    for (const char* name : {"a.ogg", "b.ogg", "c.ogg", "d.ogg"}) {
        std::ifstream one(dir_ / "out1" / name, std::ios::binary),
            many(dir_ / "out8" / name, std::ios::binary);
        const std::string x((std::istreambuf_iterator<char>(one)), {}),
            y((std::istreambuf_iterator<char>(many)), {});
        // A file that could not be opened reads as empty, and two missing files would otherwise
        // compare as equal.
        EXPECT_FALSE(x.empty()) << name;
        EXPECT_EQ(x, y) << name;
    }
}

TEST_F(RenderTest, OggAndWavHoldTheRenderedSound) {
    const ClipRecipe clip = OnlyClip(OneClip(R"({"length": 0.7, "rate": 32000, "layers": [{"type": "tone",
        "freq": [[0, 300], [1, 900]], "wave": "square", "duty": 0.3, "lowpass": 4000}]})"));
    const std::vector<float> pcm = ClipRenderer::Render(clip);

    const auto ogg = DecodeOgg(AudioEncoder::OggVorbis(pcm, clip.rate));
    EXPECT_EQ(ogg.channels, 1);
    EXPECT_EQ(ogg.rate, 32000);
    ASSERT_EQ(ogg.samples.size(), pcm.size());
    double err = 0, power = 0;
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        err += (ogg.samples[i] - pcm[i]) * (ogg.samples[i] - pcm[i]);
        power += pcm[i] * pcm[i];
    }
    // Energy of the difference relative to that of the original. Below 0.05 means the error lies
    // at least 13 dB under the sound; a shift in time or a flipped sign would push it far above.
    EXPECT_LT(err / power, 0.05) << "lossy, but the same sound";

    const auto wav = AudioEncoder::Wav16(pcm, clip.rate);
    // A 44-byte header followed by two bytes per mono sample.
    ASSERT_EQ(wav.size(), 44 + 2 * pcm.size());
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The sample rate is stored from byte 24 with the low byte first: 32000 is 0x7D00, so the
    // bytes are 0, 125 and 0, and 125 * 256 gives 32000. The fourth byte is zero for rates this
    // small.
    EXPECT_EQ(wav[24] | wav[25] << 8 | wav[26] << 16, 32000);
    const std::size_t mid = pcm.size() / 2;
    // The cast to 16 bits restores the sign: the bytes FF FF join to 65535, which becomes -1.
    const auto sample = static_cast<std::int16_t>(wav[44 + 2 * mid] | wav[45 + 2 * mid] << 8);
    EXPECT_NEAR(sample / 32767.0, pcm[mid], 1.0 / 32767);
}

TEST(EnvelopeTest, LevelsAtTheCornersOfTheShape) {
    const Envelope e{0.1, 0.2, 0.5, 0.4};
    struct Case {
        double t, gate, level;
    };
    // The attack reaches 1 at 0.1 and the decay reaches the sustain level 0.5 at 0.3. After the
    // gate the release falls as a square: at 1.2, halfway through its 0.4 s, the level is 0.5 *
    // 0.5^2 = 0.125. With the gate at 0.05 the note is let go mid-attack, so the release starts
    // from the 0.5 reached by then and ends at 0.45.
    const Case cases[] = {
        {-0.1, 1, 0},    {0, 1, 0},   {0.05, 1, 0.5},    {0.1, 1, 1},         {0.3, 1, 0.5},   {0.9, 1, 0.5},
        {1.2, 1, 0.125}, {1.4, 1, 0}, {0.05, 0.05, 0.5}, {0.25, 0.05, 0.125}, {0.45, 0.05, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EnvelopeAt(e, c.t, c.gate), c.level, 1e-9) << "t " << c.t << " gate " << c.gate;
    }
}
