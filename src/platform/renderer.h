// Pixels: the drawing primitives the engine's canvas is built on.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255;
};

// An image file rasterised at a fixed size in scene pixels.
struct ImageRef {
    std::string file;  // absolute path of an SVG or PNG
    int width = 0, height = 0;
    const std::string* keptName = nullptr;  // keptFileName(file) where it was asked for already, or null
};

struct FontRef {
    std::string file;  // absolute path of a TTF/OTF
    int size = 32;     // pixel size in scene pixels
};

struct TextSize {
    double width = 0, height = 0;
};

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

struct TextStyle {
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    Color color;
    double alpha = 1;
    double wrapWidth = -1;    // < 0: no wrapping
    double lineSpacing = -1;  // < 0: the font's own line height
    double xscale = 1, yscale = 1, angle = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // The scene size every draw call is given in.
    virtual void beginFrame(Color clear) = 0;
    virtual void endFrame() = 0;
    // Draws `image` with its origin (ox, oy) placed at (x, y), scaled and rotated about the origin
    // (angle in degrees, counter-clockwise); negative scales mirror.
    virtual void drawImage(const ImageRef& image, double x, double y, double ox, double oy,
                           double xscale, double yscale, double angle, Color blend, double alpha) = 0;
    // Text, "\n" breaks lines; wrapping at spaces when wrapWidth >= 0.
    virtual void drawText(const FontRef& font, const std::string& text, double x, double y,
                          const TextStyle& style) = 0;
    virtual TextSize measureText(const FontRef& font, const std::string& text, double wrapWidth,
                                 double lineSpacing) = 0;
    virtual void fillRect(double x1, double y1, double x2, double y2, Color color, double alpha) = 0;
    virtual void fillRoundRect(double x1, double y1, double x2, double y2, double radius, Color color,
                               double alpha) = 0;
    // Writes what the current frame has drawn so far as a PNG at scene size.
    virtual bool savePng(const std::string& path) = 0;
};

}  // namespace platform
