#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace starreef {

struct WindowRunOptions {
    std::string storageDir;
    std::string assetsDir;
    std::string rankingUrl;  // overrides the setting when not empty
    // For trying things out and for tests; each left unset is the machine's own.
    std::optional<std::uint64_t> seed;   // fixed seed of the random source
    std::optional<std::string> clock;    // YYYY-MM-DDTHH:MM:SS local time: the wall clock starts there and runs on
    std::optional<std::string> language; // the device language the platform reports
    std::optional<bool> network;         // what the platform says of the network connection
};

// The game in a real window until the player closes it.
int runWindow(const WindowRunOptions& options);

}  // namespace starreef
