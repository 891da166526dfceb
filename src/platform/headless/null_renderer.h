// A renderer that draws nothing; text is measured from the font size alone. For tests of the engine.
#pragma once

#include "platform/renderer.h"

#include <algorithm>
#include <string>

namespace platform {

// Counts frames, images and texts and keeps only the last image file and the last text, so a test
// can check what was drawn without any pixels.
class NullRenderer : public Renderer {
public:
    void beginFrame(Color) override { ++frames; }
    void endFrame() override {}
    void drawImage(const ImageRef& image, double, double, double, double, double, double, double, Color,
                   double) override {
        lastImage = image.file;
        ++images;
    }
    void drawText(const FontRef&, const std::string& text, double, double, const TextStyle&) override {
        lastText = text;
        ++texts;
    }
    TextSize measureText(const FontRef& font, const std::string& text, double, double) override {
        // Each character, line breaks included, adds half the font size to the width. At size 10,
        // "ab\nc" measures 0.5 * 10 * 4 = 20 wide and 10 * 2 = 20 high; empty text is 0 wide but
        // one line high.
        std::size_t lines = 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        return {0.5 * font.size * static_cast<double>(text.size()), double(font.size) * double(lines)};
    }
    void fillRect(double, double, double, double, Color, double) override {}
    void fillRoundRect(double, double, double, double, double, Color, double) override {}
    bool savePng(const std::string&) override { return false; }

    int frames = 0, images = 0, texts = 0;
    std::string lastImage, lastText;
};

}  // namespace platform
