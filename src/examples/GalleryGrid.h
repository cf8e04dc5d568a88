#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/object/Script.h"

namespace dino {

class Sprite;
class Template;

// Lays out every sprite of the art kit in a grid of cells, column by column in path order: each
// ".sprite.json" under `folder` of the resources, and each piece of each ".atlas.json" there. The
// folder is walked when the scene starts, so new art shows without touching the scene.
class GalleryGrid : public Script {
    DINO_COMPONENT(GalleryGrid)
  public:
    // One copy per picture, renamed after it ("dino.body", "ui.home.armed"): its child "Picture"
    // shows the sprite, its child "Backdrop" (a tinted sprite renderer) is filled to the cell.
    std::shared_ptr<Template> cell;
    std::string folder = "Textures";
    int rows = 4;
    float spacing = 1.6f;  // world units between cell centres
    float fill = 0.8f;     // share of a cell's side a picture may take

    size_t pictureCount() const { return pictures_; }
    // World box around the cells (empty before the start step).
    Rect bounds() const { return bounds_; }

  protected:
    void Start() override;

  private:
    struct Picture {
        std::string name;
        std::shared_ptr<Sprite> sprite;
    };
    std::vector<Picture> Collect() const;
    void AddAtlas(const std::string& path, std::vector<Picture>& out) const;
    void Place(size_t index, const Picture& p, const std::shared_ptr<Sprite>& blank);

    size_t pictures_ = 0;
    Rect bounds_;
};

}  // namespace dino
