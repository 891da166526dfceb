#include "ui/outlined_text.h"

#include <cmath>
#include <numbers>

namespace starreef {

void drawOutlinedText(engine::Canvas& canvas, double x, double y, const std::string& text, engine::Color outline,
                      double width, double wrapWidth, double lineSpacing) {
    engine::Color fill = canvas.color();
    canvas.setColor(outline);
    // Copies around a circle of the outline's width; more of them for wider outlines so it stays round.
    int copies = width <= 2 ? 8 : 16;
    for (int i = 0; i < copies; ++i) {
        double a = 2 * std::numbers::pi * i / copies;
        canvas.drawText(x + width * std::cos(a), y + width * std::sin(a), text, wrapWidth, lineSpacing);
    }
    canvas.setColor(fill);
    canvas.drawText(x, y, text, wrapWidth, lineSpacing);
}

}  // namespace starreef
