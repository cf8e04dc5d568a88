#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace dino {

class SceneObject;

// What a tour needs from the engine's input and rendering services, plugged in by the runtime
// so the tour itself depends on neither. Screen points are pixels, origin bottom-left.
struct TourHooks {
    std::function<void(int finger, Vector2 screen)> touchDown, touchMove, touchUp;
    std::function<void(bool held)> backKey;
    std::function<std::optional<Vector2>(Vector3 world)> worldToScreen;
    // Where a tap on the object lands: the centre of its collider or renderer bounds, else its position.
    std::function<std::optional<Vector3>(SceneObject& obj)> tapPoint;
    std::function<bool(SceneObject& obj)> isSeen;
    std::function<bool(const std::string& path, std::string& error)> screenshot;

    static TourHooks& current();
};

}  // namespace dino
