/*
 * Turns one pass of GUI commands into textured quads, batched for as long as the clip rectangle
 * stays the same. Draw resolves each command to a texture, either its own or a text line looked up
 * in a cache, and evicts stale lines at the end. A pass counter ties these steps together:
 * TextTexture stamps entries with it and Evict measures their age against it.
 */
#include "platform/gui/GuiRenderer.h"

#include <SDL.h>

#include <cmath>

#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/UIFont.h"

namespace dino {

void GuiRenderer::Draw(RenderDevice& device, const std::vector<GuiCommand>& commands) {
    // Counting starts at 1, which leaves a lastPass of 0 free to mark a cache entry that was only
    // just created.
    ++pass_;
    int w = 0, h = 0;
    device.OutputSize(w, h);
    batch_.Begin(device.renderer(), device.id());
    bool clipped = false;
    Rect clip{};
    for (const GuiCommand& c : commands) {
        if (!clipped || !(c.clip == clip)) {
            // Quads already queued belong to the old clip, so they must be drawn before it
            // changes.
            batch_.Flush();
            SetClip(device, c.clip, w, h);
            clip = c.clip;
            clipped = true;
        }
        const Texture* tex = c.kind == GuiCommand::Kind::Text ? TextTexture(c) : c.texture.get();
        if (!tex) continue;
        // Text keeps its rendered size, so glyphs are never stretched.
        const Rect r = c.kind == GuiCommand::Kind::Text ? Rect{std::round(c.rect.x), std::round(c.rect.y),
                                                               float(tex->width()), float(tex->height())}
                                                        : c.rect;
        batch_.Use(*tex);
        const DrawVertex quad[4] = {
            MakeVertex(r.x, r.y, c.color, 0, 0), MakeVertex(r.xMax(), r.y, c.color, 1, 0),
            MakeVertex(r.xMax(), r.yMax(), c.color, 1, 1), MakeVertex(r.x, r.yMax(), c.color, 0, 1)};
        batch_.AddQuad(quad);
    }
    batch_.Flush();
    SDL_RenderSetClipRect(device.renderer(), nullptr);
    drawCalls_ = batch_.drawCalls();
    Evict();
}

void GuiRenderer::SetClip(RenderDevice& device, const Rect& clip, int width, int height) {
    // Rounds outwards so partly covered pixels stay visible: a clip from 10.4 to 20.2 becomes 10
    // to 21.
    const int x0 = static_cast<int>(std::floor(clip.x)), y0 = static_cast<int>(std::floor(clip.y));
    const int x1 = static_cast<int>(std::ceil(clip.xMax())), y1 = static_cast<int>(std::ceil(clip.yMax()));
    if (x0 <= 0 && y0 <= 0 && x1 >= width && y1 >= height) {
        SDL_RenderSetClipRect(device.renderer(), nullptr);
        return;
    }
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(device.renderer(), &r);
}

const Texture* GuiRenderer::TextTexture(const GuiCommand& c) {
    Cached& entry = text_[{{c.fontFamily, c.fontSize}, c.text}];
    // A null result is kept as well, so a line that cannot be rendered is not tried again in every
    // pass.
    if (entry.lastPass == 0) {
        // White glyphs, tinted per command: one texture serves every colour of the same text.
        if (UIFont* font = FontCache::Get(c.fontFamily, c.fontSize))
            entry.texture = font->Render({c.text}, Color::White());
    }
    entry.lastPass = pass_;
    return entry.texture.get();
}

void GuiRenderer::Evict() {
    // A line last drawn in pass 10 goes at the end of pass 40.
    std::erase_if(text_, [this](const auto& kv) { return pass_ - kv.second.lastPass >= kKeepPasses; });
}

}  // namespace dino
