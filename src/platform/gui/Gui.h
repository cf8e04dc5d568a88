#pragma once
#include <memory>
#include <string_view>

#include "platform/gui/GuiStyle.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace dino {

class Texture;

// The immediate-mode GUI for scripts' OnGUI hooks: each call draws once, in the frame's GUI pass,
// over everything else. Coordinates are GUI pixels with the origin at the screen's top-left and y
// growing downward (Input and cameras count screen pixels from the bottom-left); a Rect's x, y is
// its top-left corner here. Without a GuiModule in the engine every call does nothing.
class Gui {
  public:
    // The texture stretched over `position`, tinted by `color` (alpha included). A null texture
    // draws nothing.
    static void DrawTexture(const Rect& position, const std::shared_ptr<Texture>& texture,
                            Color color = Color::White());
    // Text with colour markup (see ParseColorMarkup), laid out by `style` from the rectangle's
    // top-left; lines past the rectangle's bottom still show, as the style's height is the
    // caller's business (CalcHeight).
    static void Label(const Rect& position, std::string_view text, const GuiStyle& style = {});
    // A tinted box with centred text; true in the frame a finger lifts inside it after landing
    // there without dragging.
    static bool Button(const Rect& position, std::string_view text, const GuiStyle& style = ButtonStyle());

    // Until EndScrollView, calls draw inside `position` only, in the coordinates of `viewRect`
    // (the content), moved by the scroll position. Dragging a finger in the view scrolls it; the
    // position comes back clamped to the content (0 .. content size - view size).
    static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect);
    static void EndScrollView();

    // Commands issued with a larger depth are drawn under those with a smaller one (equal depths
    // in issue order). Back to 0 before each pass: set it at the top of each OnGUI that needs it.
    static int depth();
    static void SetDepth(int depth);

    // The whole screen in GUI pixels.
    static Rect screenRect();
    // A screen point (origin bottom-left, as Input gives it) in GUI pixels.
    static Vector2 ScreenToGuiPoint(Vector2 screen);

    static GuiStyle ButtonStyle();
    static constexpr Color kButtonColor{0.25f, 0.25f, 0.25f, 0.85f};
};

}  // namespace dino
