#include "platform/sdl/frame_record.h"

#include "platform/sdl/sdl_platform.h"

#include <algorithm>

namespace platform {

namespace {

bool sameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

bool sameStyle(const TextStyle& a, const TextStyle& b) {
    return a.halign == b.halign && a.valign == b.valign && sameColor(a.color, b.color) && a.alpha == b.alpha &&
           a.wrapWidth == b.wrapWidth && a.lineSpacing == b.lineSpacing && a.xscale == b.xscale &&
           a.yscale == b.yscale && a.angle == b.angle;
}

}  // namespace

bool FrameRecord::Call::operator==(const Call& o) const {
    return kind == o.kind && width == o.width && height == o.height && std::equal(v, v + 9, o.v) &&
           sameColor(color, o.color) && sameStyle(style, o.style) && file == o.file && text == o.text;
}

void FrameRecord::beginFrame(Color clear) {
    before_.swap(calls_);
    calls_.clear();
    clearBefore_ = clear_;
    clear_ = clear;
    frames_ = std::min(frames_ + 1, 2);
}

bool FrameRecord::changed() const {
    return frames_ < 2 || !sameColor(clear_, clearBefore_) || calls_ != before_;
}

void FrameRecord::drawImage(const ImageRef& image, double x, double y, double ox, double oy, double xscale,
                            double yscale, double angle, Color blend, double alpha) {
    Call c;
    c.kind = Call::Kind::image;
    c.file = image.file;
    c.width = image.width;
    c.height = image.height;
    double v[9] = {x, y, ox, oy, xscale, yscale, angle, alpha, 0};
    std::copy(v, v + 9, c.v);
    c.color = blend;
    calls_.push_back(std::move(c));
}

void FrameRecord::drawText(const FontRef& font, const std::string& text, double x, double y,
                           const TextStyle& style) {
    Call c;
    c.kind = Call::Kind::text;
    c.file = font.file;
    c.width = font.size;
    c.text = text;
    c.v[0] = x;
    c.v[1] = y;
    c.style = style;
    calls_.push_back(std::move(c));
}

TextSize FrameRecord::measureText(const FontRef& font, const std::string& text, double wrapWidth,
                                  double lineSpacing) {
    return measurer_.measureText(font, text, wrapWidth, lineSpacing);
}

void FrameRecord::fillRect(double x1, double y1, double x2, double y2, Color color, double alpha) {
    Call c;
    c.kind = Call::Kind::rect;
    double v[9] = {x1, y1, x2, y2, alpha, 0, 0, 0, 0};
    std::copy(v, v + 9, c.v);
    c.color = color;
    calls_.push_back(std::move(c));
}

void FrameRecord::fillRoundRect(double x1, double y1, double x2, double y2, double radius, Color color,
                                double alpha) {
    Call c;
    c.kind = Call::Kind::roundRect;
    double v[9] = {x1, y1, x2, y2, radius, alpha, 0, 0, 0};
    std::copy(v, v + 9, c.v);
    c.color = color;
    calls_.push_back(std::move(c));
}

void FrameRecord::playOnto(Renderer& target) const {
    target.beginFrame(clear_);
    for (const Call& c : calls_) {
        switch (c.kind) {
            case Call::Kind::image:
                target.drawImage({c.file, c.width, c.height}, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5], c.v[6],
                                 c.color, c.v[7]);
                break;
            case Call::Kind::text: target.drawText({c.file, c.width}, c.text, c.v[0], c.v[1], c.style); break;
            case Call::Kind::rect: target.fillRect(c.v[0], c.v[1], c.v[2], c.v[3], c.color, c.v[4]); break;
            case Call::Kind::roundRect:
                target.fillRoundRect(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.color, c.v[5]);
                break;
        }
    }
    target.endFrame();
}

bool FrameRecord::savePng(const std::string& path) {
    auto software = makeSoftwareRenderer(sceneWidth_, sceneHeight_);
    if (!software) return false;
    playOnto(*software);
    return software->savePng(path);
}

}  // namespace platform
