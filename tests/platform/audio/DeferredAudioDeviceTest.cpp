/*
 * Tests a device that accepts mixes while the real card is still being opened, holds the latest of
 * them and passes them on once the card is there. Card plays the hardware: its opener blocks on a
 * gate, so a test submits first, then calls Open, then FinishOpening, and only then reads what the
 * card captured. Samples follow a ramp, so a value tells which source frame it came from. The last
 * test goes through SDL's dummy driver instead of Card.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "platform/audio/DeferredAudioDevice.h"
#include "platform/log/Log.h"

using namespace dino;
using namespace dino::test;

namespace {

constexpr int kRate = 48000;
// Counted in frames, not samples. The cases further down need this to be at least 2400 and below
// 4800.
constexpr std::size_t kHeldCap = static_cast<std::size_t>(DeferredAudioDevice::kHoldSeconds * kRate);

// An opener that waits until the test lets it finish, then gives a capturing silent device (or none).
class Card {
  public:
    explicit Card(int rate = kRate, std::string failure = {}) : rate_(rate), failure_(std::move(failure)) {}

    DeferredAudioDevice::Opener opener() {
        // The lambda keeps a pointer to this Card, so the Card must outlive the device that holds
        // the opener; the tests declare it first for that reason.
        return [this](std::string& error) -> std::unique_ptr<AudioDevice> {
            ++calls;
            gate_.wait();
            if (!failure_.empty()) {
                error = failure_;
                return nullptr;
            }
            auto device = std::make_unique<SilentAudioDevice>(rate_);
            device->SetCapture(true);
            // Taken before ownership leaves with the return; the pointer dangles once the deferred
            // device lets go of the card.
            opened = device.get();
            return device;
        };
    }
    // Call it once per Card: a second set_value on the same promise throws.
    void Open() { release_.set_value(); }

    int calls = 0;
    SilentAudioDevice* opened = nullptr;  // owned by the deferred device

  private:
    int rate_;
    std::string failure_;
    std::promise<void> release_;
    // Must stay declared after release_, because members are initialized in that order and this
    // one reads the promise. After Open, waiting returns at once.
    std::shared_future<void> gate_ = release_.get_future().share();
};

class Warnings {
  public:
    Warnings() {
        // The listener captures this object, so the destructor has to remove it. Errors are not
        // collected, just entries of exactly Warning level.
        id_ = Log::AddListener([this](const LogEntry& e) {
            if (e.level == LogLevel::Warning) messages.push_back(e.message);
        });
    }
    ~Warnings() { Log::RemoveListener(id_); }
    std::vector<std::string> messages;

  private:
    int id_;
};

// Interleaved stereo whose frame i holds (first + i) * kRampStep on both channels.
std::vector<float> Ramp(std::size_t first, std::size_t frames) {
    std::vector<float> s;
    for (std::size_t i = 0; i < frames; ++i) s.insert(s.end(), 2, static_cast<float>(first + i) * kRampStep);
    return s;
}

}  // namespace

TEST(DeferredAudioDevice, ASoundStartedBeforeTheCardOpensIsHeardWhole) {
    Card card;
    auto* deferred = new DeferredAudioDevice(kRate, card.opener());
    AudioMixer mixer{std::unique_ptr<AudioDevice>(deferred)};
    auto voice = mixer.CreatePlayback();
    voice->SetClip(RampClip("hello", 4800));
    voice->Play();
    // 48000 / 60 gives the 800 frames expected below.
    mixer.Mix(1.0 / 60);  // the first frame: the card is still opening
    EXPECT_EQ(deferred->name(), "opening");
    EXPECT_EQ(deferred->heldFrames(), 800u);
    card.Open();
    deferred->FinishOpening();
    ASSERT_TRUE(deferred->open());
    mixer.Mix(1.0 / 60);
    const std::vector<float> out = card.opened->TakeCaptured();
    // Two mixes of 800 frames with two samples each make 3200 samples. The ramp must start at 0,
    // which shows that the mix made before the opening came first and uncut.
    ASSERT_EQ(out.size(), 2u * 1600);
    for (std::size_t f = 0; f < 1600; ++f)
        ASSERT_NEAR(out[2 * f], static_cast<float>(f) * kRampStep, 1e-6) << "frame " << f;
}

TEST(DeferredAudioDevice, HoldsOnlyTheLatestMixAndFadesInWhereItWasCut) {
    const std::size_t fade = static_cast<std::size_t>(DeferredAudioDevice::kFadeInSeconds * kRate);
    struct Case {
        const char* name;
        std::size_t chunk, chunks;
        bool cut;
    } cases[] = {
        {"frames within the hold", 800, 3, false},
        {"frames beyond the hold", 800, 6, true},
        {"one stall beyond the hold", 5000, 1, true},
        {"exactly the hold at once", kHeldCap, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Card card;
        DeferredAudioDevice device(kRate, card.opener());
        for (std::size_t i = 0; i < c.chunks; ++i) device.Submit(Ramp(i * c.chunk, c.chunk));
        const std::size_t total = c.chunk * c.chunks, kept = std::min(total, kHeldCap);
        EXPECT_EQ(device.heldFrames(), kept);
        card.Open();
        device.FinishOpening();
        const std::vector<float> out = card.opened->TakeCaptured();
        ASSERT_EQ(out.size(), 2 * kept);
        // Six chunks of 800 make 4800 frames; the newest kHeldCap are kept, so the first one heard
        // is source frame 4800 - kHeldCap. When nothing was cut this is 0.
        const std::size_t first = total - kept;  // the source frame the held mix starts at
        for (std::size_t f = 0; f < kept; ++f) {
            const float source = static_cast<float>(first + f) * kRampStep;
            // After a cut the gain climbs from 0 at frame 0 to 1 at frame `fade`, so the sound
            // does not jump in at mid-wave. An uncut start keeps full gain, even when the hold is
            // exactly full.
            const float gain = c.cut && f < fade ? static_cast<float>(f) / static_cast<float>(fade) : 1.f;
            ASSERT_NEAR(out[2 * f], source * gain, 1e-6) << "frame " << f;
            ASSERT_EQ(out[2 * f], out[2 * f + 1]) << "frame " << f;
        }
        EXPECT_EQ(device.heldFrames(), 0u) << "what was held went to the card";
    }
}

TEST(DeferredAudioDevice, ACardThatDoesNotOpenWarnsOnceAndTheMixIsDiscarded) {
    struct Case {
        int rate;
        std::string failure, named;
    } cases[] = {
        {kRate, "no card here", "no card here"},
        {44100, "", "44100 Hz"},  // a card at another rate than the mix cannot take it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        Warnings warnings;
        Card card(c.rate, c.failure);
        DeferredAudioDevice device(kRate, card.opener());
        device.Submit(Ramp(0, 800));
        card.Open();
        device.FinishOpening();
        // The mix sent before the failure was held and has to be dropped; this one comes after it
        // and must neither pile up nor warn again.
        device.Submit(Ramp(800, 800));
        EXPECT_FALSE(device.open());
        EXPECT_EQ(device.name(), "silent");
        EXPECT_EQ(device.heldFrames(), 0u);
        ASSERT_EQ(warnings.messages.size(), 1u);
        EXPECT_NE(warnings.messages[0].find(c.named), std::string::npos) << warnings.messages[0];
        EXPECT_NE(warnings.messages[0].find("sound is off"), std::string::npos) << warnings.messages[0];
    }
}

TEST(DeferredAudioDevice, OpensOnceWhenTheMixFirstComes) {
    Card card;
    { DeferredAudioDevice unused(kRate, card.opener()); }
    EXPECT_EQ(card.calls, 0) << "a device never given a mix never touches the card";
    DeferredAudioDevice device(kRate, card.opener());
    device.Submit(Ramp(0, 800));
    device.Submit(Ramp(800, 800));
    card.Open();
    device.FinishOpening();
    device.Submit(Ramp(1600, 800));
    EXPECT_EQ(card.calls, 1);
    // Exact equality works because 2400 frames fit the hold, so no fade scales them. It also fixes
    // the order: both held mixes, then the one submitted after the opening.
    EXPECT_EQ(card.opened->TakeCaptured(), Ramp(0, 2400));
}

TEST(DeferredAudioDevice, OpenInBackgroundReachesTheCardThroughSdl) {
    // SDL's dummy driver plays without a sound card; a headless run never opens one at all.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the text getenv returned.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(AudioDevice::OpenInBackground(true)->name(), "silent");
    auto device = AudioDevice::OpenInBackground(false);
    EXPECT_EQ(device->frequency(), AudioDevice::kDefaultFrequency);
    device->Submit(Ramp(0, 800));
    device->FinishOpening();
    EXPECT_EQ(device->name(), "dummy");
    device.reset();
    // From here `old` serves just as a flag: a variable that was unset is removed again rather
    // than left empty.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}
