// Values fixed for a build: `key = value` lines of data/settings.ini, `#` comments.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace starreef {

class Settings {
public:
    static Settings parse(const std::string& text);
    std::string get(const std::string& key, const std::string& fallback = "") const;
    int getInt(const std::string& key, int fallback) const;
    void set(const std::string& key, const std::string& value) { values_[key] = value; }
    bool has(const std::string& key) const { return values_.count(key) != 0; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace starreef
