#include "encoding/number_text.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <locale.h>
#include <stdlib.h>

#include <cmath>

namespace encoding {

namespace {

// The shortest digits that read back as the value, which is not whole. {fmt} writes them with an exponent only
// below 0.0001 ("1.5e-07"): then the same digits after "0." and the zeros the exponent stands for ("0.00000015").
std::string fractionText(double value) {
    char buffer[64];  // the longest is "-2.2250738585072014e-308"
    char* const end = fmt::format_to(buffer, FMT_COMPILE("{}"), value);
    *end = '\0';
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    if (e == std::string_view::npos) return std::string(text);
    const bool negative = buffer[0] == '-';
    std::string out = negative ? "-0." : "0.";
    out.append(static_cast<std::size_t>(-1 - std::strtol(buffer + e + 1, nullptr, 10)), '0');
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') out += c;
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digitsAt(std::string_view text, std::size_t i) {
    std::size_t n = 0;
    while (i + n < text.size() && isDigit(text[i + n])) ++n;
    return n;
}

// The length of the decimal number at the start of the text (see leadingNumber), or 0.
std::size_t numberLength(std::string_view text) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t whole = digitsAt(text, i);
    i += whole;
    std::size_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        fraction = digitsAt(text, i + 1);
        if (whole + fraction > 0) i += 1 + fraction;
    }
    if (whole + fraction == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t exponent = digitsAt(text, j);
        if (exponent > 0) i = j + exponent;
    }
    return i;
}

// The C library's reader in the "C" locale, whatever locale the process runs in (a decimal comma elsewhere).
double readDecimal(const std::string& text) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(text.c_str(), nullptr, c);
}

}  // namespace

std::string numberText(double value) {
    if (value == 0) return "0";  // also -0
    if (!std::isfinite(value)) return fmt::format("{}", value);
    // A whole number in all its digits; any other value in the shortest digits that read back the same.
    if (std::floor(value) == value) {
        if (std::fabs(value) < 9.2e18) return fmt::format_int(static_cast<long long>(value)).str();
        return fmt::format("{:.0f}", value);
    }
    return fractionText(value);
}

std::string numberText(std::int64_t value) { return fmt::format_int(value).str(); }

std::string numberText(std::uint64_t value) { return fmt::format_int(value).str(); }

std::optional<LeadingNumber> leadingNumber(std::string_view text) {
    const std::size_t length = numberLength(text);
    if (length == 0) return std::nullopt;
    const double value = readDecimal(std::string(text.substr(0, length)));
    if (!std::isfinite(value)) return std::nullopt;
    return LeadingNumber{value, length};
}

std::optional<double> numberFromText(std::string_view text) {
    const auto number = leadingNumber(text);
    if (!number || number->length != text.size()) return std::nullopt;
    return number->value;
}

}  // namespace encoding
