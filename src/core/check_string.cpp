/*
 * Hashes a value's text, its label and a salt into one MD5 check string; numbers are first turned
 * into text by numberText.
 */
#include "core/check_string.h"

#include "core/game.h"
#include "core/line_file.h"
#include "platform/md5.h"

namespace starreef {

std::string checkString(const std::string& valueText, const std::string& label, const std::string& salt,
                        int repeat) {
    std::string digest = platform::md5Hex(valueText + label + salt);
    // Each round hashes the previous hex text: repeat 2 makes three MD5 passes, 0 makes one.
    for (int i = 0; i < repeat; ++i) digest = platform::md5Hex(digest);
    return digest;
}

std::string hashIt(const Game& game, const std::string& value, const std::string& label) {
    return checkString(value, label, game.settings.get("check.salt"), game.settings.getInt("check.repeat", 0));
}

std::string hashIt(const Game& game, double value, const std::string& label) {
    return hashIt(game, numberText(value), label);
}

}  // namespace starreef
