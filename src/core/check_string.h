// Check strings: a digest of a saved value with a label naming its field, so that a value changed outside
// the game can be noticed when it is read back.
#pragma once

#include <string>

namespace starreef {

struct Game;

// The check string of `valueText` with `label`, for a given salt and repeat count.
std::string checkString(const std::string& valueText, const std::string& label, const std::string& salt,
                        int repeat);

// With the build's salt and repeat count.
std::string hashIt(const Game& game, const std::string& value, const std::string& label);
std::string hashIt(const Game& game, double value, const std::string& label);

}  // namespace starreef
