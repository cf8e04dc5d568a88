/*
 * Shows one of the two language objects and hides the other, once, at waking; either may be left
 * empty.
 */
#include "screens/RestScreen.h"

#include "platform/reflect/Registry.h"
#include "screens/ScreenLanguage.h"

namespace dino {

void RestScreen::Awake() {
    const bool chinese = ShowsChinese();
    if (_Chinese) _Chinese->SetActive(chinese);
    if (_English) _English->SetActive(!chinese);
}

DINO_REGISTER(RestScreen, Script) {
    t.Field("_English", &RestScreen::_English);
    t.Field("_Chinese", &RestScreen::_Chinese);
}

}  // namespace dino
