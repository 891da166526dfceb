// The window's platform services with what the command line told it in place of the machine's own facts:
// a fixed random seed, a wall clock that starts at a given moment, the device language, the network.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace starreef {

struct ToldFacts {
    std::optional<std::uint64_t> seed;
    std::optional<double> clockStart;  // seconds since the epoch
    std::optional<std::string> language;
    std::optional<bool> network;  // off: the device says so and every request fails at once, as offline
};

class ToldServices {
public:
    ToldServices(platform::Services& machine, const ToldFacts& facts);
    ~ToldServices();
    platform::Services& services() { return services_; }

private:
    struct Replacements;
    std::unique_ptr<Replacements> replaced_;
    platform::Services services_;
};

}  // namespace starreef
