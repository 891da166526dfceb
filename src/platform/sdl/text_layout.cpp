/*
 * Breaks text into drawn lines and removes its last character whole. layoutLines cuts the text at
 * newlines and passes each piece to wrapParagraph, which appends at least one line to the shared
 * vector, so blank lines survive and order is kept.
 */
#include "platform/sdl/text_layout.h"

namespace platform::text {

namespace {

void wrapParagraph(const std::string& paragraph, double wrapWidth,
                   const std::function<double(const std::string&)>& width, std::vector<std::string>& out) {
    // A negative wrapWidth turns wrapping off; a paragraph that leaves here keeps its runs of
    // spaces.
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
        // After the last word start becomes size + 1, which ends the loop.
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
    // The words still held, or an empty line when the paragraph was only spaces too wide to fit.
    out.push_back(std::move(line));
}

}  // namespace

void popLastCharacter(std::string& text) {
    if (text.empty()) return;
    std::size_t i = text.size() - 1;
    // Step back over continuation bytes, at most three of them.
    while (i > 0 && text.size() - i < 4 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    // With a two-byte character at the end, i stops at size - 2 and both bytes go.
    if (encoding::sequenceLength(text, i) == text.size() - i)
        text.erase(i);
    else
        text.pop_back();  // not a whole character: drop the stray byte only
}

std::vector<std::string> layoutLines(const std::string& text, double wrapWidth,
                                     const std::function<double(const std::string&)>& width) {
    std::vector<std::string> lines;
    // Empty text gives no lines, whereas a lone newline gives two empty ones.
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
