// Numbers as text, the same on every platform: one way to write them (from {fmt}) and one way to read them
// (the C library's reader in the "C" locale), for save files, ranking requests, cache files and scripts alike.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace encoding {

// Plain decimal digits, never an exponent: a whole number exactly and without a fraction ("350", "-4",
// "100000000000000000000"); any other value the shortest text that reads back as the same value ("0.5",
// "0.1", "0.0000001"). -0 is "0". Values that are not finite come out as "nan", "-nan", "inf" or "-inf".
std::string numberText(double value);
std::string numberText(std::int64_t value);
std::string numberText(std::uint64_t value);
// Any other whole type (int, long, unsigned, ...) goes the whole-number way, never through double.
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, std::int64_t> && !std::same_as<T, std::uint64_t>)
std::string numberText(T value) {
    if constexpr (std::signed_integral<T>)
        return numberText(static_cast<std::int64_t>(value));
    else
        return numberText(static_cast<std::uint64_t>(value));
}

// A decimal number at the start of a text: an optional '-', digits with an optional '.' and fraction (".5" and
// "5." too), then optionally 'e' or 'E', an optional sign and digits. No '+', spaces, "inf", "nan" or hex.
struct LeadingNumber {
    double value = 0;
    std::size_t length = 0;  // characters it takes
};
// The number the text starts with; nullopt when it starts with none, or with one too large to be finite.
std::optional<LeadingNumber> leadingNumber(std::string_view text);
// The number that is the whole text; nullopt when anything else is there too.
std::optional<double> numberFromText(std::string_view text);

}  // namespace encoding
