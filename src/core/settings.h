// Values fixed for a build: `key = value` lines of data/settings.ini, `#` comments.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace starreef {

class Settings {
public:
    static Settings parse(const std::string& text);
    std::string get(const std::string& key, const std::string& fallback = "") const;
    int getInt(const std::string& key, int fallback) const;
    void set(const std::string& key, const std::string& value) { values_[key] = value; }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // What makes these settings unusable, one line per key ("check.salt is missing"); empty when they will do.
    // Without a salt or with a wrong repeat count every check string fails and the player's purchases are
    // reset, so the game must not start on such settings.
    std::vector<std::string> problems() const;

    static constexpr int largestRepeat = 1000;

private:
    std::map<std::string, std::string> values_;
};

}  // namespace starreef
