// Text layout shared by the renderer and the text-input overlay: UTF-8 clean-up and line breaking.
#pragma once

#include "encoding/utf8.h"
#include "platform/renderer.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// The text with every byte that is not part of a well-formed UTF-8 character replaced by U+FFFD.
inline std::string sanitizeUtf8(std::string_view text) { return encoding::validUtf8(text); }

// Removes the last UTF-8 character (not just its last byte); nothing happens to an empty text.
void popLastCharacter(std::string& text);

// Splits text into the lines it is drawn in: "\n" always breaks ("\r\n" too); when wrapWidth >= 0 a line
// wider than wrapWidth is broken at spaces, as many words on a line as fit. A single word wider than
// wrapWidth keeps a line of its own. `width` measures a line.
std::vector<std::string> layoutLines(const std::string& text, double wrapWidth,
                                     const std::function<double(const std::string&)>& width);

}  // namespace platform::text

namespace platform {

// Whether text in this style is drawn upright at its own size: on a software canvas it is then blended at whole
// pixels like a picture, and a clip cuts it pixel for pixel alike; other text is drawn from lines rasterised
// whole, which a clip cannot cut so.
inline bool cutLikeAPicture(const TextStyle& style) { return style.angle == 0 && style.xscale == 1 && style.yscale == 1; }

}  // namespace platform
