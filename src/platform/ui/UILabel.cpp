#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/UIQuad.h"

namespace dino {

namespace {
// Screen pixels per local unit are rounded to quarters, so a label under a scale tween (a press
// pulse) is rendered again a few times, not every frame.
float QuantizedDensity(float density) {
    if (!std::isfinite(density) || density <= 0) return 1;
    return std::clamp(std::round(density * 4) / 4, 0.25f, 16.f);
}

// "UI Root/Panel/Title": the label's object for a warning.
std::string ObjectPath(const SceneObject& o) {
    std::string path = o.name();
    for (const SceneObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

}  // namespace

void UILabel::WarnMissing(std::u32string_view missing) const {
    // Once for each text a label is given, however often it is laid out again (a size change, a
    // press pulse): a promotion text from the server may hold what the packaged subset lacks.
    if (warnedText_ == text) return;
    warnedText_ = text;
    Log::Warning("label " + ObjectPath(gameObject()) + ": the fonts have no glyph for " +
                 FontCache::DescribeCharacters(missing) + " of \"" + text + "\"; those draw as boxes");
}

const UILabel::Layout& UILabel::CurrentLayout() const {
    Layout& l = layout_;
    if (laidOut_ && l.text == text && l.font == font && l.fontSize == fontSize && l.maxWidth == maxWidth)
        return l;
    laidOut_ = true;
    pictureStale_ = true;
    l.text = text;
    l.font = font;
    l.fontSize = fontSize;
    l.maxWidth = maxWidth;
    l.lines.clear();
    l.size = {};
    std::u32string missing;
    l.used = text.empty() ? nullptr : FontCache::Choose(text, fontSize, font, missing);
    if (!missing.empty()) WarnMissing(missing);
    if (!l.used) return l;
    const int wrap = maxWidth > 0 ? std::max(1, static_cast<int>(std::floor(maxWidth))) : 0;
    l.lines = l.used->Wrap(text, wrap);
    int widest = 0;
    for (const auto& line : l.lines) widest = std::max(widest, l.used->MeasureWidth(line));
    l.size = {static_cast<float>(widest),
              static_cast<float>(l.used->lineHeight() * static_cast<int>(l.lines.size()))};
    return l;
}

const std::vector<std::string>& UILabel::lines() const {
    return CurrentLayout().lines;
}

Vector2 UILabel::printedSize() const {
    return CurrentLayout().size;
}

UIFont* UILabel::usedFont() const {
    return CurrentLayout().used;
}

void UILabel::MakePixelPerfect() {
    Refresh();
}

void UILabel::Refresh() {
    const Vector2 s = printedSize();
    width = s.x;
    height = s.y;
}

bool UILabel::Content(const Texture*& texture, UIQuad&, DrawContext* ctx) const {
    const Layout& l = CurrentLayout();
    if (!l.used || l.size.x <= 0) return false;
    const float density = ctx ? ctx->pixelsPerUnit * std::abs(transform().lossyScale().y) : 1.f;
    const int px =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * QuantizedDensity(density))));
    if (pictureStale_ || px != pictureSize_ || alignment != pictureAlignment_) {
        UIFont* f = px == l.used->size() ? l.used : FontCache::Get(l.used->family(), px);
        picture_ = f ? f->Render(l.lines, Color::White(), alignment) : nullptr;
        pictureSize_ = px;
        pictureAlignment_ = alignment;
        pictureStale_ = false;
    }
    texture = picture_.get();
    return texture != nullptr;
}

DINO_REGISTER(UILabel, UIWidget) {
    t.Field("text", &UILabel::text);
    t.Field("fontSize", &UILabel::fontSize);
    t.Field("font", &UILabel::font);
    t.Field("maxWidth", &UILabel::maxWidth);
    t.Field("alignment", &UILabel::alignment);
}

}  // namespace dino
