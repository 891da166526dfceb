/*
 * Takes over a zero-terminated text from the heap: copies it into a std::string, then frees it.
 */
#include "platform/web/page_text.h"

#include <cstdlib>

namespace platform {

std::optional<std::string> takePageTextOrNone(char* copy) {
    if (!copy) return std::nullopt;
    std::string text(copy);
    std::free(copy);
    return text;
}

std::string takePageText(char* copy) { return takePageTextOrNone(copy).value_or(std::string()); }

}  // namespace platform
