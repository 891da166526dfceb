#pragma once
// The counts behind a player's rank. Every value falls in one bucket per level: level 0 is its binary
// magnitude, level 1 adds its next 5 bits, level 2 its next 6 (so a level-2 bucket holds values within
// 1/2048 of each other). The store keeps, per column, how many players each bucket holds, changed in the same
// transaction as the players. The players ahead of a value are then a sum over at most 63 level-0 counts and
// 64 counts of each further level (the buckets ahead inside the bucket above) plus the players ahead inside
// one level-2 bucket: it does not grow with the rank.
#include "ranking_store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ranking::rank_index {

inline constexpr int levels = 3;

// The bucket of value (0 to 2^62) at a level; a larger value never gets a smaller bucket.
std::int64_t bucket(int level, std::int64_t value);

struct Range {
    std::int64_t first;  // included
    std::int64_t last;   // included
};
// The values that share value's bucket at a level.
Range values(int level, std::int64_t value);

// The parameters of aheadSql for a value: per level the value's bucket and, from level 1 on, the last
// (lowestFirst: the first) bucket inside its bucket one level up; then the value and the last (first) value
// of its level-2 bucket.
std::vector<std::int64_t> aheadParameters(std::int64_t value, bool lowestFirst);

// The query counting the players strictly ahead of a value in the list by column, with numbered
// placeholders: parameter 1 is the column's number, then aheadParameters in order. marker is "?" for SQLite
// and "$" for PostgreSQL. column must be one of the fixed column names.
std::string aheadSql(const std::string& column, bool lowestFirst, char marker);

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
