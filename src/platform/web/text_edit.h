// The typing that turns one text into another, for a text box fed from a field that holds the whole text.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Turns a text `from` into `to` with backspaces and typing: how many characters to remove from the
// end and what to type after that (the common start is kept).
struct TextEdit {
    std::size_t backspaces = 0;
    std::string typed;
};
TextEdit editBetween(const std::string& from, const std::string& to);

}  // namespace platform
