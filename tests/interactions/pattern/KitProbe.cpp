/*
 * Registers up to two hints whose taps run one shared sequence, told apart by branch name, hint
 * index and walk target. The sequence walks, may swap the dinosaur for a load object, waits and
 * finishes, logging its progress for tests to poll.
 */
#include "KitProbe.h"

#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"

namespace dino {

void KitProbe::Start() {
    if (!InitInteraction()) return;
    // Reads gate at each call, so a test can flip it after Start.
    const auto condition = [this] { return gate; };
    AddHint(*_Button, {.startArea = _StartPos.get(), .armOnStay = armOnStay, .condition = condition},
            [this] { StartSequence(IE_Play("first", 0, &_StartPos->transform())); });
    // Added second, hence index 1 in its branch.
    if (_OtherButton && _OtherPos)
        AddHint(*_OtherButton, {.startArea = _OtherPos.get(), .condition = condition},
                [this] { StartSequence(IE_Play("second", 1, &_OtherPos->transform())); });
}

// Taken by value: the coroutine outlives the tap callback, so references to its temporaries would
// dangle.
Co KitProbe::IE_Play(std::string branch, size_t hint, Ref<Transform> target) {
    log.push_back(branch);
    Hint(hint).Hide();
    if (_Prop) HideUntilDone(*_Prop);
    bool arrived = false;
    if (nearer && _OtherPos) {
        // On a tie the second point wins: from x 7, points 2 and 12 are both 5 away.
        reached =
            co_await WalkToNearer(_StartPos->transform(), kFaceLeft, _OtherPos->transform(), kFaceRight);
        arrived = reached != Reached::None;
    } else if (toPoint) {
        arrived = co_await WalkTo(target->position(), kFaceLeft);
    } else {
        arrived = co_await WalkTo(*target, kFaceLeft);
    }
    log.push_back(arrived ? "arrived" : "gave up");
    if (!arrived) co_return;
    if (!load.empty()) {
        _ProbeLoad = co_await CreateLoad(&gameObject(), load);
        if (!_ProbeLoad) co_return;
        // Hidden only once the load object exists, so the dinosaur stays visible while it is being
        // created.
        HidePlayer();
    }
    co_await WaitSeconds(playSeconds);
    ShowPlayerAt(*target, kFaceRight);
    ReleaseLoad(_ProbeLoad);
    FinishPlay();
    log.push_back("done");
}

DINO_REGISTER(KitProbe, HintInteraction) {
    t.Field("_StartPos", &KitProbe::_StartPos);
    t.Field("_Button", &KitProbe::_Button);
    t.Field("_OtherPos", &KitProbe::_OtherPos);
    t.Field("_OtherButton", &KitProbe::_OtherButton);
    t.Field("_Prop", &KitProbe::_Prop);
    t.Field("load", &KitProbe::load);
    t.Field("armOnStay", &KitProbe::armOnStay);
    t.Field("nearer", &KitProbe::nearer);
    t.Field("toPoint", &KitProbe::toPoint);
}

}  // namespace dino
