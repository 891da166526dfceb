// UTF-8, checked one way everywhere: text that reaches the dump, the drawing or the ranking service is valid
// UTF-8, and what is read from a file or typed is repaired on the way in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace encoding {

// The length of the well-formed UTF-8 sequence that starts at text[i], or 0 when it is malformed (overlong
// forms, surrogates, values past U+10FFFF, a stray continuation byte or a sequence cut short).
std::size_t sequenceLength(std::string_view text, std::size_t i);

// The code point of the well-formed sequence at text[i], moving i past it; -1 (i unchanged) when malformed.
long nextCodePoint(std::string_view text, std::size_t& i);

// The text with every byte that is not part of a well-formed UTF-8 sequence replaced by U+FFFD.
// Valid text comes back unchanged.
std::string validUtf8(std::string_view text);

}  // namespace encoding
