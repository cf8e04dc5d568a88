/*
 * Counts the showings of a rating prompt in the settings and, once the count is high enough,
 * brings up an animated character with a button. Start does the counting and stops there on an
 * early showing; otherwise Show picks the character, starts its animation and hooks up the timer
 * and the click. A click goes through RateLink, and Answered runs only after the page has been
 * opened, so an unanswered prompt leaves its count in place and asks again on the next showing.
 */
#include "screens/rate/Rate.h"

#include <array>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrTool.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/device/Device.h"
#include "platform/math/Random.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UIEventListener.h"
#include "screens/rate/RateLink.h"

namespace dino {

namespace {
// Track 0 of the character: the pop-up, the held sign (looped) and the three fidgets.
constexpr const char* kAppear = "chuxian";
constexpr const char* kHold = "xipaizi";
constexpr std::array<const char*, 3> kFidgets = {"xipaizizayan", "yaotouhuangnao", "yaotouhuangnaozayan"};

void HoldAfter(SkeletonAnimation& s, const char* first) {
    // SetAnimation takes over track 0 at once and the looped hold is queued behind it, so the
    // character returns to its sign after each one-off movement without a callback.
    s.SetAnimation(0, first, false);
    s.AddAnimation(0, kHold, true, 0);
}
}  // namespace

void Rate::Start() {
    const int showing = Settings::GetInt(kCounterKey, 0) + 1;
    // The count is stored before anything is shown, so a showing that is ignored still counts: 3,
    // 4, 5 and so on all reach kShowFrom.
    Settings::SetInt(kCounterKey, showing);
    if (_Chinese) _Chinese->SetActive(false);
    if (_English) _English->SetActive(false);
    if (showing < kShowFrom) return;
    Show();
}

void Rate::Show() {
    if (OK) OK->SetActive(true);
    const SystemLanguage l = Device::systemLanguage();
    // Just these two values choose _Chinese; any other system language gets _English.
    const Ref<SceneObject>& character =
        l == SystemLanguage::Chinese || l == SystemLanguage::ChineseSimplified ? _Chinese : _English;
    if (character) {
        character->SetActive(true);
        m_SkeletonAni = character->GetComponent<SkeletonAnimation>();
    }
    if (m_SkeletonAni) HoldAfter(*m_SkeletonAni, kAppear);
    if (MgrTool* tool = App::MgrTool())
        tool->RandomMethod(
            gameObject(),
            [self = Ref<Rate>(this)] {
                if (self) self->Fidget();
            },
            kIdleMin, kIdleMax);
    // OnClickOK dereferences OK without a test and can do so because it is subscribed only when OK
    // is set.
    if (OK) UIEventListener::Get(*OK).onClick.Add(*this, [this] { OnClickOK(); });
}

void Rate::Fidget() {
    // The bound 3 is the size of kFidgets; a name added there needs this bound raised too.
    if (m_SkeletonAni) HoldAfter(*m_SkeletonAni, kFidgets[static_cast<size_t>(Random::Range(0, 3))]);
}

void Rate::OnClickOK() {
    if (MgrAudio* audio = App::MgrAudio()) audio->MultPlay("button_press", 1, 1);
    if (MgrTool* tool = App::MgrTool()) tool->TweenShake(*OK, 0);
    // The gate may be passed long after this click, or never; by then this screen may be gone.
    RateLink::Open(RateLink::Prompt::Character, [self = Ref<Rate>(this)] {
        if (self) self->Answered();
    });
}

void Rate::Answered() {
    // From -3 the next showings count -2, -1, 0, 1, 2 and 3, and the last of these reaches
    // kShowFrom.
    Settings::SetInt(kCounterKey, kAfterAnswer);
    Destroy(&gameObject());
}

DINO_REGISTER(Rate, Script) {
    t.Field("OK", &Rate::OK);
    t.Field("_Chinese", &Rate::_Chinese);
    t.Field("_English", &Rate::_English);
    t.Field("m_SkeletonAni", &Rate::m_SkeletonAni);
}

}  // namespace dino
