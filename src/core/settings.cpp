#include "core/settings.h"

#include "platform/file_storage.h"

#include <charconv>

namespace starreef {

static std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

Settings Settings::parse(const std::string& text) {
    Settings s;
    for (const std::string& raw : platform::splitLines(text)) {
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        s.values_[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return s;
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

std::vector<std::string> Settings::problems() const {
    std::vector<std::string> found;
    for (const char* key : {"check.salt", "check.open_label"})
        if (get(key).empty()) found.push_back(std::string(key) + " is missing or empty");
    const int repeat = getInt("check.repeat", 0);
    if (repeat < 1 || repeat > largestRepeat)
        found.push_back("check.repeat must be a whole number from 1 to " + std::to_string(largestRepeat));
    return found;
}

int Settings::getInt(const std::string& key, int fallback) const {
    std::string v = get(key);
    int out = fallback;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && p == v.data() + v.size() ? out : fallback;
}

}  // namespace starreef
