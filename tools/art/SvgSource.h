#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace dino::art {

struct Pivot {
    float x = 0.5f;  // 0 = left edge, 1 = right edge
    float y = 0.5f;  // 0 = bottom edge, 1 = top edge (y up, as in the world)
};

// One drawing, read and checked before anything is rasterized. The root <svg> states the sprite's
// size in pixels at 100 pixels per world unit (width="160" is 1.6 units) and, for a sprite of its
// own, its pivot as data-pivot="x y" in fractions of the size. The checks stop what nanosvg would
// silently get wrong: a broken file, a zero size, text (not drawn), <defs>/<use>/<style> and friends
// (unsupported), gradients in absolute coordinates, a fill naming a gradient that does not exist.
class SvgSource {
  public:
    // Throws ArtError whose message starts with `displayName`.
    static SvgSource Load(const std::filesystem::path& file, const std::string& displayName, bool needsPivot);
    static SvgSource Parse(std::string text, const std::string& displayName, bool needsPivot);

    const std::string& text() const { return m_Text; }
    const std::string& name() const { return m_Name; }
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    const std::optional<Pivot>& pivot() const { return m_Pivot; }

  private:
    std::string m_Text;
    std::string m_Name;
    int m_Width = 0;
    int m_Height = 0;
    std::optional<Pivot> m_Pivot;
};

}  // namespace dino::art
