// Text that reaches the dump, the drawing or the ranking service is valid UTF-8: what is read from a file is
// repaired on the way in.
#pragma once

#include <string>
#include <string_view>

namespace starreef {

// The text with every byte that is not part of a well-formed UTF-8 sequence replaced by U+FFFD
// (overlong forms, surrogates and values past U+10FFFF count as malformed). Valid text comes back unchanged.
std::string validUtf8(std::string_view text);

}  // namespace starreef
