#include "store_transaction.h"

namespace ranking {

namespace {

bool owns(const StoredPlayer& player, const KeyHash& key) { return player.key.empty() || player.key == key; }

}  // namespace

Verdict uploadIn(StoreTransaction& tx, std::string_view name, const KeyHash& key, const Figures& figures) {
    auto player = tx.find(name);
    if (!player) {
        if (tx.insert(name, key, figures)) {
            tx.changeCounts(rank_index::changes(std::nullopt, figures));
            return Verdict::ok;
        }
        // Claimed by a writer that committed in the meantime.
        player = tx.find(name);
        if (!player) throw StoreUnavailable("player vanished while uploading");
    }
    if (!owns(*player, key)) return Verdict::notOwner;
    tx.setFigures(player->id, figures, key);
    tx.changeCounts(rank_index::changes(player->figures, figures));
    return Verdict::ok;
}

Verdict renameIn(StoreTransaction& tx, std::string_view name, std::string_view newName, const KeyHash& key) {
    const auto player = tx.find(name);
    if (!player) {
        const Figures none;
        if (!tx.insert(newName, key, none)) return Verdict::nameTaken;
        tx.changeCounts(rank_index::changes(std::nullopt, none));
        return Verdict::ok;
    }
    if (!owns(*player, key)) return Verdict::notOwner;
    if (name != newName && tx.find(newName)) return Verdict::nameTaken;
    if (!tx.setName(player->id, newName, key)) return Verdict::nameTaken;
    return Verdict::ok;
}

std::vector<RankedPlayer> rankingIn(StoreTransaction& tx, Column column, bool lowestFirst, std::string_view asker) {
    std::vector<RankedPlayer> rows;
    bool askerListed = false;
    for (auto& [name, figures] : tx.top(column, lowestFirst, listLength)) {
        // The list starts at the very first player, so a row's rank is one past the rows strictly ahead of it.
        const bool tie = !rows.empty() && rows.back().figures[column] == figures[column];
        const std::int64_t rank = tie ? rows.back().rank : static_cast<std::int64_t>(rows.size()) + 1;
        askerListed = askerListed || name == asker;
        rows.push_back({rank, std::move(name), figures});
    }
    if (!askerListed) {
        if (const auto player = tx.find(asker)) {
            const std::int64_t value = player->figures[column];
            rows.push_back({tx.countAhead(column, lowestFirst, value) + 1, std::string(asker), player->figures});
        }
    }
    return rows;
}

}  // namespace ranking
