/*
 * Limits how many new names and renames one install key and one address may claim within a sliding
 * hour. allows only checks, and record adds the event, so a refused claim uses up nothing unless
 * the caller records it. Both work on the same counters from countersOf and share events_ under
 * the mutex.
 */
#include "claim_limits.h"

namespace ranking {

namespace {

constexpr auto window = std::chrono::hours(1);

}  // namespace

std::array<ClaimLimits::Counter, 2> ClaimLimits::countersOf(Kind kind, const KeyHash& key,
                                                            const std::string& address) const {
    const bool names = kind == Kind::newName;
    const std::string prefix = names ? "n" : "r";
    // The prefixes nk, na, rk and ra keep kinds, keys and addresses apart in one map. An empty key
    // or address gives an empty id, which both callers skip.
    return {Counter{key.empty() ? "" : prefix + "k" + key, names ? limits_.newNamesPerInstall : limits_.renamesPerInstall},
            Counter{address.empty() ? "" : prefix + "a" + address,
                    names ? limits_.newNamesPerAddress : limits_.renamesPerAddress}};
}

bool ClaimLimits::allows(Kind kind, const KeyHash& key, const std::string& address) {
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    for (const auto& counter : countersOf(kind, key, address)) {
        // A limit of 0 means unlimited.
        if (counter.id.empty() || counter.limit == 0) continue;
        const auto found = events_.find(counter.id);
        if (found == events_.end()) continue;
        auto& times = found->second;
        while (!times.empty() && now - times.front() >= window) times.pop_front();
        // With a limit of 3, a fourth claim is refused until the oldest of the three is a full
        // hour old.
        if (times.size() >= counter.limit) return false;
    }
    return true;
}

void ClaimLimits::record(Kind kind, const KeyHash& key, const std::string& address) {
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    for (const auto& counter : countersOf(kind, key, address)) {
        if (!counter.id.empty() && counter.limit > 0) events_[counter.id].push_back(now);
    }
    // allows trims only the ids it is asked about, so every 4096th call sweeps the whole map to
    // drop ids that never come back.
    if (++recorded_ % 4096 == 0) forget(now);
}

// Changes events_ without locking, so the caller must hold mutex_.
void ClaimLimits::forget(Clock::time_point now) {
    for (auto entry = events_.begin(); entry != events_.end();) {
        auto& times = entry->second;
        while (!times.empty() && now - times.front() >= window) times.pop_front();
        entry = times.empty() ? events_.erase(entry) : std::next(entry);
    }
}

}  // namespace ranking
