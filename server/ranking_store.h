#pragma once
// What the service keeps: players with a unique name, the SHA-256 of the install key that owns the name, and
// their latest figures; and the ranking lists read from them. One interface, one implementation per database.
#include "name_rules.h"

#include <cstdint>
#include <functional>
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
    invalidName,   // a new name that breaks the rules of name_rules.h
    tooManyNewNames,  // the install or address made its new names for this hour
    tooManyRenames,   // the install or address made its renames for this hour
};

// What a request that may claim a name brings along.
struct NameClaim {
    NameSkeletons skeletons;              // of the name that may be claimed
    std::optional<Verdict> newNameRefusal;  // set when no new name may be made: invalidName or tooManyNewNames
    std::optional<Verdict> renameRefusal;   // set when no rename may be done: invalidName or tooManyRenames
    std::int64_t now = 0;             // seconds since 1970, stored as the player's last upload
    std::int64_t releaseBefore = 0;   // a name last uploaded before this may go to another install; 0: never
    // The hour's limits: each takes one share and says whether there was one; empty: no limit.
    std::function<bool()> takeNewName, takeRename;
    // Whether a share was taken (the request's owner gives back what the store did not use).
    bool tookNewName = false;
    bool tookRename = false;
    // Set by the store on a committed change:
    bool madeName = false;
    bool renamed = false;

    // Asked by the store once it knows the request makes a new name (or renames): the refusal, if any. A
    // share is taken only then, so uploads to existing names never count against a limit, however many
    // arrive together; and at most once, when the store runs its transaction again.
    std::optional<Verdict> newNameVerdict();
    std::optional<Verdict> renameVerdict();

    // A claim of name with no limits and no release, at the current time.
    static NameClaim of(std::string_view name);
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
    // A new player's name must also have no look-alike (see NameClaim); an unused name's owner may lose it
    // (releaseBefore).
    virtual Verdict upload(std::string_view name, const KeyHash& key, const Figures& figures, NameClaim& claim) = 0;
    Verdict upload(std::string_view name, const KeyHash& key, const Figures& figures) {
        auto claim = NameClaim::of(name);
        return upload(name, key, figures, claim);
    }

    // Renames name to newName, keeping its figures, under the same ownership rule as upload. A name that has
    // never uploaded claims newName with zero figures. Returns once committed. Throws StoreUnavailable.
    // claim is about newName.
    virtual Verdict rename(std::string_view name, std::string_view newName, const KeyHash& key, NameClaim& claim) = 0;
    Verdict rename(std::string_view name, std::string_view newName, const KeyHash& key) {
        auto claim = NameClaim::of(newName);
        return rename(name, newName, key, claim);
    }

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
