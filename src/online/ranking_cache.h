// The ranking cache: one line file per list, mv_ranking_<column>_<order>.txt. Line 1 is the moment it was
// written (local days since 1970-01-01, the time of day as the fraction), then three lines per cell: row
// number, cell number, the cell's text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace starreef {

struct Game;

using RankingRow = std::array<std::string, 5>;  // rank, name, stars, clicks, fish

// Lists older than this are fetched again.
inline constexpr double rankingCacheMinutes = 20;
// Rows read back from a cache file.
inline constexpr int rankingCacheRows = 11;

std::string rankingCacheFile(const std::string& column, int order);

// The local time stamp of a moment, and the moment of a stamp (the reverse, to the second).
double rankingStamp(const Game& game, double when);
double momentOfRankingStamp(const Game& game, double stamp);

// Writes the list whole, stamped with the current local time.
void writeRankingCache(Game& game, const std::string& column, int order, const std::vector<RankingRow>& rows);
// Minutes since the file was written (infinite for a time stamp after now); nullopt when there is no file.
std::optional<double> rankingCacheAge(Game& game, const std::string& column, int order);
// Deletes every cached list: after a rename they show the old name and would not mark the player's own row.
void forgetRankingCache(Game& game);
// Reads the file into the ranking table (stats_values, stats_index); at most rankingCacheRows rows.
void readRankingCache(Game& game, const std::string& column, int order);

}  // namespace starreef
