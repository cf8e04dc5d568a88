#pragma once
#include <functional>
#include <vector>

#include "core/ParentSettings.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Script.h"

namespace dino {

// The parents' corner: a panel behind the number gate with the music and sound-effects volumes, the
// language and the play-time reminder, one row of choices each. A tap on a choice keeps it in the
// settings store and puts it into effect at once (a new reminder counts from that tap); the chosen
// choice of each row is drawn in the chosen sprite. Made from the packaged "Parents/ParentsView"
// under the scene's UI root by ParentsGear.
class ParentsView : public Script {
    DINO_COMPONENT(ParentsView)
  public:
    static constexpr const char* kTemplate = "Parents/ParentsView";

    std::vector<Ref<SceneObject>> _Music;     // off, low, medium, full: each a UISprite and a collider
    std::vector<Ref<SceneObject>> _Effects;   // off, low, medium, full
    std::vector<Ref<SceneObject>> _Language;  // the system's, English, Chinese
    std::vector<Ref<SceneObject>> _Reminder;  // off, 15, 30, 45 minutes
    Ref<SceneObject> _Close;
    Ref<SceneObject> _English;  // every English caption of the panel
    Ref<SceneObject> _Chinese;  // every Chinese caption
    std::string _ChipSprite = "chip";
    std::string _ChosenSprite = "chip_on";

    // Run-time state, registered for inspection (tours read it).
    VolumeLevel m_Music = VolumeLevel::Full;
    VolumeLevel m_Effects = VolumeLevel::Full;
    GameLanguage m_Language = GameLanguage::System;
    int m_ReminderMinutes = 0;

  protected:
    void Awake() override;
    void Start() override;

  private:
    ParentChoices Choices() const;
    void Listen(std::vector<Ref<SceneObject>>& row, std::function<void(int)> choose);
    void Choose(const ParentChoices& choices);
    void ShowChosen();
    void ShowCaptions();
};

}  // namespace dino
