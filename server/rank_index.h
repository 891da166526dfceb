#pragma once
// The counts behind a player's rank. Every value falls in a coarse bucket (its binary magnitude) and a fine
// bucket (its magnitude and its top eight bits, so at most 256 values wide in relative terms 1/128); the store
// keeps, per column, how many players each bucket holds, changed in the same transaction as the players. The
// number of players ahead of a value is then a sum over at most 50 coarse counts, at most 255 fine counts
// and the players of one fine bucket: it does not grow with the rank.
#include "ranking_store.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ranking::rank_index {

inline constexpr int coarse = 0;
inline constexpr int fine = 1;

// The bucket of value (0 to 2^62) at a level; larger values never get a smaller bucket.
std::int64_t bucket(int level, std::int64_t value);

struct Range {
    std::int64_t first;  // included
    std::int64_t last;   // included
};
// The values that share value's fine bucket.
Range fineValues(std::int64_t value);
// The fine buckets that share value's coarse bucket.
Range fineBuckets(std::int64_t value);

struct CountChange {
    int column;
    int level;
    std::int64_t bucket;
    int delta;
    auto operator<=>(const CountChange&) const = default;
};
// The count changes for a player whose figures go from before to after (nullopt: no player), sorted so that
// concurrent writers always touch the count rows in the same order.
std::vector<CountChange> changes(const std::optional<Figures>& before, const std::optional<Figures>& after);

}  // namespace ranking::rank_index
