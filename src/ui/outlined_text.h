#pragma once

#include "engine/canvas.h"

#include <string>

namespace starreef {

// Text with an outline: the text in `outline` at every whole-pixel offset of the square of `radius` around
// (x, y) ((2 * radius + 1)^2 copies, the centre among them), then once in `fill` at (x, y), in the canvas's
// current font and alignment. Leaves the canvas's colour black.
void drawOutlinedText(engine::Canvas& canvas, engine::Color outline, engine::Color fill, double x, double y,
                      int radius, const std::string& text);

}  // namespace starreef
