#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/Matrix3x4.h"

namespace dino {

// An orthographic camera looking along its object's +z axis (place it at a negative z, such as -10,
// to look at a scene drawn around z = 0). It sees `orthographicSize` world units above and below its
// centre and `aspect` times that to each side; depth along the view never culls.
// Screen points are in pixels with the origin at the bottom-left corner of the screen, y up; their z
// is the distance along the view. Viewport points run from 0 to 1 across the screen.
class Camera : public Component {
    DINO_COMPONENT(Camera)
  public:
    float orthographicSize = 5;  // half the view's height, world units
    float depth = 0;             // cameras draw in increasing depth
    int cullingMask = -1;        // object layer bits it sees (-1: all)
    bool clearColor = true;  // fill the screen with backgroundColor first (false: draw over lower cameras)
    Color backgroundColor = Color::FromRGBA8(49, 77, 121);

    // The first enabled camera tagged "MainCamera" (in the order they were enabled), or null.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static std::vector<Camera*> allCameras();
    static void GetAllCameras(std::vector<Camera*>& out);  // the same, into a reused vector

    // Width over height of the screen.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // The world x-y box the camera sees.
    Rect ViewRect() const;
    // World point -> drawing pixel (y down) for an output of `width` x `height` pixels.
    Matrix3x4 WorldToPixel(int width, int height) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dino
