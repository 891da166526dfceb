#pragma once
// Compresses a file's bytes into the gzip format browsers accept as Content-Encoding: gzip.
#include <string>
#include <string_view>

namespace ranking {

std::string gzipBody(std::string_view bytes);

}  // namespace ranking
