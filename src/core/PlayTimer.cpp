/*
 * Adds up scaled frame time against a limit and, once it is reached, asks the level manager for
 * the rest scene. Awake sets the minutes from the stored parents' choices through Restart, which
 * also clears the count. Update then counts until a load is accepted, after which m_Resting keeps
 * it idle until the next Restart. A static command-line override can change the limit's length but
 * cannot switch a reminder on.
 */
#include "core/PlayTimer.h"

#include <cstdlib>

#include "core/App.h"
#include "core/MgrLevel.h"
#include "core/ParentSettings.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"

namespace dino {

namespace {

constexpr std::string_view kOption = "--reminder-seconds";

bool TakeSeconds(std::string_view value, std::optional<float>& out) {
    const std::string text(value);
    char* end = nullptr;
    const float s = std::strtof(text.c_str(), &end);
    // strtof stops at the first character it cannot use, so "30s" fails the end check; !(s > 0)
    // also refuses NaN, which s <= 0 would let through.
    if (text.empty() || *end != '\0' || !(s > 0)) {
        Log::Warning(std::string(kOption) + ": expected a positive number of seconds, not \"" + text +
                     "\"; reminders keep their minutes");
        return false;
    }
    out = s;
    return true;
}

const bool kReminderOptions = (App::AddOverrideReader(&PlayTimer::ApplyOverrides), true);

}  // namespace

bool PlayTimer::ApplyOverrides(const std::vector<std::string>& args) {
    s_SecondsOverride.reset();
    bool ok = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == kOption) {
            if (i + 1 < args.size()) {
                // The call stands left of && so it runs even after an earlier failure; a later
                // valid value wins, a bad one leaves the previous value.
                ok = TakeSeconds(args[++i], s_SecondsOverride) && ok;
            } else {
                Log::Warning(std::string(kOption) + ": a value is missing");
                ok = false;
            }
        } else if (a.starts_with(kOption) && a.size() > kOption.size() && a[kOption.size()] == '=') {
            ok = TakeSeconds(std::string_view(a).substr(kOption.size() + 1), s_SecondsOverride) && ok;
        }
    }
    return ok;
}

void PlayTimer::Awake() {
    s_Current = this;
    const ParentChoices choices = ParentSettings::Read();
    ParentSettings::Apply(choices);
    Restart(choices.reminderMinutes);
}

void PlayTimer::OnDestroy() {
    if (s_Current == this) s_Current = nullptr;
}

void PlayTimer::Restart(int minutes) {
    m_Minutes = minutes;
    m_Played = 0;
    m_Resting = false;
}

float PlayTimer::limitSeconds() const {
    // Tested before the override, so zero minutes stays "no reminder" in test runs too.
    if (m_Minutes <= 0) return 0;
    return s_SecondsOverride ? *s_SecondsOverride : static_cast<float>(m_Minutes) * 60;
}

void PlayTimer::Update() {
    const float limit = limitSeconds();
    if (m_Resting || limit <= 0) return;
    m_Played += Time::deltaTime();
    if (m_Played < limit) return;
    // The loader refuses while another scene change is under way: ask again on the next frame.
    MgrLevel* level = App::MgrLevel();
    // m_Played is kept after a refusal, so the limit test passes again next frame.
    if (level && level->Load(kRestScene, 0, LoadType::LoadingCacheStreamFadeAsync)) {
        m_Resting = true;
        Log::Info("play-time reminder: " + std::to_string(m_Minutes) + " minutes played, time to rest");
    }
}

DINO_REGISTER(PlayTimer, Script) {
    t.Field("m_Minutes", &PlayTimer::m_Minutes);
    t.Field("m_Played", &PlayTimer::m_Played);
    t.Field("m_Resting", &PlayTimer::m_Resting);
}

}  // namespace dino
