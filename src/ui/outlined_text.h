#pragma once

#include "engine/canvas.h"

#include <string>

namespace starreef {

// Text with an outline of `width` pixels in `outline`, the text itself in the canvas's colour,
// in the canvas's current font and alignment.
void drawOutlinedText(engine::Canvas& canvas, double x, double y, const std::string& text,
                      engine::Color outline, double width, double wrapWidth = -1, double lineSpacing = -1);

}  // namespace starreef
