#pragma once
// What the service tells browsers a file is, by its name's ending, and whether it is worth compressing.
#include <string_view>

namespace ranking {

struct MediaType {
    std::string_view type;  // the Content-Type value
    bool compressible;      // text and code shrink; pictures, sound and fonts are compressed already
};

MediaType mediaTypeOf(std::string_view fileName);

}  // namespace ranking
