#include "app/command_line.h"

#include "platform/system_clock.h"

#include <charconv>
#include <filesystem>

namespace starreef {

namespace fs = std::filesystem;

std::string commandLineProblem(bool dataDirGiven, const std::string& dataDir, const std::string& script,
                               const std::string& clock) {
    std::error_code ec;
    if (dataDirGiven && dataDir.empty()) return "--data-dir takes a folder, not an empty name";
    if (!dataDir.empty() && fs::exists(dataDir, ec) && !fs::is_directory(dataDir, ec))
        return "--data-dir " + dataDir + " is not a folder";
    if (!script.empty() && !fs::is_regular_file(script, ec)) return "--script " + script + " is not a file";
    platform::DateTime parts;
    if (!clock.empty() && !platform::parseLocalTime(clock, parts))
        return "--clock " + clock + " is no moment: it takes YYYY-MM-DDTHH:MM:SS, a real date from 1970 to 9999";
    return "";
}

std::optional<std::uint64_t> wholeSeed(const std::string& text) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace starreef
