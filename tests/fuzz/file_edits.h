// Damage to a valid save file, as a fuzz input describes it.
#pragma once

#include "platform/file_storage.h"

#include <string>
#include <vector>

namespace starreef::testing {

// Edits to a valid file: each edit is one byte naming a line (one past the last appends) and the text up to
// the next line break, which replaces that line.
inline std::string editedFile(const std::string& valid, const std::string& edits) {
    std::vector<std::string> lines = platform::splitLines(valid);
    std::size_t at = 0;
    while (at < edits.size()) {
        const std::size_t line = static_cast<unsigned char>(edits[at++]) % (lines.size() + 1);
        std::size_t end = edits.find('\n', at);
        if (end == std::string::npos) end = edits.size();
        std::string text = edits.substr(at, end - at);
        at = end + 1;
        if (line == lines.size()) lines.push_back(text);
        else lines[line] = text;
    }
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

}  // namespace starreef::testing
