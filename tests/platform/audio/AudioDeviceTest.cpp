#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/log/Log.h"

using namespace dino;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class Warnings {
  public:
    Warnings() {
        id_ = Log::AddListener([this](const LogEntry& e) {
            if (e.level == LogLevel::Warning) messages.push_back(e.message);
        });
    }
    ~Warnings() { Log::RemoveListener(id_); }
    std::vector<std::string> messages;

  private:
    int id_;
};

}  // namespace

TEST(AudioDevice, HeadlessAndForcedSilentNeverTouchTheSoundCard) {
    // An unusable driver makes any attempt to open the card fail loudly, so a silent pick is visible.
    ScopedEnv driver("SDL_AUDIODRIVER", "dino-no-such-driver");
    Warnings warnings;
    EXPECT_EQ(AudioDevice::Open(true)->name(), "silent");
    {
        ScopedEnv forced("DINO_AUDIO", "silent");
        EXPECT_EQ(AudioDevice::Open(false)->name(), "silent");
    }
    EXPECT_TRUE(warnings.messages.empty());
}

TEST(AudioDevice, FallsBackToSilentWithOneWarningWhenNoDeviceOpens) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dino-no-such-driver");
    ScopedEnv notForced("DINO_AUDIO", "");
    Warnings warnings;
    auto device = AudioDevice::Open(false);
    EXPECT_EQ(device->name(), "silent");
    EXPECT_EQ(device->frequency(), AudioDevice::kDefaultFrequency);
    ASSERT_EQ(warnings.messages.size(), 1u);
    EXPECT_NE(warnings.messages[0].find("Audio"), std::string::npos) << warnings.messages[0];
    EXPECT_NE(warnings.messages[0].find("sound is off"), std::string::npos) << warnings.messages[0];
}

TEST(SdlAudioDevice, KeepsItsLeadSmallWhateverItIsGiven) {
    // SDL's dummy driver consumes in real time without a sound card. Only upper bounds are checked: the
    // card may drain the queue at any moment.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    auto device = SdlAudioDevice::Open(48000, error);
    ASSERT_TRUE(device) << error;
    EXPECT_EQ(device->name(), "dummy");
    std::vector<float> frame(2 * 800, 0.1f);  // 1/60 s
    device->Submit(frame);
    EXPECT_LE(device->queuedSeconds(), 0.05 + 1e-9);  // silence pads up to the lead, no more
    std::vector<float> stall(2 * 48000, 0.1f);        // a whole second at once
    device->Submit(stall);
    EXPECT_LE(device->queuedSeconds(), 0.15 + 1e-9);
}
