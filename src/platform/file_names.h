// File names kept once for the whole program: pictures and fonts are told apart by the address of their
// name, compared and hashed as a pointer, without reading the name's characters frame after frame.
#pragma once

#include <string>

namespace platform {

// The one copy of `file`, the same for the same name wherever it comes from, valid until the program ends.
// It keeps one string per name ever asked for: the game's art and fonts (a few hundred).
const std::string* keptFileName(const std::string& file);

}  // namespace platform
