#include "core/line_file.h"

#include "encoding/number_text.h"
#include "encoding/utf8.h"

#include <cmath>

namespace starreef {

std::string numberText(double v) {
    // A line file holds plain digits only (no exponent, no "nan"), and a check string is made from this text.
    return std::isfinite(v) ? encoding::numberText(v) : "0";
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
    // Only plain decimal numbers: no "nan" or "inf" from a file.
    const auto number = encoding::leadingNumber(std::string_view(line).substr(numberStart(line)));
    return number ? number->value : 0;
}

std::string LineReader::text() {
    if (atEnd()) {
        ++next_;
        return "";
    }
    return encoding::validUtf8(lines_[next_++]);
}

double LineReader::number() { return parseNumber(text()); }

}  // namespace starreef
