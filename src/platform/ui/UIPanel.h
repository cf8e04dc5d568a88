#pragma once
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/reflect/FieldTypes.h"

namespace dino {

class SceneObject;

enum class UIClipping { None, HardClip };
DINO_ENUM(UIClipping, None, HardClip);

// Groups the widgets below it: they draw in the panel's depth order (panels by `depth`, then widgets
// by theirs), their alpha is multiplied by the panel's, and with HardClip nothing of them shows
// outside the clipping rectangle (cut exactly at its edges, no soft fade).
// Ordering: every widget under panels of the same `sortingOrder` gets that sorting order plus its
// rank (see UIModule), so panels that share a camera with sprites can be placed among them.
class UIPanel : public Component {
    DINO_COMPONENT(UIPanel)
  public:
    int depth = 0;
    float alpha = 1;
    UIClipping clipping = UIClipping::None;
    Vector2 clipCenter;  // the clipping rectangle in the panel's local units
    Vector2 clipSize{300, 200};
    int sortingOrder = 0;

    // Sets the clipping rectangle by its centre and size, in local units.
    void SetRect(float x, float y, float width, float height);
    // The clipping rectangle in local units (lower-left corner and size).
    Rect clipRect() const;
    bool clips() const { return clipping != UIClipping::None; }
    // The x-y world box of the clipping rectangle (a rotated panel gets the box around it).
    Rect worldClipRect() const;

    // alpha times the alphas of every panel and widget above it (and of other panels on its object).
    float finalAlpha() const;

    // The panel on `obj` or its nearest ancestor; null when there is none.
    static UIPanel* Find(const SceneObject& obj);
};

}  // namespace dino
