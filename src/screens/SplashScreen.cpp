#include "screens/SplashScreen.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrLevel.h"
#include "platform/motion/TweenPosition.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"

namespace dino {

namespace {
struct Beat {
    const char* clip;
    float wait;  // seconds after the clip starts
};
// The jingle's rhythm: the clips overlap, each one starts on the beat whatever the last one's length.
constexpr Beat kJingle[] = {
    {"quorblex_idea", 0.7f},      {"quorblex_aha", 0.6f}, {"quorblex_water", 0.5f},
    {"quorblex_new_brand", 1.5f}, {"quorblex_end", 0.3f},
};
constexpr float kSlideTime = 0.5f;
}  // namespace

void SplashScreen::Start() {
    StartSequence(IE_Splash());
}

Co SplashScreen::IE_Splash() {
    for (const Beat& beat : kJingle) {
        if (MgrAudio* audio = App::MgrAudio()) audio->Play(beat.clip, false, 1, 1);
        co_await WaitSeconds(beat.wait);
    }
    if (SceneObject* mark = _Quorb.get()) {
        // The tween runs in the mark's parent space: the world point below it, seen from there.
        const Vector3 below = mark->transform().position() - Vector3{0, kDrop, 0};
        const Transform* parent = mark->transform().parent();
        TweenPosition::Begin(*mark, kSlideTime, parent ? parent->InverseTransformPoint(below) : below);
    }
    co_await WaitSeconds(kSlideTime);
    if (MgrLevel* level = App::MgrLevel()) level->Load("logo", 0.1f, LoadType::StreamAsync);
}

DINO_REGISTER(SplashScreen, Script) {
    t.Field("_Quorb", &SplashScreen::_Quorb);
}

}  // namespace dino
