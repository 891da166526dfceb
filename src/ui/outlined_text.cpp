/*
 * Draws the outline copies first and the fill last, so the fill stays on top; radius 3 costs 7 * 7
 * + 1 = 50 text draws.
 */
#include "ui/outlined_text.h"

namespace starreef {

void drawOutlinedText(engine::Canvas& canvas, engine::Color outline, engine::Color fill, double x, double y,
                      int radius, const std::string& text) {
    canvas.setColor(outline);
    for (int i = -radius; i <= radius; ++i)
        for (int n = -radius; n <= radius; ++n) canvas.drawText(x + i, y + n, text);
    canvas.setColor(fill);
    canvas.drawText(x, y, text);
    canvas.setColor({0, 0, 0});
}

}  // namespace starreef
