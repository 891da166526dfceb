// The headless mode: no window and no audio device; a script drives the game frame by frame.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace starreef {

struct HeadlessRunOptions {
    std::string script;  // path of the script file
    std::string storageDir;
    std::string assetsDir;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> clock;  // YYYY-MM-DDTHH:MM:SS, local time
    std::string language = "en";
    std::string os = "other";
    double osVersion = 0;
    bool network = true;
    std::string rankingUrl;
};

// Runs the script; 0 when it ran to its end, 2 for a bad script line (named on `err`), 1 for other failures.
int runHeadless(const HeadlessRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace starreef
