/*
 * Counts the starts of its screen in a persistent setting and shows the rating dialog once the
 * count has passed a threshold. Start hides the dialog, sets the badge, compares the stored count
 * and then stores it one higher. A shown dialog gets its captions at once and its button listeners
 * after a delay. Both buttons end in Answered, which rewinds the counter and destroys the object.
 */
#include "screens/rate/CenterRate.h"

#include <string>

#include "core/App.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UIEventListener.h"
#include "screens/rate/RateLink.h"

namespace dino {

namespace {
void SetAll(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& o : objects)
        if (o) o->SetActive(active);
}

// The badge index of a store edition; -1 for the Apple edition, whose badges stay as authored.
int BadgeOf(ExportType edition) {
    switch (edition) {
        case ExportType::GoogleFree:
        case ExportType::GooglePaid:
            return 0;
        case ExportType::AmazonFree:
        case ExportType::AmazonPaid:
            return 1;
        case ExportType::HuaWeiFree:
        case ExportType::HuaWeiPaid:
            return 2;
        case ExportType::ApplePay:
            return -1;
    }
    return -1;
}
}  // namespace

void CenterRate::Start() {
    if (_All) _All->SetActive(false);
    ShowBadge();
    const int count = Settings::GetInt(kCounterKey, 0);
    Log::Info(std::string(kCounterKey) + " " + std::to_string(count));
    // Compares the count before this showing is added: with _Num at 2, stored values 0, 1 and 2
    // stay hidden and 3 shows. An unanswered dialog leaves the count rising, so it returns at the
    // next showing.
    if (_Num < count) {
        if (_All) _All->SetActive(true);
        ShowCaptions();
        StartSequence(IE_Listen());
    }
    Settings::SetInt(kCounterKey, count + 1);
}

void CenterRate::ShowBadge() {
    App* app = App::MgrConfig();
    const int shown = app ? BadgeOf(app->_ExportType) : -1;
    // A negative index leaves the badges untouched instead of hiding them all.
    if (shown < 0) return;
    for (size_t i = 0; i < _Platforms.size(); ++i)
        if (_Platforms[i]) _Platforms[i]->SetActive(static_cast<int>(i) == shown);
}

void CenterRate::ShowCaptions() {
    const SystemLanguage l = Device::systemLanguage();
    const bool simplified = l == SystemLanguage::Chinese || l == SystemLanguage::ChineseSimplified;
    const bool traditional = l == SystemLanguage::ChineseTraditional;
    // Hide all first, so an object listed in two languages shows when either asks for it.
    SetAll(_Chinese, false);
    SetAll(_ChineseTr, false);
    SetAll(_English, false);
    SetAll(simplified ? _Chinese : traditional ? _ChineseTr : _English, true);
}

Co CenterRate::IE_Listen() {
    co_await WaitSeconds(kListenDelay);
    if (_OK) UIEventListener::Get(*_OK).onClick.Add(*this, [this] { OnClickOK(); });
    if (_Late) UIEventListener::Get(*_Late).onClick.Add(*this, [this] { Answered(); });
}

void CenterRate::OnClickOK() {
    // The gate may finish after the dialog has gone, so the callback holds a Ref and tests it
    // rather than capturing a bare pointer.
    RateLink::Open(RateLink::Prompt::Dialog, [self = Ref<CenterRate>(this)] {
        if (self) self->Answered();
    });
}

void CenterRate::Answered() {
    // Replaces the value Start stored. From -7, the next ten showings read -7 to 2 and stay
    // hidden, and the eleventh reads 3, which exceeds the default _Num of 2.
    Settings::SetInt(kCounterKey, kAfterAnswer);
    Destroy(&gameObject());
}

DINO_REGISTER(CenterRate, Script) {
    t.Field("_All", &CenterRate::_All);
    t.Field("_OK", &CenterRate::_OK);
    t.Field("_Late", &CenterRate::_Late);
    t.Field("_Platforms", &CenterRate::_Platforms);
    t.Field("_Chinese", &CenterRate::_Chinese);
    t.Field("_ChineseTr", &CenterRate::_ChineseTr);
    t.Field("_English", &CenterRate::_English);
    t.Field("_Num", &CenterRate::_Num);
}

}  // namespace dino
