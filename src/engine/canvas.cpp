#include "engine/canvas.h"

#include <cmath>

namespace engine {

void Canvas::reset() {
    font_ = "fo_standard";
    halign_ = HAlign::left;
    valign_ = VAlign::top;
    color_ = {};
    alpha_ = 1;
}

void Canvas::drawSprite(const std::string& name, int frame, double x, double y, double xscale, double yscale,
                        double angle, Color blend, double alpha) {
    const Sprite* s = sprites_.sprite(name);
    if (!s || s->frames.empty()) return;
    int n = static_cast<int>(s->frames.size());
    int f = ((frame % n) + n) % n;
    renderer_.drawImage(s->frames[f], x, y, s->originX, s->originY, xscale, yscale, angle, blend, alpha);
}

const platform::FontRef* Canvas::currentFont() const {
    const platform::FontRef* f = sprites_.font(font_);
    return f ? f : sprites_.font("fo_standard");
}

void Canvas::drawText(double x, double y, const std::string& text, double wrapWidth, double lineSpacing,
                      double xscale, double yscale, double angle) {
    const platform::FontRef* f = currentFont();
    if (!f || text.empty()) return;
    platform::TextStyle style;
    style.halign = halign_;
    style.valign = valign_;
    style.color = color_;
    style.alpha = alpha_;
    style.wrapWidth = wrapWidth;
    style.lineSpacing = lineSpacing;
    style.xscale = xscale;
    style.yscale = yscale;
    style.angle = angle;
    renderer_.drawText(*f, text, x, y, style);
}

platform::TextSize Canvas::measureText(const std::string& text, double wrapWidth, double lineSpacing) {
    const platform::FontRef* f = currentFont();
    if (!f) return {};
    return renderer_.measureText(*f, text, wrapWidth, lineSpacing);
}

void Canvas::fillRect(double x1, double y1, double x2, double y2, Color c, double alpha) {
    renderer_.fillRect(x1, y1, x2, y2, c, alpha);
}

void Canvas::fillRoundRect(double x1, double y1, double x2, double y2, double radius, Color c, double alpha) {
    renderer_.fillRoundRect(x1, y1, x2, y2, radius, c, alpha);
}

}  // namespace engine
