/*
 * At waking an island asks for the music loop and schedules its dragon's pop-up, its idles and the
 * moment taps start to count. A press then plays the call, shakes the island and loads the level
 * named like the object. The static CanControl ties the islands together, so a press on one shuts
 * out the others.
 */
#include "screens/SelectLevels.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrLevel.h"
#include "core/MgrTool.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/Registry.h"

namespace dino {

// The pop-ups run 0.2 s apart, Forest, SkyIsland, Mountain, and the last at 0.6 s still comes
// before taps count at 1 s.
float SelectLevels::StartDelay(IslandType island) {
    switch (island) {
        case IslandType::Forest:
            return 0.2f;
        case IslandType::SkyIsland:
            return 0.4f;
        case IslandType::Mountain:
            return 0.6f;
    }
    return 0;
}

// The calls are numbered by the voice recordings, not by the islands' order on screen.
const char* SelectLevels::CallClip(IslandType island) {
    switch (island) {
        case IslandType::Forest:
            return "dino_island_2";
        case IslandType::Mountain:
            return "dino_island_1";
        case IslandType::SkyIsland:
            return "dino_island_3";
    }
    return "";
}

void SelectLevels::Awake() {
    CanControl = false;
    // Every island asks; the audio manager tracks the loop by name, so it plays once.
    if (MgrAudio* audio = App::MgrAudio()) audio->Play("amusement-park_loop2", true, 1, 1);
    if (_Dragon) m_DragonAni = _Dragon->GetComponent<Animator>();
    MgrTool* tool = App::MgrTool();
    if (!tool) return;
    // The tool calls back later, when this island may be gone, so the callbacks test self first.
    Ref<SelectLevels> self(this);
    tool->YieldMethod(StartDelay(_Island), [self] {
        if (self) self->PlayDragon("DragonStart");
    });
    tool->YieldMethod(kSettle, [] { CanControl = true; });
    tool->RandomMethod(
        gameObject(),
        [self] {
            if (self) self->PlayDragon("DragonLoop");
        },
        kIdleMin, kIdleMax);
}

void SelectLevels::PlayDragon(const char* state) const {
    if (m_DragonAni) m_DragonAni->Play(state);
}

void SelectLevels::OnPress(bool pressed) {
    if (!pressed || !CanControl) return;
    PlayDragon("DragonCall");
    if (MgrAudio* audio = App::MgrAudio()) {
        audio->Play("stage_click", false, 1, 1);
        audio->Play(CallClip(_Island), false, 1, 1);
    }
    if (MgrTool* tool = App::MgrTool()) tool->TweenShake(gameObject(), 0);
    if (MgrLevel* level = App::MgrLevel())
        level->Load(gameObject().name(), kLoadDelay, LoadType::LoadingCacheStreamFadeAsync);
    // Stops a second island from requesting another level during the load delay.
    CanControl = false;
}

DINO_REGISTER(SelectLevels, Script) {
    t.Field("_Island", &SelectLevels::_Island);
    t.Field("_Dragon", &SelectLevels::_Dragon);
    t.Field("m_DragonAni", &SelectLevels::m_DragonAni);
}

}  // namespace dino
