/*
 * Compresses a whole buffer with a single deflate() call into an output sized beforehand for the
 * worst case, then trims it.
 */
#include "gzip_body.h"

#include <zlib.h>

#include <stdexcept>

namespace ranking {

std::string gzipBody(std::string_view bytes) {
    z_stream stream{};
    // 15 window bits + 16: a gzip header and trailer instead of zlib's.
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib: cannot start compressing");
    }
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    const auto written = stream.total_out;
    deflateEnd(&stream);
    // deflateBound() leaves room for everything, so one Z_FINISH call has to end the stream. The
    // state is already freed here, so throwing does not leak it.
    if (rc != Z_STREAM_END) throw std::runtime_error("zlib: compressing failed");
    out.resize(written);
    return out;
}

}  // namespace ranking
