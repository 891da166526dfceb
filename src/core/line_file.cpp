#include "core/line_file.h"

#include "core/utf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace starreef {

std::string numberText(double v) {
    if (!std::isfinite(v)) return "0";
    if (v == std::floor(v) && std::fabs(v) < 9.0e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
        return buf;
    }
    // Plain digits at any size: a line file holds no exponent, and a check string is made from this text.
    char buf[512];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

static std::size_t numberStart(const std::string& line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i < line.size() && line[i] == '+') ++i;
    return i;
}

bool startsWithNumber(const std::string& line) {
    std::size_t i = numberStart(line);
    if (i < line.size() && line[i] == '-') ++i;
    if (i < line.size() && line[i] == '.') ++i;
    return i < line.size() && line[i] >= '0' && line[i] <= '9';
}

double parseNumber(const std::string& line) {
    if (!startsWithNumber(line)) return 0;
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i < line.size() && line[i] == '+') ++i;
    const char* begin = line.data() + i;
    const char* end = line.data() + line.size();
    // Only plain decimal numbers: no "nan" or "inf" from a file.
    if (begin == end) return 0;
    char c = *begin == '-' && begin + 1 < end ? begin[1] : *begin;
    if (!((c >= '0' && c <= '9') || c == '.')) return 0;
    double out = 0;
    auto [p, ec] = std::from_chars(begin, end, out, std::chars_format::general);
    if (ec != std::errc() || !std::isfinite(out)) return 0;
    return out;
}

std::string LineReader::text() {
    if (atEnd()) {
        ++next_;
        return "";
    }
    return validUtf8(lines_[next_++]);
}

double LineReader::number() { return parseNumber(text()); }

}  // namespace starreef
