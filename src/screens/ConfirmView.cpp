/*
 * Stops game time while a two-button dialog is open and gives it back when the dialog goes. Start
 * picks the caption and stops the time; both buttons end in Close, which restores it and destroys
 * the object. m_Paused records whether this view still owes the time back, so that OnDestroy steps
 * in only when Close has not run.
 */
#include "screens/ConfirmView.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrLevel.h"
#include "platform/object/World.h"
#include "platform/reflect/Registry.h"
#include "platform/time/Clock.h"
#include "platform/ui/UIEventListener.h"
#include "screens/ScreenLanguage.h"

namespace dino {

void ConfirmView::Start() {
    const bool chinese = ShowsChinese();
    // These captions are switched off whatever state the scene data left them in.
    for (const Ref<SceneObject>& other : {_Japanese, _Korean, _ChineseTr, _Russian, _Spanish, _French})
        if (other) other->SetActive(false);
    if (_Chinese) _Chinese->SetActive(chinese);
    if (_English) _English->SetActive(!chinese);
    Time::setTimeScale(0);
    m_Paused = true;
    if (closeButton) UIEventListener::Get(*closeButton).onClick.Add(*this, [this] { Close(false); });
    if (trueButton) UIEventListener::Get(*trueButton).onClick.Add(*this, [this] { Close(true); });
}

void ConfirmView::Close(bool toTitle) {
    if (MgrAudio* audio = App::MgrAudio()) audio->MultPlay("button_press", 1, 1);
    Time::setTimeScale(1);
    // Cleared before Destroy, so that OnDestroy does not set the time scale again after something
    // else may have changed it.
    m_Paused = false;
    if (toTitle) {
        if (MgrLevel* level = App::MgrLevel()) level->Load("title", 0, LoadType::LoadingCacheStreamFadeAsync);
    }
    Destroy(&gameObject());
}

// A view that goes with its scene some other way must not leave the next one paused.
void ConfirmView::OnDestroy() {
    if (m_Paused && Clock::current) Time::setTimeScale(1);
}

DINO_REGISTER(ConfirmView, Script) {
    t.Field("_Chinese", &ConfirmView::_Chinese);
    t.Field("_English", &ConfirmView::_English);
    t.Field("_Japanese", &ConfirmView::_Japanese);
    t.Field("_Korean", &ConfirmView::_Korean);
    t.Field("_ChineseTr", &ConfirmView::_ChineseTr);
    t.Field("_Russian", &ConfirmView::_Russian);
    t.Field("_Spanish", &ConfirmView::_Spanish);
    t.Field("_French", &ConfirmView::_French);
    t.Field("closeButton", &ConfirmView::closeButton);
    t.Field("trueButton", &ConfirmView::trueButton);
}

}  // namespace dino
