/*
 * Splits non-negative values into buckets at three levels and builds from them the parameters and
 * the SQL that count the players ahead of a value. bucket and values rest on the same width and
 * dropped, so a bucket number and its range agree. aheadParameters and aheadSql must walk the
 * levels in the same order, since placeholders are matched by position. changes gives the updates
 * that keep the stored counts in step with the players.
 */
#include "rank_index.h"

#include <algorithm>
#include <bit>

namespace ranking::rank_index {

namespace {

// Bits of the value kept by each level's bucket, after the leading one.
constexpr int kept[levels] = {0, 5, 11};

int width(std::int64_t value) { return std::bit_width(static_cast<std::uint64_t>(value)); }

// The bits dropped from value at a level.
int dropped(int level, std::int64_t value) { return std::max(0, width(value) - 1 - kept[level]); }

}  // namespace

std::int64_t bucket(int level, std::int64_t value) {
    // The magnitude, then the kept bits below the leading one.
    const int s = dropped(level, value);
    // Zero has no leading one, so nothing is subtracted and its bucket is 0. At level 1, 100 has
    // width 7, drops 1 bit and leaves 36 below the 64: 7 * 32 + 18 = 242.
    const std::int64_t below = value - (width(value) > 0 ? std::int64_t{1} << (width(value) - 1) : 0);
    return (static_cast<std::int64_t>(width(value)) << kept[level]) + (below >> s);
}

Range values(int level, std::int64_t value) {
    const int s = dropped(level, value);
    // Clearing the dropped bits gives the lowest member: 100 at level 0 drops 6 bits, so its range
    // is 64 to 127.
    const std::int64_t first = (value >> s) << s;
    return {first, first + (std::int64_t{1} << s) - 1};
}

std::vector<std::int64_t> aheadParameters(std::int64_t value, bool lowestFirst) {
    // For 100 with the highest first: 7, then 242 and 255, then 14372 and 14373, then 100 and 100.
    std::vector<std::int64_t> out;
    for (int level = 0; level < levels; ++level) {
        out.push_back(bucket(level, value));
        if (level > 0) {
            const Range parent = values(level - 1, value);
            out.push_back(bucket(level, lowestFirst ? parent.first : parent.last));
        }
    }
    out.push_back(value);
    const Range own = values(levels - 1, value);
    out.push_back(lowestFirst ? own.first : own.last);
    return out;
}

std::string aheadSql(const std::string& column, bool lowestFirst, char marker) {
    int next = 1;
    const auto parameter = [&] { return std::string(1, marker) + std::to_string(next++); };
    const std::string col = parameter();
    const char* ahead = lowestFirst ? " < " : " > ";
    const char* within = lowestFirst ? " >= " : " <= ";
    std::string sql = "SELECT ";
    for (int level = 0; level < levels; ++level) {
        // Each statement takes at most one new placeholder, because the order of calls within one
        // expression is not fixed.
        sql += "(SELECT coalesce(sum(n), 0) FROM rank_counts WHERE col = " + col +
               " AND level = " + std::to_string(level) + " AND bucket" + ahead + parameter();
        if (level > 0) sql += " AND bucket" + std::string(within) + parameter();
        sql += ") + ";
    }
    sql += "(SELECT count(*) FROM players WHERE " + column + ahead + parameter();
    sql += " AND " + column + within + parameter() + ")";
    return sql;
}

std::vector<CountChange> changes(const std::optional<Figures>& before, const std::optional<Figures>& after) {
    std::vector<CountChange> out;
    for (Column column : allColumns) {
        for (int level = 0; level < levels; ++level) {
            const auto was = before ? std::optional(bucket(level, (*before)[column])) : std::nullopt;
            const auto now = after ? std::optional(bucket(level, (*after)[column])) : std::nullopt;
            // Going from 100 to 101 changes nothing at levels 0 and 1; level 2 loses one in 14372
            // and gains one in 14373.
            if (was == now) continue;
            if (was) out.push_back({static_cast<int>(column), level, *was, -1});
            if (now) out.push_back({static_cast<int>(column), level, *now, +1});
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace ranking::rank_index
