/*
 * Resolves a sprite name to its rectangle in the atlas, then hands the atlas texture and the
 * matching texture coordinates to the widget's drawing. spriteRect holds the cached lookup that
 * both sizing and drawing go through.
 */
#include "platform/ui/UISprite.h"

#include <set>
#include <utility>

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/UIQuad.h"

namespace dino {

namespace {
void WarnMissing(const UIAtlas& atlas, const std::string& name, const SceneObject& where) {
    // Shared by all sprites, so a second sprite with the same atlas path and name stays silent.
    static std::set<std::pair<std::string, std::string>> warned;
    if (warned.emplace(atlas.path(), name).second)
        Log::Warning("atlas \"" + atlas.path() + "\" has no sprite \"" + name + "\" (UISprite on " +
                     where.path() + ")");
}
}  // namespace

const Rect* UISprite::spriteRect() const {
    if (!atlas || atlas->released() || spriteName.empty()) return nullptr;
    // If the cached atlas is gone, lock() gives null and cannot equal the atlas in use, so its old
    // rectangle is not returned. A failed lookup is cached too, as null.
    if (cachedAtlas_.lock() != atlas || cachedName_ != spriteName) {
        cachedAtlas_ = atlas;
        cachedName_ = spriteName;
        cachedRect_ = atlas->Find(spriteName);
        if (!cachedRect_) WarnMissing(*atlas, spriteName, gameObject());
    }
    return cachedRect_;
}

void UISprite::MakePixelPerfect() {
    if (const Rect* r = spriteRect()) {
        width = r->width;
        height = r->height;
    }
}

bool UISprite::Content(const Texture*& texture, UIQuad& quad, DrawContext*) const {
    const Rect* r = spriteRect();
    // A rectangle implies a live atlas, so `atlas` needs no null test of its own here.
    if (!r || !atlas->texture()) return false;
    texture = atlas->texture().get();
    atlas->UVs(*r, quad.u0, quad.v0, quad.u1, quad.v1);
    return true;
}

DINO_REGISTER(UISprite, UIWidget) {
    t.Field("atlas", &UISprite::atlas);
    t.Field("spriteName", &UISprite::spriteName);
}

}  // namespace dino
