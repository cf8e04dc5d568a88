// Reflection of the UI widgets, panels, root, anchor and scroll view: field keys as the templates of
// the screens (the confirm view, the number gate, the promotion panel) write them, and as animation
// curves and tweens find them (`alpha`, `color`, `depth`).
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace dino {

DINO_ENUM(TextAlignment, Left, Center, Right);
// The names stand in the order of the enum in UIPanel.h; a mode added there belongs in this list
// too.
DINO_ENUM(UIClipping, None, HardClip);
DINO_ENUM(UIScalingStyle, FixedWidth, FixedHeight);
DINO_ENUM(UIAnchorSide, BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center);
DINO_ENUM(UIScrollMovement, Horizontal, Vertical, Unrestricted);

// UISprite, UITexture and UILabel name UIWidget as their base below and list just what they add,
// so a field common to widgets belongs here. The keys are plain strings: renaming a member leaves
// its key alone, while changing a key loses the templates and curves that use it.
DINO_REGISTER(UIWidget, Renderer) {
    t.Field("depth", &UIWidget::depth);
    t.Field("width", &UIWidget::width);
    t.Field("height", &UIWidget::height);
    t.Field("pivot", &UIWidget::pivot);
    t.Field("color", &UIWidget::color);
    t.Field("alpha", &UIWidget::alpha);
    // The method is virtual, so a call through this pointer reaches the override of the actual
    // widget, such as UISprite's.
    t.Method("MakePixelPerfect", &UIWidget::MakePixelPerfect);
}

DINO_REGISTER(UISprite, UIWidget) {
    t.Field("atlas", &UISprite::atlas);
    // Can be written without a setter, since spriteRect() compares the name with its cached one at
    // each lookup.
    t.Field("spriteName", &UISprite::spriteName);
}

DINO_REGISTER(UITexture, UIWidget) {
    t.Field("mainTexture", &UITexture::mainTexture);
}

DINO_REGISTER(UILabel, UIWidget) {
    t.Field("text", &UILabel::text);
    t.Field("fontSize", &UILabel::fontSize);
    t.Field("font", &UILabel::font);
    t.Field("maxWidth", &UILabel::maxWidth);
    t.Field("alignment", &UILabel::alignment);
}

DINO_REGISTER(UIPanel, Component) {
    t.Field("depth", &UIPanel::depth);
    t.Field("alpha", &UIPanel::alpha);
    t.Field("clipping", &UIPanel::clipping);
    // On a scrolling panel MoveRelative writes this field as well, so setting it from elsewhere
    // slides the window over the content.
    t.Field("clipCenter", &UIPanel::clipCenter);
    // Written directly, the size does not pass through SetRect and its limit of 0, so keep both
    // parts at 0 or more.
    t.Field("clipSize", &UIPanel::clipSize);
    t.Field("sortingOrder", &UIPanel::sortingOrder);
}

DINO_REGISTER(UIRoot, Script) {
    t.Field("scalingStyle", &UIRoot::scalingStyle);
    // Used with FixedWidth, while manualHeight is used with FixedHeight; values below 1 count as
    // 1.
    t.Field("manualWidth", &UIRoot::manualWidth);
    t.Field("manualHeight", &UIRoot::manualHeight);
}

DINO_REGISTER(UIAnchor, Script) {
    t.Field("side", &UIAnchor::side);
    t.Field("pixelOffset", &UIAnchor::pixelOffset);
    t.Field("uiCamera", &UIAnchor::uiCamera);
}

DINO_REGISTER(UIScrollView, Script) {
    t.Field("movement", &UIScrollView::movement);
    t.Field("canScroll", &UIScrollView::canScroll);
    t.Field("restrictWithinPanel", &UIScrollView::restrictWithinPanel);
    // With 0 the glide keeps its speed until it passes an end, as exp(0) is 1.
    t.Field("momentumDamping", &UIScrollView::momentumDamping);
    // With 0 an overshoot of half a unit or more stays open, because each step is 0.
    t.Field("springStrength", &UIScrollView::springStrength);
}

DINO_REGISTER(UIDragScrollView, Script) {
    t.Field("scrollView", &UIDragScrollView::scrollView);
}

}  // namespace dino
