/*
 * Passes two ball cues to the audio manager through methods registered by name, so that a clip can
 * call them; with no manager, nothing is played.
 */
#include "interactions/group2/PlayBallAudio.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/reflect/Registry.h"

namespace dino {

void PlayBallAudio::ReceivedBallAudio() {
    if (MgrAudio* audio = App::MgrAudio()) audio->MultPlay("rubber_ball", 1, 1);
}

void PlayBallAudio::BallFlyAudio() {
    if (MgrAudio* audio = App::MgrAudio()) audio->MultPlay("kick_ball", 1, 1);
}

DINO_REGISTER(PlayBallAudio, Script) {
    t.Method("ReceivedBallAudio", &PlayBallAudio::ReceivedBallAudio);
    t.Method("BallFlyAudio", &PlayBallAudio::BallFlyAudio);
}

}  // namespace dino
