#pragma once
// The steps a store offers inside one transaction, and the rules written once over them, so that every
// database applies exactly the same rules.
#include "rank_index.h"
#include "ranking_store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ranking {

struct StoredPlayer {
    std::int64_t id = 0;
    KeyHash key;  // empty: not bound to an install
    Figures figures;
    std::int64_t lastSeen = 0;  // seconds since 1970 of its last upload or rename
};

class StoreTransaction {
public:
    virtual ~StoreTransaction() = default;
    // The player of that name; in a writing transaction its row stays locked until the end.
    virtual std::optional<StoredPlayer> find(std::string_view name) = 0;
    // A new player; false when the name exists already (nothing changed).
    virtual bool insert(std::string_view name, const NameSkeletons& looks, const KeyHash& key, const Figures& figures,
                        std::int64_t now) = 0;
    // key is stored only where the row has none.
    virtual void setFigures(std::int64_t id, const Figures& figures, const KeyHash& key, std::int64_t now) = 0;
    // false when newName belongs to another player.
    virtual bool setName(std::int64_t id, std::string_view newName, const NameSkeletons& looks, const KeyHash& key,
                         std::int64_t now) = 0;
    // The players other than exceptId whose names look like one with these skeletons. In a writing
    // transaction, transactions asking for the same skeletons wait for each other from here to their end.
    virtual std::vector<StoredPlayer> lookAlikes(const NameSkeletons& looks, std::int64_t exceptId) = 0;
    virtual void remove(std::int64_t id) = 0;
    virtual void changeCounts(const std::vector<rank_index::CountChange>& changes) = 0;

    // Reading: the first players of a list, best first, ties by age (the reverse when lowestFirst).
    virtual std::vector<std::pair<std::string, Figures>> top(Column column, bool lowestFirst, int count) = 0;
    // The number of players strictly ahead of value in the list.
    virtual std::int64_t countAhead(Column column, bool lowestFirst, std::int64_t value) = 0;
};

Verdict uploadIn(StoreTransaction& tx, std::string_view name, const KeyHash& key, const Figures& figures,
                 NameClaim& claim);
Verdict renameIn(StoreTransaction& tx, std::string_view name, std::string_view newName, const KeyHash& key,
                 NameClaim& claim);
std::vector<RankedPlayer> rankingIn(StoreTransaction& tx, Column column, bool lowestFirst, std::string_view asker);

}  // namespace ranking
