#pragma once
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/object/Script.h"
#include "platform/reflect/FieldTypes.h"

namespace dino {

class Camera;

enum class UIAnchorSide { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };
DINO_ENUM(UIAnchorSide, BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center);

// Keeps its object at a side, a corner or the centre of what a camera sees, `pixelOffset` screen
// pixels away (x right, y up). It places the object when it starts and again whenever the screen,
// the camera or its own fields change, so it follows a resized window; in between the object may
// be moved by other scripts. Only x and y are set; z stays.
class UIAnchor : public Script {
    DINO_COMPONENT(UIAnchor)
  public:
    UIAnchorSide side = UIAnchorSide::Center;
    Vector2 pixelOffset;
    Ref<Camera> uiCamera;  // empty: the camera that draws this object's layer (see LayerCamera)

    // Places the object now.
    void Apply();

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    struct Inputs {
        int screenW = 0, screenH = 0;
        const Camera* camera = nullptr;
        float size = 0;
        Vector3 cameraPos;
        UIAnchorSide side = UIAnchorSide::Center;
        Vector2 offset;
        bool operator==(const Inputs&) const = default;
    };
    Inputs Current(Camera*& cam) const;

    Inputs applied_;
    bool hasApplied_ = false;
};

}  // namespace dino
