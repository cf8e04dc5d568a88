#pragma once
#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/UIWidget.h"

namespace dino {

// A whole texture stretched over the widget's rectangle: artwork from the resources or a picture
// made at run time (a downloaded image: Texture::FromBytes / FromPixels), set by assigning
// `mainTexture`.
class UITexture : public UIWidget {
    DINO_COMPONENT(UITexture)
  public:
    std::shared_ptr<Texture> mainTexture;

    // width x height := the texture's pixel size.
    void MakePixelPerfect() override;

  protected:
    bool Content(const Texture*& texture, UIQuad& quad, DrawContext* ctx) const override;
};

}  // namespace dino
