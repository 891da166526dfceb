// Drawing for entities: sprites, text in the current font and alignment, rectangles.
#pragma once

#include "engine/sprite_library.h"
#include "platform/renderer.h"

#include <string>

namespace engine {

using platform::Color;
using platform::HAlign;
using platform::VAlign;

class Canvas {
public:
    Canvas(platform::Renderer& renderer, const SpriteLibrary& sprites) : renderer_(renderer), sprites_(sprites) {}

    // Draw state, kept until changed.
    void setFont(const std::string& font) { font_ = font; }
    const std::string& font() const { return font_; }
    void setAlign(HAlign h, VAlign v) { halign_ = h; valign_ = v; }
    void setColor(Color c) { color_ = c; }
    Color color() const { return color_; }
    void setAlpha(double a) { alpha_ = a; }
    double alpha() const { return alpha_; }
    void reset();  // font "fo_standard", left/top, white, opaque

    void drawSprite(const std::string& sprite, int frame, double x, double y, double xscale = 1,
                    double yscale = 1, double angle = 0, Color blend = {}, double alpha = 1);
    void drawText(double x, double y, const std::string& text, double wrapWidth = -1, double lineSpacing = -1,
                  double xscale = 1, double yscale = 1, double angle = 0);
    platform::TextSize measureText(const std::string& text, double wrapWidth = -1, double lineSpacing = -1);
    void fillRect(double x1, double y1, double x2, double y2, Color c, double alpha = 1);
    void fillRoundRect(double x1, double y1, double x2, double y2, double radius, Color c, double alpha = 1);

    const SpriteLibrary& sprites() const { return sprites_; }
    platform::Renderer& renderer() { return renderer_; }

private:
    const platform::FontRef* currentFont() const;

    platform::Renderer& renderer_;
    const SpriteLibrary& sprites_;
    std::string font_ = "fo_standard";
    HAlign halign_ = HAlign::left;
    VAlign valign_ = VAlign::top;
    Color color_;
    double alpha_ = 1;
};

}  // namespace engine
