/*
 * Turns GUI calls from scripts into commands for the current engine's GuiModule, which places,
 * clips and later draws them. Nothing is kept here: the module is looked up again for each call
 * that needs it, and without one the caller gets a neutral result, such as false or the scroll
 * position it passed in. Button is built from DrawTexture and Label, and Label from the lines and
 * spans that the style lays out.
 */
#include "platform/gui/Gui.h"

#include "platform/device/Device.h"
#include "platform/gui/GuiModule.h"
#include "platform/render/Texture.h"

namespace dino {

void Gui::DrawTexture(const Rect& position, const std::shared_ptr<Texture>& texture, Color color) {
    GuiModule* m = GuiModule::Find();
    if (!m || !texture) return;
    GuiCommand c;
    c.kind = GuiCommand::Kind::Texture;
    c.texture = texture;
    c.color = color;
    // Add fills in the screen rectangle, the clip and the depth, so the command leaves here
    // without them.
    m->Add(std::move(c), position);
}

void Gui::Label(const Rect& position, std::string_view text, const GuiStyle& style) {
    GuiModule* m = GuiModule::Find();
    if (!m) return;
    const GuiTextBlock block = style.Layout(text, position.width);
    if (!block.font) return;  // nothing to draw with (FontCache has said why)
    const float boxWidth = style.fixedWidth > 0 ? style.fixedWidth : position.width;
    float y = position.y;
    for (const GuiTextLine& line : block.lines) {
        const float slack = boxWidth - static_cast<float>(line.width);
        const float x0 = position.x + (style.alignment == TextAlignment::Left     ? 0.f
                                       : style.alignment == TextAlignment::Center ? slack / 2
                                                                                  : slack);
        for (const GuiTextSpan& s : line.spans) {
            // A command holds one colour, so each span becomes its own.
            GuiCommand c;
            c.kind = GuiCommand::Kind::Text;
            c.text = s.text;
            c.color = s.color;
            c.fontFamily = block.font->family();
            c.fontSize = block.font->size();
            m->Add(std::move(c), {x0 + static_cast<float>(s.x), y, static_cast<float>(s.width),
                                  static_cast<float>(block.lineHeight)});
        }
        y += static_cast<float>(block.lineHeight);
    }
}

GuiStyle Gui::ButtonStyle() {
    GuiStyle s;
    s.alignment = TextAlignment::Center;
    return s;
}

bool Gui::Button(const Rect& position, std::string_view text, const GuiStyle& style) {
    GuiModule* m = GuiModule::Find();
    if (!m) return false;
    DrawTexture(position, Texture::White(), kButtonColor);
    // Label draws from the top, so the text is centred vertically here: 20 high in a box of 40
    // starts 10 down.
    const float textHeight = style.CalcHeight(text, position.width);
    Label({position.x, position.y + (position.height - textHeight) / 2, position.width, textHeight}, text,
          style);
    return m->Clicked(position);
}

Vector2 Gui::BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect) {
    GuiModule* m = GuiModule::Find();
    return m ? m->BeginScrollView(position, scrollPosition, viewRect) : scrollPosition;
}

void Gui::EndScrollView() {
    if (GuiModule* m = GuiModule::Find()) m->EndScrollView();
}

int Gui::depth() {
    GuiModule* m = GuiModule::Find();
    return m ? m->depth : 0;
}

void Gui::SetDepth(int d) {
    if (GuiModule* m = GuiModule::Find()) m->depth = d;
}

Rect Gui::screenRect() {
    return {0, 0, static_cast<float>(Device::screenWidth()), static_cast<float>(Device::screenHeight())};
}

Vector2 Gui::ScreenToGuiPoint(Vector2 screen) {
    return GuiPointer::ToGui(screen);
}

}  // namespace dino
