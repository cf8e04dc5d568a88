/*
 * Computes the scroll panel's clip rectangle from the screen's proportions, at start and again
 * whenever Fit is called.
 */
#include "screens/promo/FixAdView.h"

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIPanel.h"

namespace dino {

void FixAdView::Start() {
    Fit();
}

void FixAdView::Fit() {
    UIPanel* panel = gameObject().GetComponent<UIPanel>();
    const ScreenSize screen = Device::screenSize();
    if (!panel || screen.width <= 0) {
        Log::Warning("FixAdView: " + gameObject().path() + " has no UIPanel to fit");
        return;
    }
    const float v = static_cast<float>(screen.height) * 1024.f / static_cast<float>(screen.width);
    const float title = static_cast<float>(m_TitleHeight);
    const UIAnchor* anchor = gameObject().GetComponent<UIAnchor>();
    const bool centred = anchor && anchor->enabled() && anchor->side == UIAnchorSide::Center;
    // The rectangle is given by centre and size. On a 1024 by 768 screen with a title of 60 it is
    // 708 high, centred at -414 from the top edge or at -30 from the middle.
    panel->SetRect(0, centred ? -title / 2 : -v / 2 - title / 2, 2000, v - title);
}

DINO_REGISTER(FixAdView, Script) {
    t.Field("m_TitleHeight", &FixAdView::m_TitleHeight);
}

}  // namespace dino
