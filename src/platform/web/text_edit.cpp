#include "platform/web/text_edit.h"

namespace platform {

namespace {

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

TextEdit editBetween(const std::string& from, const std::string& to) {
    std::size_t same = 0;
    while (same < from.size() && same < to.size() && from[same] == to[same]) ++same;
    // Never split a character: back up to the start of the one the texts differ in.
    while (same > 0 && ((same < from.size() && continuation(from[same])) || (same < to.size() && continuation(to[same]))))
        --same;
    TextEdit edit;
    for (std::size_t i = same; i < from.size(); ++i)
        if (!continuation(from[i])) ++edit.backspaces;
    edit.typed = to.substr(same);
    return edit;
}

}  // namespace platform
