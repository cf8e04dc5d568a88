#pragma once
#include <memory>

#include "platform/assets/Asset.h"

namespace dino {

class SceneObject;

// A loaded object tree that is in no scene: the source of copies ("Prefabs/hint_button").
class Template final : public Asset {
  public:
    static constexpr const char* kAssetType = "Template";
    explicit Template(std::unique_ptr<SceneObject> root);
    ~Template() override;
    // A released template (its bundle was unloaded with its assets) has no tree any more.
    bool empty() const { return root_ == nullptr; }
    const SceneObject& root() const { return *root_; }
    SceneObject& root() { return *root_; }

  protected:
    void OnRelease() override;

  private:
    std::unique_ptr<SceneObject> root_;
};

}  // namespace dino
