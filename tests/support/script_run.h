// Runs the real game headless on a script, in this process, and reads back what it dumped.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace starreef::testing {

struct ScriptResult {
    int exitCode = 0;
    std::string out, err;
    std::vector<nlohmann::json> dumps;  // every `dump` of the script, in order
};

struct ScriptOptions {
    std::string storageDir;  // made fresh when empty
    std::string clock = "2026-06-01T12:00:00";
    std::uint64_t seed = 11;
    std::string language = "en";
    std::string os = "other";
    std::string assetsDir;  // the source tree's data/ when empty
    std::string rankingUrl;  // requests really go there when set
};

// Each `dump` line of the script is given a file of its own; write just `dump`.
ScriptResult runScript(const std::vector<std::string>& lines, ScriptOptions& options);

}  // namespace starreef::testing
