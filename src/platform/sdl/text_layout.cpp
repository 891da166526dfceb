#include "platform/sdl/text_layout.h"

namespace platform::text {

namespace {

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when it is malformed.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;        // no overlong forms
        if (lead == 0xED) high = 0x9F;       // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;       // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

void wrapParagraph(const std::string& paragraph, double wrapWidth,
                   const std::function<double(const std::string&)>& width, std::vector<std::string>& out) {
    if (wrapWidth < 0 || paragraph.find(' ') == std::string::npos || width(paragraph) <= wrapWidth) {
        out.push_back(paragraph);
        return;
    }
    std::string line;
    std::size_t start = 0;
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;  // runs of spaces collapse where a line breaks
        if (line.empty()) {
            line = word;
            continue;
        }
        std::string candidate = line + ' ' + word;
        if (width(candidate) <= wrapWidth) {
            line = std::move(candidate);
        } else {
            out.push_back(std::move(line));
            line = word;
        }
    }
    out.push_back(std::move(line));
}

}  // namespace

std::string sanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

void popLastCharacter(std::string& text) {
    if (text.empty()) return;
    std::size_t i = text.size() - 1;
    // Step back over continuation bytes, at most three of them.
    while (i > 0 && text.size() - i < 4 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    if (sequenceLength(text, i) == text.size() - i)
        text.erase(i);
    else
        text.pop_back();  // not a whole character: drop the stray byte only
}

std::vector<std::string> layoutLines(const std::string& text, double wrapWidth,
                                     const std::function<double(const std::string&)>& width) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = text.size();
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r') --stop;
        wrapParagraph(text.substr(start, stop - start), wrapWidth, width, lines);
        if (last) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace platform::text
