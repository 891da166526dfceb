/*
 * Resolves a file name to a Content-Type and a compressible flag through a table fixed at compile
 * time. The lookup takes the text after the last dot, lowers its case and scans the table, falling
 * back to a generic binary type. Nothing here changes at run time, so concurrent calls need no
 * lock.
 */
#include "media_types.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace ranking {

namespace {

struct Entry {
    std::string_view ending;
    MediaType media;
};

// Endings must be written in lower case and without the dot, because the lookup compares them with
// a lowered ending. The views point at string literals, so a returned MediaType stays valid for
// the whole run.
constexpr std::array entries{
    Entry{"html", {"text/html; charset=utf-8", true}},
    Entry{"htm", {"text/html; charset=utf-8", true}},
    Entry{"js", {"text/javascript; charset=utf-8", true}},
    Entry{"mjs", {"text/javascript; charset=utf-8", true}},
    Entry{"css", {"text/css; charset=utf-8", true}},
    Entry{"wasm", {"application/wasm", true}},
    Entry{"data", {"application/octet-stream", true}},
    Entry{"json", {"application/json", true}},
    Entry{"map", {"application/json", true}},
    Entry{"webmanifest", {"application/manifest+json", true}},
    Entry{"txt", {"text/plain; charset=utf-8", true}},
    Entry{"xml", {"application/xml", true}},
    Entry{"svg", {"image/svg+xml", true}},
    Entry{"ico", {"image/x-icon", true}},
    Entry{"png", {"image/png", false}},
    Entry{"jpg", {"image/jpeg", false}},
    Entry{"jpeg", {"image/jpeg", false}},
    Entry{"webp", {"image/webp", false}},
    Entry{"ogg", {"audio/ogg", false}},
    Entry{"wav", {"audio/wav", true}},
    Entry{"mp3", {"audio/mpeg", false}},
    Entry{"ttf", {"font/ttf", true}},
    Entry{"otf", {"font/otf", true}},
    Entry{"woff", {"font/woff", false}},
    Entry{"woff2", {"font/woff2", false}},
};

constexpr MediaType unknown{"application/octet-stream", false};

}  // namespace

MediaType mediaTypeOf(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return unknown;
    // "Logo.PNG" gives "png" after lowering; "a.tar.gz" gives only "gz"; "name." gives an empty
    // ending, which matches no entry.
    std::string ending(fileName.substr(dot + 1));
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& entry : entries) {
        if (entry.ending == ending) return entry.media;
    }
    return unknown;
}

}  // namespace ranking
