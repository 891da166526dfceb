#pragma once
// How many names an install key and a client address may claim, and how often they may rename, within any
// hour; kept in this instance's memory (several instances behind a balancer each count their own share).
#include "ranking_store.h"

#include <array>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace ranking {

struct NameLimits {
    // Per hour; 0: no limit.
    std::size_t newNamesPerInstall = 3;
    std::size_t newNamesPerAddress = 20;  // many players may share one address (a school, a mobile network)
    std::size_t renamesPerInstall = 6;
    std::size_t renamesPerAddress = 40;
    // A name without an upload for this long may be claimed by another install; zero: never.
    std::chrono::seconds releaseAfter{0};
};

class ClaimLimits {
public:
    enum class Kind { newName, rename };

    explicit ClaimLimits(const NameLimits& limits) : limits_(limits) {}

    // Takes one claim of the kind for the install and the address, when both are under their limits: key is
    // the install key's hash (empty: none), address the client's (empty: not counted). Checking and taking
    // are one step, so requests arriving together cannot all pass the check.
    bool take(Kind kind, const KeyHash& key, const std::string& address);
    // Gives back a claim taken but not used (the store refused the request, or failed).
    void giveBack(Kind kind, const KeyHash& key, const std::string& address);

private:
    using Clock = std::chrono::steady_clock;
    struct Counter {
        std::string id;
        std::size_t limit;
    };
    std::array<Counter, 2> countersOf(Kind kind, const KeyHash& key, const std::string& address) const;
    void forget(Clock::time_point now);  // under the mutex

    const NameLimits limits_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::deque<Clock::time_point>> events_;
    std::size_t taken_ = 0;
};

}  // namespace ranking
