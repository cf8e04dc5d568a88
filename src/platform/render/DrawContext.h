#pragma once
#include "platform/render/GeometryBatch.h"
#include "platform/render/Matrix3x4.h"

namespace dino {

// What a renderer needs to draw itself for one camera.
struct DrawContext {
    GeometryBatch& batch;
    Matrix3x4 worldToPixel;  // world point -> screen pixel (y down); only the x and y rows matter
    float pixelsPerUnit;     // screen pixels per world unit at this camera's zoom
};

}  // namespace dino
