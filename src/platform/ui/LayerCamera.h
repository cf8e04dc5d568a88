#pragma once

namespace dino {

class Camera;
class SceneObject;

// The camera that draws `obj`: of the enabled cameras whose culling mask holds its layer, the one
// drawn last (highest depth; the first enabled among equals). Null when no camera sees the layer.
Camera* LayerCamera(const SceneObject& obj);

}  // namespace dino
