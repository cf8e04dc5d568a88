#pragma once
#include <memory>
#include <string>

#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIWidget.h"

namespace dino {

// One sprite of an atlas, stretched over the widget's rectangle. An unknown sprite name draws
// nothing (with one warning per atlas and name).
class UISprite : public UIWidget {
    DINO_COMPONENT(UISprite)
  public:
    std::shared_ptr<UIAtlas> atlas;
    std::string spriteName;

    // The sprite's rectangle in atlas pixels; null when atlas or name does not give one.
    const Rect* spriteRect() const;
    // width x height := the sprite's pixel size.
    void MakePixelPerfect() override;

  protected:
    bool Content(const Texture*& texture, UIQuad& quad, DrawContext* ctx) const override;

  private:
    // The lookup of the last name asked for (fields are read every frame; names rarely change).
    mutable std::weak_ptr<const UIAtlas> cachedAtlas_;  // weak: the cache must not keep an atlas loaded
    mutable std::string cachedName_;
    mutable const Rect* cachedRect_ = nullptr;
};

}  // namespace dino
