#include "screens/HomePage.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrLevel.h"
#include "core/MgrTool.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/UIEventListener.h"
#include "screens/ScreenLanguage.h"

namespace dino {

void HomePage::Awake() {
    // The core's start puts the parents' stored language into effect: make sure it has started
    // (a game launched straight into this page reaches no manager before this).
    App::MgrConfig();
    ShowTitle();
}

void HomePage::ShowTitle() {
    const bool chinese = ShowsChinese();
    if (_ChineseTitle) _ChineseTitle->SetActive(chinese);
    if (_EnglishTitle) _EnglishTitle->SetActive(!chinese);
}

void HomePage::Start() {
    if (MgrAudio* audio = App::MgrAudio()) audio->Play("amusement-park_loop1", true, 1, 1);
    if (_Eye) {
        m_EyeAni = _Eye->GetComponent<Animator>();
        if (MgrTool* tool = App::MgrTool()) {
            tool->RandomMethod(
                *_Eye,
                [eye = m_EyeAni] {
                    if (eye) eye->Play("Eye");
                },
                kBlinkMin, kBlinkMax);
        }
    }
    if (_Button)
        UIEventListener::Get(*_Button).onPress.Add(*this, [this](bool pressed) { OnButtonPress(pressed); });
}

void HomePage::OnButtonPress(bool pressed) {
    if (!pressed || !m_CanControl) return;
    m_CanControl = false;
    if (MgrAudio* audio = App::MgrAudio()) audio->Play("play_press", false, 1, 1);
    if (MgrTool* tool = App::MgrTool()) tool->TweenShake(*_Button, 0);
    // The loader refuses a load until 0.3 s after the scene change that opened this page: a press that
    // early is not taken, and the button stays alive (else the page would never leave).
    MgrLevel* level = App::MgrLevel();
    if (level && !level->Load(_NextLevelName, kLoadDelay, LoadType::LoadingCacheStreamFadeAsync))
        m_CanControl = true;
}

DINO_REGISTER(HomePage, Script) {
    t.Field("_Eye", &HomePage::_Eye);
    t.Field("_Button", &HomePage::_Button);
    t.Field("_EnglishTitle", &HomePage::_EnglishTitle);
    t.Field("_ChineseTitle", &HomePage::_ChineseTitle);
    t.Field("_NextLevelName", &HomePage::_NextLevelName);
    t.Field("m_EyeAni", &HomePage::m_EyeAni);
    t.Field("m_CanControl", &HomePage::m_CanControl);
}

}  // namespace dino
