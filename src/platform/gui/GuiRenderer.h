#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/GuiCommand.h"
#include "platform/render/GeometryBatch.h"

namespace dino {

class RenderDevice;
class Texture;

// Draws a pass of GUI commands over the frame, in the order given, clipping each to its
// rectangle. Text lines are rendered once into textures kept while they keep being drawn.
class GuiRenderer {
  public:
    // Text textures not drawn for this many passes are dropped.
    static constexpr int kKeepPasses = 30;

    void Draw(RenderDevice& device, const std::vector<GuiCommand>& commands);
    void Clear() { text_.clear(); }

    int lastDrawCalls() const { return drawCalls_; }
    size_t cachedTexts() const { return text_.size(); }

  private:
    struct Cached {
        std::shared_ptr<Texture> texture;  // null: nothing to draw (a blank or unrenderable line)
        uint64_t lastPass = 0;
    };
    using Key = std::pair<std::pair<std::string, int>, std::string>;  // (family, size), text

    const Texture* TextTexture(const GuiCommand& c);
    void SetClip(RenderDevice& device, const Rect& clip, int width, int height);
    void Evict();

    GeometryBatch batch_;
    std::map<Key, Cached> text_;
    uint64_t pass_ = 0;
    int drawCalls_ = 0;
};

}  // namespace dino
