/*
 * Gives animation clips a set of argument-free calls that shift the seated figure between drawing
 * layers, toggle its rod and play the ride's sounds. Start caches one sprite renderer as the
 * reference for layering, and without it the layer calls do nothing. The engine calls work as a
 * pair: one schedules the idle loop, the other cancels or stops it.
 */
#include "interactions/group3/ChangeDiggerState.h"

#include <vector>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

namespace {
constexpr const char* kEngineLoop = "engine_loop_low";
constexpr const char* kSmiles[] = {"m_aha_1", "m_aha_3", "m_aha_4", "m_aha_7", "m_aha_8"};
}  // namespace

void ChangeDiggerState::Start() {
    m_Sp = gameObject().GetComponentInChildren<SpriteRenderer>(true);
    if (!m_Sp)
        Log::Warning("ChangeDiggerState on '" + gameObject().path() +
                     "' has no sprite renderer; the seated dinosaur keeps its layer");
}

void ChangeDiggerState::SetOrder(int order) {
    SpriteRenderer* body = m_Sp.get();
    if (!body) return;
    // The shift is worked out once, before the loop, because the loop moves the body sprite too.
    // With the body at 50 and an arm at 52, asking for 20 gives a shift of -30 and leaves the arm
    // at 22. Asking for the same order again shifts by 0.
    const int delta = order - body->sortingOrder;
    std::vector<SpriteRenderer*> parts;
    gameObject().GetComponentsInChildren<SpriteRenderer>(parts, true);
    for (SpriteRenderer* part : parts) part->sortingOrder += delta;
}

void ChangeDiggerState::HideRod() {
    if (_Rod) _Rod->SetActive(false);
}

void ChangeDiggerState::ShowRod() {
    if (_Rod) _Rod->SetActive(true);
}

void ChangeDiggerState::ExitAndFallDown() {
    App::MgrAudio()->Play("jump_land", false, 1, 1);
}

void ChangeDiggerState::EngineStart() {
    App::MgrAudio()->Play("engine_start", false, 1, 1);
    StartSequence(IE_EnterEngineIdle());
}

Co ChangeDiggerState::IE_EnterEngineIdle() {
    co_await WaitSeconds(kEngineIdleDelay);
    if (AudioSource* engine = App::MgrAudio()->Play(kEngineLoop, true, kEngineIdleVolume, 1))
        engine->volume = kEngineIdleVolume;
}

void ChangeDiggerState::EngineClose() {
    StopAllSequences();  // an idle loop still to come would start the engine again
    App::MgrAudio()->Stop(kEngineLoop);
    App::MgrAudio()->Play("engine_stop", false, 1, 1);
}

void ChangeDiggerState::Smile() {
    // The upper bound is exclusive and has to match the length of kSmiles: indices 0 to 4.
    App::MgrAudio()->Play(kSmiles[Random::Range(0, 5)], false, 1, 1);
}

DINO_REGISTER(ChangeDiggerState, Script) {
    using Self = ChangeDiggerState;
    t.Field("_Rod", &Self::_Rod);
    t.Field("m_Sp", &Self::m_Sp);
    t.Method("ChangeSpriterLayer20", &Self::ChangeSpriterLayer20);
    t.Method("ChangeSpriterLayer50", &Self::ChangeSpriterLayer50);
    t.Method("HideRod", &Self::HideRod);
    t.Method("ShowRod", &Self::ShowRod);
    t.Method("ExitAndFallDown", &Self::ExitAndFallDown);
    t.Method("EngineStart", &Self::EngineStart);
    t.Method("EngineClose", &Self::EngineClose);
    t.Method("Smile", &Self::Smile);
}

}  // namespace dino
