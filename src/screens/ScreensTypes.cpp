// The front-end screens' scripts and their fields, under the names the scenes use.
#include "platform/anim/Animator.h"
#include "platform/object/Transform.h"
#include "platform/reflect/Registry.h"
#include "screens/ConfirmView.h"
#include "screens/Home.h"
#include "screens/HomePage.h"
#include "screens/HomePage_Fish.h"
#include "screens/Logo.h"
#include "screens/QuitApp.h"
#include "screens/SelectLevels.h"
#include "screens/SplashScreen.h"

namespace dino {

// StartDelay and CallClip in SelectLevels switch on these values: an island added without a case
// in both gets a delay of 0 and an empty clip name.
DINO_ENUM(IslandType, Forest, Mountain, SkyIsland);
DINO_ENUM(BackType, Defult, Quit, Title, EXP);

// The strings are the keys that scene data is matched by, so a C++ member can be renamed as long
// as its string stays.
DINO_REGISTER(SplashScreen, Script) {
    // May be empty: IE_Splash then skips the slide but still waits out its time and loads the logo
    // scene.
    t.Field("_Quorb", &SplashScreen::_Quorb);
}

DINO_REGISTER(Logo, Script) {
    t.Field("_NextLevelName", &Logo::_NextLevelName);
    t.Field("m_CanControl", &Logo::m_CanControl);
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

DINO_REGISTER(HomePage_Fish, Script) {
    t.Field("_Fish", &HomePage_Fish::_Fish);
    t.Field("_Points", &HomePage_Fish::_Points);
    t.Field("m_FishAni", &HomePage_Fish::m_FishAni);
}

// CanControl is left out because it is static, shared by the islands and reset by each Awake.
DINO_REGISTER(SelectLevels, Script) {
    t.Field("_Island", &SelectLevels::_Island);
    t.Field("_Dragon", &SelectLevels::_Dragon);
    // Awake overwrites this from _Dragon, so a value from the scene lasts only where _Dragon is
    // empty.
    t.Field("m_DragonAni", &SelectLevels::m_DragonAni);
}

DINO_REGISTER(Home, Script) {
    t.Field("_LockSprite", &Home::_LockSprite);
    t.Field("_UnlockSprite", &Home::_UnlockSprite);
    t.Field("_NextLevel", &Home::_NextLevel);
    t.Field("m_Lock", &Home::m_Lock);
    t.Field("m_PressLock", &Home::m_PressLock);
}

DINO_REGISTER(QuitApp, Script) {
    t.Field("_BackType", &QuitApp::_BackType);
}

// _Chinese and _ChineseTr are separate keys here, unlike in ShowsChinese, which gives traditional
// Chinese the English artwork.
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
