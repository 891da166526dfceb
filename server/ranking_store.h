#pragma once
// What the service keeps: players with a unique name, the SHA-256 of the install key that owns the name, and
// their latest figures; and the ranking lists read from them. One interface, one implementation per database.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ranking {

// The number columns a list can be ranked by, in the order of the columns of the players table.
enum class Column { stars = 0, clicks = 1, fishes = 2 };
inline constexpr Column allColumns[] = {Column::stars, Column::clicks, Column::fishes};
const char* columnName(Column column);

struct Figures {
    std::int64_t stars = 0;
    std::int64_t clicks = 0;
    std::int64_t fishes = 0;
    std::int64_t operator[](Column c) const { return c == Column::stars ? stars : c == Column::clicks ? clicks : fishes; }
};

struct RankedPlayer {
    std::int64_t rank = 0;
    std::string name;
    Figures figures;
};

enum class Verdict {
    ok,
    nameTaken,     // the new name belongs to another player
    notOwner,      // the name is bound to another install key (or the request carried none)
};

// The database cannot be reached or failed; nothing was changed.
struct StoreUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Hex SHA-256 of an install key; empty when the request carried no key.
using KeyHash = std::string;

class RankingStore {
public:
    virtual ~RankingStore() = default;

    // Stores the latest figures of name, creating the player on its first upload. A name bound to a key
    // takes only that key; an unbound name is bound to the key of this request, if it has one.
    // Returns once the change is committed. Throws StoreUnavailable.
    virtual Verdict upload(std::string_view name, const KeyHash& key, const Figures& figures) = 0;

    // Renames name to newName, keeping its figures, under the same ownership rule as upload. A name that has
    // never uploaded claims newName with zero figures. Returns once committed. Throws StoreUnavailable.
    virtual Verdict rename(std::string_view name, std::string_view newName, const KeyHash& key) = 0;

    // The first ten players by column (lowestFirst: ascending), ties sharing a rank (1, 2, 2, 4) and listed
    // by age (older player first, the reverse when lowestFirst); then asker with its true rank when it exists
    // and is not among them. One consistent snapshot. Throws StoreUnavailable.
    virtual std::vector<RankedPlayer> ranking(Column column, bool lowestFirst, std::string_view asker) = 0;

    // How many players there are; a cheap question that shows the store answers. Throws StoreUnavailable.
    virtual std::int64_t playerCount() = 0;
};

// Every player counts once in the first level of each list's counts (see rank_index.h).
inline constexpr const char* playerCountSql = "SELECT coalesce(sum(n), 0) FROM rank_counts WHERE col = 0 AND level = 0";

// Rows shown before the asker's own row.
inline constexpr int listLength = 10;

}  // namespace ranking
