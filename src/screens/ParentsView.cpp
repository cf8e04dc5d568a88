/*
 * Shows four rows of settings and applies each tap at once. Awake copies the stored choices into
 * the members, and Start connects every chip to a handler that takes the current choices, changes
 * one value and passes the set to Choose. Choose updates the members, stores and applies the set,
 * then redraws, so the members always match what was last chosen here.
 */
#include "screens/ParentsView.h"

#include <string>

#include "core/App.h"
#include "core/PlayTimer.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "screens/HomePage.h"
#include "screens/ScreenLanguage.h"

namespace dino {

namespace {

void ShowRow(const std::vector<Ref<SceneObject>>& row, int chosen, const std::string& chip,
             const std::string& chosenChip) {
    // An index outside the row leaves every chip plain. Empty entries and objects without a sprite
    // are passed over.
    for (size_t i = 0; i < row.size(); ++i) {
        UISprite* sprite = row[i] ? row[i]->GetComponent<UISprite>() : nullptr;
        if (sprite) sprite->spriteName = static_cast<int>(i) == chosen ? chosenChip : chip;
    }
}

// Turns minutes into a position in the reminder row; a value that is not in the table gives 0, the
// first chip.
int ReminderIndex(int minutes) {
    const auto& m = ParentSettings::kReminderMinutes;
    for (size_t i = 0; i < m.size(); ++i)
        if (m[i] == minutes) return static_cast<int>(i);
    return 0;
}

}  // namespace

void ParentsView::Awake() {
    const ParentChoices stored = ParentSettings::Read();
    m_Music = stored.music;
    m_Effects = stored.effects;
    m_Language = stored.language;
    m_ReminderMinutes = stored.reminderMinutes;
}

void ParentsView::Start() {
    // The pieces must be on the UI root's layer for its camera to draw and hit them.
    UIRoot::SetLayerRecursively(gameObject(), gameObject().layer());
    // The position in the row is cast straight to the enum, so the chips must stand in the order
    // of its values. The same holds for the effects and language rows.
    Listen(_Music, [this](int i) {
        ParentChoices c = Choices();
        c.music = static_cast<VolumeLevel>(i);
        Choose(c);
    });
    Listen(_Effects, [this](int i) {
        ParentChoices c = Choices();
        c.effects = static_cast<VolumeLevel>(i);
        Choose(c);
    });
    Listen(_Language, [this](int i) {
        ParentChoices c = Choices();
        c.language = static_cast<GameLanguage>(i);
        Choose(c);
    });
    Listen(_Reminder, [this](int i) {
        ParentChoices c = Choices();
        // The position indexes the table of minutes, so this row must not have more chips than the
        // table has entries.
        c.reminderMinutes = ParentSettings::kReminderMinutes[static_cast<size_t>(i)];
        Choose(c);
    });
    if (_Close) UIEventListener::Get(*_Close).onClick.Add(*this, [this] { Destroy(&gameObject()); });
    ShowChosen();
    ShowCaptions();
}

ParentChoices ParentsView::Choices() const {
    return {m_Music, m_Effects, m_Language, m_ReminderMinutes};
}

void ParentsView::Listen(std::vector<Ref<SceneObject>>& row, std::function<void(int)> choose) {
    for (size_t i = 0; i < row.size(); ++i) {
        // A missing chip is skipped but still counted: with the second one empty, the third still
        // reports 2.
        if (!row[i]) continue;
        UIEventListener::Get(*row[i]).onClick.Add(*this,
                                                  [choose, index = static_cast<int>(i)] { choose(index); });
    }
}

void ParentsView::Choose(const ParentChoices& c) {
    const ParentChoices before = Choices();
    // A tap on the chip already chosen stops here, so it writes nothing and does not restart the
    // reminder.
    if (c == before) return;
    m_Music = c.music;
    m_Effects = c.effects;
    m_Language = c.language;
    m_ReminderMinutes = c.reminderMinutes;
    ParentSettings::Write(c);
    ParentSettings::Apply(c);
    // Only a changed reminder restarts the timer; changing a volume or the language leaves the
    // running count alone.
    if (c.reminderMinutes != before.reminderMinutes)
        if (PlayTimer* timer = PlayTimer::Current()) timer->Restart(c.reminderMinutes);
    // Comes after Apply, so that the captions and the title are picked with the new language in
    // effect. An open title page would otherwise keep its old title, since it picks one only in
    // Awake.
    if (c.language != before.language) {
        ShowCaptions();
        for (HomePage* page : FindObjectsOfType<HomePage>()) page->ShowTitle();
    }
    ShowChosen();
}

void ParentsView::ShowChosen() {
    ShowRow(_Music, static_cast<int>(m_Music), _ChipSprite, _ChosenSprite);
    ShowRow(_Effects, static_cast<int>(m_Effects), _ChipSprite, _ChosenSprite);
    ShowRow(_Language, static_cast<int>(m_Language), _ChipSprite, _ChosenSprite);
    ShowRow(_Reminder, ReminderIndex(m_ReminderMinutes), _ChipSprite, _ChosenSprite);
}

void ParentsView::ShowCaptions() {
    const bool chinese = ShowsChinese();
    if (_Chinese) _Chinese->SetActive(chinese);
    if (_English) _English->SetActive(!chinese);
}

DINO_REGISTER(ParentsView, Script) {
    t.Field("_Music", &ParentsView::_Music);
    t.Field("_Effects", &ParentsView::_Effects);
    t.Field("_Language", &ParentsView::_Language);
    t.Field("_Reminder", &ParentsView::_Reminder);
    t.Field("_Close", &ParentsView::_Close);
    t.Field("_English", &ParentsView::_English);
    t.Field("_Chinese", &ParentsView::_Chinese);
    t.Field("_ChipSprite", &ParentsView::_ChipSprite);
    t.Field("_ChosenSprite", &ParentsView::_ChosenSprite);
    t.Field("m_Music", &ParentsView::m_Music);
    t.Field("m_Effects", &ParentsView::m_Effects);
    t.Field("m_Language", &ParentsView::m_Language);
    t.Field("m_ReminderMinutes", &ParentsView::m_ReminderMinutes);
}

}  // namespace dino
