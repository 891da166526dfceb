#include "store_transaction.h"

namespace ranking {

namespace {

bool owns(const StoredPlayer& player, const KeyHash& key) { return player.key.empty() || player.key == key; }

// A name another install has not used since the claim's release time may go to this one.
bool releasable(const StoredPlayer& player, const KeyHash& key, const NameClaim& claim) {
    return claim.releaseBefore > 0 && player.lastSeen < claim.releaseBefore && !(player.key == key && !key.empty());
}

void release(StoreTransaction& tx, const StoredPlayer& player) {
    tx.remove(player.id);
    tx.changeCounts(rank_index::changes(player.figures, std::nullopt));
}

// No other player's name looks like the claimed one, once those that may be released are gone.
bool roomFor(StoreTransaction& tx, const KeyHash& key, const NameClaim& claim, std::int64_t exceptId) {
    const auto others = tx.lookAlikes(claim.skeletons, exceptId);
    for (const auto& other : others) {
        if (!releasable(other, key, claim)) return false;
    }
    for (const auto& other : others) release(tx, other);
    return true;
}

}  // namespace

Verdict uploadIn(StoreTransaction& tx, std::string_view name, const KeyHash& key, const Figures& figures,
                 NameClaim& claim) {
    claim.madeName = false;
    auto player = tx.find(name);
    if (player && !owns(*player, key) && releasable(*player, key, claim)) {
        release(tx, *player);
        player.reset();
    }
    if (!player) {
        if (const auto refusal = claim.newNameVerdict()) return *refusal;
        if (!roomFor(tx, key, claim, -1)) return Verdict::nameTaken;
        if (tx.insert(name, claim.skeletons, key, figures, claim.now)) {
            tx.changeCounts(rank_index::changes(std::nullopt, figures));
            claim.madeName = true;
            return Verdict::ok;
        }
        // Claimed by a writer that committed in the meantime.
        player = tx.find(name);
        if (!player) throw StoreUnavailable("player vanished while uploading");
    }
    if (!owns(*player, key)) return Verdict::notOwner;
    tx.setFigures(player->id, figures, key, claim.now);
    tx.changeCounts(rank_index::changes(player->figures, figures));
    return Verdict::ok;
}

Verdict renameIn(StoreTransaction& tx, std::string_view name, std::string_view newName, const KeyHash& key,
                 NameClaim& claim) {
    claim.madeName = claim.renamed = false;
    const auto player = tx.find(name);
    if (!player) {
        // A name that never uploaded claims the new name with zero figures.
        if (const auto refusal = claim.newNameVerdict()) return *refusal;
        if (!roomFor(tx, key, claim, -1)) return Verdict::nameTaken;
        const Figures none;
        if (!tx.insert(newName, claim.skeletons, key, none, claim.now)) return Verdict::nameTaken;
        tx.changeCounts(rank_index::changes(std::nullopt, none));
        claim.madeName = true;
        return Verdict::ok;
    }
    if (!owns(*player, key)) return Verdict::notOwner;
    if (const auto refusal = claim.renameVerdict()) return *refusal;
    if (!roomFor(tx, key, claim, player->id)) return Verdict::nameTaken;
    if (!tx.setName(player->id, newName, claim.skeletons, key, claim.now)) return Verdict::nameTaken;
    claim.renamed = true;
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
