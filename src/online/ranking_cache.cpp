/*
 * Turns local clock times into fractional day stamps and back, and keeps each ranking list in a
 * line file headed by such a stamp. Writing flattens the rows into numbered cells; reading
 * rebuilds them into the game state, replacing the table held there. The age check looks only at
 * the stamp and the read does not look at it at all, so a caller has to ask for the age first and
 * then decide whether to read.
 */
#include "online/ranking_cache.h"

#include "core/game.h"
#include "core/line_file.h"
#include "encoding/number_text.h"

#include <cmath>
#include <limits>

namespace starreef {

namespace {

constexpr double secondsPerDay = 86400;
constexpr double maxStampDays = 3'000'000;  // some 8000 years

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Counts years from March, so that the leap day is the last day of a year and January and
    // February belong to the year before.
    y -= m <= 2;
    // Rounds towards minus infinity, which plain division would not do for negative years; yoe
    // then stays within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March becomes month 0 and February month 11. (153 * month + 2) / 5 gives the days before a
    // month: 31 for April, 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 days make 400 years, and 719468 moves day 0 to 1970-01-01. That date itself gives era
    // 4 and doe 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The reverse of daysFromCivil, by the same March-based years; it fills the date only and leaves
// the time of day to the caller.
platform::DateTime civilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365, or the last days of a leap year would count
    // towards the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    platform::DateTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (t.month <= 2));
    return t;
}

}  // namespace

std::string rankingCacheFile(const std::string& column, int order) {
    return "mv_ranking_" + column + "_" + encoding::numberText(order) + ".txt";
}

double rankingStamp(const Game& game, double when) {
    const platform::DateTime t = game.platform.clock.localParts(when);
    const double days = static_cast<double>(daysFromCivil(t.year, static_cast<unsigned>(t.month),
                                                          static_cast<unsigned>(t.day)));
    // For example, 06:00 on 1970-01-02 becomes 1.25.
    return days + (t.hour * 3600.0 + t.minute * 60.0 + t.second) / secondsPerDay;
}

double momentOfRankingStamp(const Game& game, double stamp) {
    // A stamp that no clock of ours wrote (an edited file) counts as the start of 1970: long stale.
    if (!(stamp >= 0 && stamp < maxStampDays)) return game.platform.clock.fromLocalParts({});
    const double days = std::floor(stamp);
    // Rounded, not cut off, because a fraction of a day is seldom exact in binary and a cut could
    // lose a second. A stamp of 1.25 gives 21600 seconds, so 06:00:00.
    const long long seconds = std::llround((stamp - days) * secondsPerDay);
    platform::DateTime t = civilFromDays(static_cast<long long>(days));
    t.hour = static_cast<int>(seconds / 3600);
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.second = static_cast<int>(seconds % 60);
    return game.platform.clock.fromLocalParts(t);
}

void writeRankingCache(Game& game, const std::string& column, int order, const std::vector<RankingRow>& rows) {
    std::vector<std::string> lines{numberText(rankingStamp(game, game.platform.clock.now()))};
    for (std::size_t n = 0; n < rows.size(); ++n) {
        for (std::size_t i = 0; i < rows[n].size(); ++i) {
            lines.push_back(numberText(static_cast<double>(n)));
            lines.push_back(numberText(static_cast<double>(i)));
            lines.push_back(rows[n][i]);
        }
    }
    game.platform.storage.writeLines(rankingCacheFile(column, order), lines);
}

std::optional<double> rankingCacheAge(Game& game, const std::string& column, int order) {
    const std::string file = rankingCacheFile(column, order);
    if (!game.platform.storage.exists(file)) return std::nullopt;
    auto lines = game.platform.storage.readLines(file);
    // An unreadable or empty file gets stamp 0, the start of 1970, and so counts as very old
    // instead of failing.
    const double stamp = lines && !lines->empty() ? parseNumber(lines->front()) : 0;
    const double minutes = (game.platform.clock.now() - momentOfRankingStamp(game, stamp)) / 60;
    // Written after now: the clock was set back. Such a list would stay "fresh" until the clock caught up,
    // so it is as good as stale.
    return minutes < 0 ? std::numeric_limits<double>::infinity() : minutes;
}

// A missing file leaves an empty table and a row count of 0.
void readRankingCache(Game& game, const std::string& column, int order) {
    GameState& s = game.state;
    std::vector<RankingRow> table;
    auto lines = game.platform.storage.readLines(rankingCacheFile(column, order));
    LineReader in(lines ? std::move(*lines) : std::vector<std::string>{});
    in.number();  // the time stamp
    // Counts the triples read, including those passed over, so a damaged file cannot keep the loop
    // going beyond 55; an incomplete triple at the end is ignored.
    for (int cell = 0; cell < rankingCacheRows * 5 && in.left() >= 3; ++cell) {
        const double n = in.number(), i = in.number();
        // Read before the check below, so that a rejected triple is still used up whole and the
        // next one starts at its row number.
        std::string text = in.text();
        // A line that names no cell of the first rows is passed over.
        if (n < 0 || n >= rankingCacheRows || i < 0 || i > 4 || n != std::floor(n) || i != std::floor(i)) continue;
        const auto row = static_cast<std::size_t>(n);
        // Grows to the highest row named: if only row 3 occurs, rows 0 to 2 exist with empty
        // cells. A cell named twice keeps its later text.
        if (table.size() <= row) table.resize(row + 1);
        table[row][static_cast<std::size_t>(i)] = std::move(text);
    }
    s.stats_index = static_cast<double>(table.size());
    s.stats_values = std::move(table);
}

}  // namespace starreef
