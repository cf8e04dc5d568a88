/*
 * Defines the destructor where SceneObject is complete, so roots_ can delete its objects.
 */
#include "platform/object/Scene.h"

#include "platform/object/SceneObject.h"

namespace dino {

Scene::~Scene() = default;

}  // namespace dino
