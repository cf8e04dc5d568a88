// Registers the promotion part's scripts for scenes and templates, and its --promo-url option.
#include "core/App.h"
#include "platform/motion/Tweener.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Template.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"
#include "screens/promo/AdButton.h"
#include "screens/promo/AdItem.h"
#include "screens/promo/AdServer.h"
#include "screens/promo/AdView.h"
#include "screens/promo/FixAdView.h"

namespace dino {

// The strings are the names under which templates store these fields, so renaming a member must
// not change its string.
DINO_REGISTER(AdButton, Script) {
    t.Field("_Button", &AdButton::_Button);
    t.Field("_Tween", &AdButton::_Tween);
    t.Field("_AdUrlGlobal", &AdButton::_AdUrlGlobal);
    t.Field("_AdUrlChina", &AdButton::_AdUrlChina);
    t.Field("_AdUrlAppleChina", &AdButton::_AdUrlAppleChina);
    t.Field("_AdUrlAppleGlobal", &AdButton::_AdUrlAppleGlobal);
}

DINO_REGISTER(AdView, Script) {
    t.Field("_BG", &AdView::_BG);
    t.Field("_MoveView", &AdView::_MoveView);
    t.Field("_AdItem", &AdView::_AdItem);
    t.Field("_AdSpace", &AdView::_AdSpace);
    t.Field("_Close", &AdView::_Close);
    t.Field("pos", &AdView::pos);
}

// Just the two authored references are listed; the message, texture and attempt count belong to a
// running banner and are not template data.
DINO_REGISTER(AdItem, Script) {
    t.Field("_Empty", &AdItem::_Empty);
    t.Field("_Loading", &AdItem::_Loading);
}

DINO_REGISTER(FixAdView, Script) {
    // A template may set its own title height; otherwise the 60 from the header applies.
    t.Field("m_TitleHeight", &FixAdView::m_TitleHeight);
}

namespace {
// The comma expression exists for its call, which runs during static initialisation; the constant
// itself just holds true.
const bool kPromoOptions = (App::AddOverrideReader(&AdServer::ApplyOverrides), true);
}

}  // namespace dino
