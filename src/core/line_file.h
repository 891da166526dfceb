// Line files: one value a line; numbers as plain decimal text, whole numbers without a fraction.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace starreef {

// The text form of a number: "350", "-4", "0.5", "1180.25".
std::string numberText(double value);
// The number at the start of a line; 0 when the line does not start with one (or it is not finite).
double parseNumber(const std::string& line);
// Whether the line starts with a plain decimal number.
bool startsWithNumber(const std::string& line);

// The largest star amount, count or cool-down the game keeps: far past any real game, yet small enough that
// sums stay exact and every conversion to a whole number or a pixel is defined.
inline constexpr double largestAmount = 1e15;
// A value read from a file, held to [lo, hi] (the saved value is used as it is when it lies inside).
inline double heldTo(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

class LineReader {
public:
    explicit LineReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    bool atEnd() const { return next_ >= lines_.size(); }
    std::size_t left() const { return atEnd() ? 0 : lines_.size() - next_; }
    std::size_t lineCount() const { return lines_.size(); }
    // The next line whole (empty past the end), moving on.
    std::string text();
    double number();

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

}  // namespace starreef
