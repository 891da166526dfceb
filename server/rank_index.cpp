#include "rank_index.h"

#include <algorithm>
#include <bit>

namespace ranking::rank_index {

namespace {

constexpr int mantissaBits = 8;

int shift(std::int64_t value) {
    const int width = std::bit_width(static_cast<std::uint64_t>(value));
    return std::max(0, width - mantissaBits);
}

}  // namespace

std::int64_t bucket(int level, std::int64_t value) {
    const int s = shift(value);
    if (level == coarse) return s;
    return (static_cast<std::int64_t>(s) << mantissaBits) + (value >> s);
}

Range fineValues(std::int64_t value) {
    const int s = shift(value);
    const std::int64_t low = (value >> s) << s;
    return {low, low + (std::int64_t{1} << s) - 1};
}

Range fineBuckets(std::int64_t value) {
    const std::int64_t s = shift(value);
    return {s << mantissaBits, ((s + 1) << mantissaBits) - 1};
}

std::vector<CountChange> changes(const std::optional<Figures>& before, const std::optional<Figures>& after) {
    std::vector<CountChange> out;
    for (Column column : allColumns) {
        for (int level : {coarse, fine}) {
            const auto was = before ? std::optional(bucket(level, (*before)[column])) : std::nullopt;
            const auto now = after ? std::optional(bucket(level, (*after)[column])) : std::nullopt;
            if (was == now) continue;
            if (was) out.push_back({static_cast<int>(column), level, *was, -1});
            if (now) out.push_back({static_cast<int>(column), level, *now, +1});
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace ranking::rank_index
