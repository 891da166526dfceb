// Text handed from the page to the game: the page's Module.starreefText(s) makes a UTF-8 copy in the
// game's memory, which takePageText turns into a string and frees.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The copy's text ("" for null), and the copy freed.
std::string takePageText(char* copy);
// The same, but nullopt for null.
std::optional<std::string> takePageTextOrNone(char* copy);

}  // namespace platform
