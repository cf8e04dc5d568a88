#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace dino {

class SceneObject;

// A loaded scene: its root objects and its settings. The world keeps the active scene and the
// persistent scene that holds objects surviving scene changes.
class Scene {
  public:
    explicit Scene(std::string name, std::string path = {})
        : name_(std::move(name)), path_(std::move(path)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    Vector2 gravity{0, -9.81f};
    Color backgroundColor{0.49f, 0.75f, 0.93f, 1};

  private:
    friend class World;
    std::string name_;
    std::string path_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace dino
