// Builds a save file: every value line followed by its check string.
#pragma once

#include "core/check_string.h"
#include "core/line_file.h"

#include <string>
#include <vector>

namespace starreef {

class SaveWriter {
public:
    explicit SaveWriter(const Game& game) : game_(game) {}
    void text(const std::string& value, const std::string& label) {
        std::string v = withoutLineBreaks(value);
        lines.push_back(v);
        lines.push_back(hashIt(game_, v, label));
    }
    void number(double value, const std::string& label) { text(numberText(value), label); }
    void plain(const std::string& value) { lines.push_back(withoutLineBreaks(value)); }
    // A text value never holds a line break: it would shift every later line of the file. Every other
    // character is kept as the player gave it.
    static std::string withoutLineBreaks(std::string v) {
        for (char& c : v)
            if (c == '\n' || c == '\r') c = ' ';
        return v;
    }
    std::vector<std::string> lines;

private:
    const Game& game_;
};

// Reads a save file back: a value, then its check string.
struct CheckedText {
    std::string value;
    bool valid = false;
};
struct CheckedNumber {
    double value = 0;
    bool valid = false;
};

class SaveReader {
public:
    SaveReader(const Game& game, LineReader reader) : game_(game), reader_(std::move(reader)) {}
    CheckedText text(const std::string& label) {
        std::string v = reader_.text();
        std::string check = reader_.text();
        return {v, check == hashIt(game_, v, label)};
    }
    CheckedNumber number(const std::string& label) {
        double v = reader_.number();
        std::string check = reader_.text();
        return {v, check == hashIt(game_, v, label)};
    }
    // Reads a value and passes over its check line without comparing.
    std::string uncheckedText() {
        std::string v = reader_.text();
        reader_.text();
        return v;
    }
    double uncheckedNumber() {
        double v = reader_.number();
        reader_.text();
        return v;
    }
    LineReader& lines() { return reader_; }

private:
    const Game& game_;
    LineReader reader_;
};

}  // namespace starreef
