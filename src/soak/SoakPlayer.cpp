/*
 * Runs a random hand and two watches side by side on one surviving object. The coroutine IE_Hand
 * scans the screen, draws a gesture and plays it to its end before the next, while Update checks
 * each frame for a scene change, a stuck dinosaur and a growing object count. Both sides share
 * scene_ and current_, from which Fail builds its message. Setup must run before either has
 * anything to do.
 */
#include "soak/SoakPlayer.h"

#include <cstdio>

#include "platform/device/Device.h"
#include "platform/input/InputModule.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "soak/SoakProbe.h"

namespace dino {

namespace {
constexpr int kFinger = 0;
// A scene's count is taken this many frames after it became active: its scripts have started and
// made what they make at once, and the hand has not touched it yet to speak of.
constexpr int kSampleDelayFrames = 2;

Vector2 ScreenPixels() {
    return {static_cast<float>(Device::screenWidth()), static_cast<float>(Device::screenHeight())};
}
}  // namespace

SoakPlayer* SoakPlayer::Begin(SoakProbe& probe, SoakSettings settings) {
    auto* obj = SceneObject::Create("SoakPlayer");
    DontDestroyOnLoad(*obj);
    auto* p = obj->AddComponent<SoakPlayer>();
    p->Setup(probe, std::move(settings));
    return p;
}

void SoakPlayer::Setup(SoakProbe& probe, SoakSettings settings) {
    // The probe is borrowed, so it has to outlive the player.
    probe_ = &probe;
    settings_ = std::move(settings);
    random_ = std::make_unique<SoakRandom>(settings_.seed);
    // The picker keeps a reference to the random stream, which therefore is made first and, being
    // declared first, destroyed last.
    picker_ = std::make_unique<SoakInputPicker>(*random_, settings_.weights);
    scanner_ = std::make_unique<SoakScanner>(probe);
    stuck_ = StuckWatch(settings_.stuckSeconds);
    growth_ = GrowthCheck(settings_.growthStreak);
    // Started last, because the hand uses the picker, the scanner and the probe.
    StartSequence(IE_Hand());
}

void SoakPlayer::Fail(const std::string& why) {
    char when[96];
    std::snprintf(when, sizeof when, "frame %lld (%.2f s of game time) in %s: ",
                  static_cast<long long>(Clock::current->frameCount), Clock::current->time, scene_.c_str());
    // current_ may have begun in an earlier scene than the one named in `when`, so both scenes are
    // given. Before the first gesture it reads "rest 0.00 s".
    std::string line = when + why + "; last gesture: " + current_.Describe() + " begun in " + currentBegunIn_;
    Log::Error("soak: " + line);
    failures_.push_back(std::move(line));
}

void SoakPlayer::Update() {
    // Setup follows AddComponent, so the probe may still be null.
    if (!probe_) return;
    // Goes first, so that a scene change ends the old stretch of control before this frame's state
    // is fed.
    WatchScene();
    if (stuck_.Feed(probe_->UnderSystemControl(), Clock::current->time)) {
        char why[96];
        std::snprintf(why, sizeof why, "the dinosaur has been under system control since %.2f s",
                      stuck_.since());
        Fail(why);
    }
}

void SoakPlayer::WatchScene() {
    auto* sm = SceneManager::current;
    // Without a scene manager the name stays as it was, and no entry is counted.
    const std::string& now = sm ? sm->activeSceneName() : scene_;
    const int64_t frame = Clock::current->frameCount;
    if (now != scene_) {
        scene_ = now;
        ++entries_[scene_];
        // A scene entered on frame 100 is counted on frame 102. If another scene comes before
        // that, the frame is overwritten and the first entry goes unrecorded.
        sampleAt_ = frame + kSampleDelayFrames;
        // Another scene's dinosaur is another stretch of control.
        stuck_.Feed(false, Clock::current->time);
    }
    if (frame != sampleAt_) return;
    if (growth_.Record(scene_, Object::liveCount()))
        Fail("the live object count grows at every entry: " + growth_.Describe(scene_));
}

Co SoakPlayer::IE_Hand() {
    for (;;) {
        // Scanned anew for each gesture, since the last one may have moved or removed targets.
        scanner_->Scan(ScreenPixels(), targets_);
        current_ = picker_->Next(targets_, ScreenPixels(), probe_->BackKeyAllowed());
        currentBegunIn_ = scene_;
        ++gestures_;
        co_await IE_Perform(current_);
    }
}

Co SoakPlayer::IE_Perform(SoakGesture g) {
    using K = SoakGesture::Kind;
    InputModule* in = InputModule::Find();
    if (!in) {
        // IE_Hand loops without a wait of its own; returning at once here would keep it spinning
        // within one frame.
        co_await NextFrame();
        co_return;
    }
    switch (g.kind) {
        case K::Tap:
        case K::Hold:
            in->InjectTouchDown(kFinger, g.from);
            co_await NextFrame();
            co_await NextFrame();
            // A hold's seconds come on top of the two frames that a tap also waits.
            if (g.kind == K::Hold) co_await WaitRealSeconds(g.seconds);
            in->InjectTouchUp(kFinger, g.from);
            co_await NextFrame();
            break;
        case K::Drag: {
            in->InjectTouchDown(kFinger, g.from);
            co_await NextFrame();
            const double start = Clock::current->unscaledTime;
            for (float k = 0; k < 1;) {
                // For a drag of 0.5 s, 0.2 s elapsed gives k = 0.4, and 0.6 s gives 1.2, cut to 1.
                // The last move thus lands exactly on `to`, and a frame passes there before the
                // finger lifts. A duration of zero jumps straight to the end.
                k = g.seconds <= 0 ? 1.f
                                   : static_cast<float>((Clock::current->unscaledTime - start) / g.seconds);
                if (k > 1) k = 1;
                in->InjectTouchMove(kFinger, Vector2::Lerp(g.from, g.to, k));
                co_await NextFrame();
            }
            in->InjectTouchUp(kFinger, g.to);
            co_await NextFrame();
            break;
        }
        case K::Back:
            in->InjectKeyDown(Key::Back);
            // Real seconds, so a game that has stopped its scaled time cannot keep the key down.
            co_await WaitRealSeconds(g.seconds);
            in->InjectKeyUp(Key::Back);
            co_await NextFrame();
            break;
        case K::Rest:
            co_await WaitRealSeconds(g.seconds);
            break;
    }
}

}  // namespace dino
