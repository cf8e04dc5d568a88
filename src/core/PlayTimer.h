#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/Script.h"

namespace dino {

// The parents' play-time reminder: counts play time (scaled, so a paused game does not count) and,
// once the chosen minutes have been played, takes the child to the calm rest screen. From there only
// the parental gate leads back, and the count starts again. Lives on the App root beside the
// managers; at start-up it also puts the stored parents' choices into effect.
class PlayTimer : public Script {
    DINO_COMPONENT(PlayTimer)
  public:
    static constexpr const char* kRestScene = "rest";

    // The root's timer; null before the core has started.
    static PlayTimer* Current() { return s_Current.get(); }

    // A new reminder of `minutes` (0: none), counted from now.
    void Restart(int minutes);
    // Back from the rest screen: the same reminder, counted from now.
    void Rested() { Restart(m_Minutes); }
    // Seconds of play before the rest screen; 0 without a reminder.
    float limitSeconds() const;

    // Test runs only: "--reminder-seconds S" makes a reminder of any length fire after S seconds.
    static bool ApplyOverrides(const std::vector<std::string>& args);

    // Run-time state, registered for inspection (tours read it).
    int m_Minutes = 0;
    float m_Played = 0;      // seconds since the reminder was set or the child came back from rest
    bool m_Resting = false;  // the rest screen was asked for

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    static inline Ref<PlayTimer> s_Current;
    static inline std::optional<float> s_SecondsOverride;
};

}  // namespace dino
