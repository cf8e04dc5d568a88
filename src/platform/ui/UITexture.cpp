/*
 * Supplies a whole texture, and its pixel size, to the widget it extends; the quad keeps its
 * default coordinates of 0 to 1, so the full picture shows.
 */
#include "platform/ui/UITexture.h"

#include "platform/reflect/Registry.h"
#include "platform/ui/UIQuad.h"

namespace dino {

void UITexture::MakePixelPerfect() {
    if (!mainTexture || mainTexture->released()) return;
    width = static_cast<float>(mainTexture->width());
    height = static_cast<float>(mainTexture->height());
}

bool UITexture::Content(const Texture*& texture, UIQuad&, DrawContext*) const {
    // Returning false makes the widget draw nothing.
    if (!mainTexture || mainTexture->released()) return false;
    texture = mainTexture.get();
    return true;
}

DINO_REGISTER(UITexture, UIWidget) {
    t.Field("mainTexture", &UITexture::mainTexture);
}

}  // namespace dino
