/*
 * Turns a query text into an answer by checking it, asking the store and translating its verdict.
 * answer picks the mode and hands on to getData, setDataStars or changeName, which refuse bad
 * input before touching the store. The two writing modes go through claimOf, the store call and
 * settle in that order: the claim carries callbacks that take a share of the limits, the store
 * marks what it used, and settle returns the rest. A StoreUnavailable passes through settle as
 * well and becomes a 503 in answer.
 */
#include "service_rules.h"

#include "protocol/ranking_protocol.h"

#include <openssl/evp.h>

#include <optional>

namespace ranking {

namespace {

// The value of a key that appears exactly once.
std::optional<std::string> single(const Query& query, std::string_view key) {
    std::optional<std::string> found;
    for (const auto& [k, v] : query) {
        if (k != key) continue;
        // A repeated key gives the same nullopt as an absent one, so "val=1&val=2" is refused and
        // neither value wins.
        if (found) return std::nullopt;
        found = v;
    }
    return found;
}

Answer withBody(std::string body) {
    Answer answer;
    answer.body = std::move(body);
    return answer;
}

// A refusal keeps status 200; the client tells it from success by the body.
Answer refuse(std::string_view text) { return withBody(std::string(text)); }

Answer verdictAnswer(Verdict verdict) {
    switch (verdict) {
    case Verdict::ok: return withBody("OK");
    case Verdict::nameTaken: return refuse(refusal::nameTaken);
    case Verdict::notOwner: return refuse(refusal::notOwner);
    case Verdict::invalidName: return refuse(refusal::invalidName);
    case Verdict::tooManyNewNames: return refuse(refusal::tooManyNewNames);
    case Verdict::tooManyRenames: return refuse(refusal::tooManyRenames);
    }
    return refuse(refusal::notOwner);
}

std::optional<Column> parseColumn(std::string_view text) {
    for (Column c : allColumns) {
        if (text == columnName(c)) return c;
    }
    return std::nullopt;
}

Answer getData(RankingStore& store, const Query& query) {
    const auto sort = single(query, "sort");
    const auto ident = single(query, "ident");
    const auto val = single(query, "val");
    if (!sort || !ident || !val) return refuse(refusal::missingKey);
    // 0 lists the highest first, 1 the lowest first.
    if (*sort != "0" && *sort != "1") return refuse(refusal::unknownOrder);
    const auto column = parseColumn(*val);
    if (!column) return refuse(refusal::unknownColumn);
    // The asker's name must be well formed, but the player need not exist: the list then comes
    // without a row for it.
    if (!isValidName(*ident)) return refuse(refusal::invalidName);
    std::vector<RankingEntry> rows;
    for (auto& player : store.ranking(*column, *sort == "1", *ident)) {
        rows.push_back({player.rank, std::move(player.name), player.figures.stars, player.figures.clicks,
                        player.figures.fishes});
    }
    return withBody(writeRankingList(rows));
}

}  // namespace

KeyHash hashInstallKey(std::string_view installKey) {
    // Hashing zero bytes would give an ordinary-looking digest, so the early return keeps "no key"
    // distinct from a key.
    if (installKey.empty()) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(installKey.data(), installKey.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    KeyHash out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3A becomes "3a", and the 32 bytes of the digest become 64
        // characters.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0x0F];
    }
    return out;
}

NameClaim ServiceRules::claimOf(std::string_view name, const KeyHash& key, const std::string& address,
                                bool renaming) {
    NameClaim claim = NameClaim::of(name);
    if (!isAcceptableNewName(name)) {
        // This does not refuse the request yet: an upload to an existing name makes no new name,
        // so the store decides whether the refusal applies.
        claim.newNameRefusal = claim.renameRefusal = Verdict::invalidName;
    } else {
        // key and address outlive the claim: both belong to the request being answered.
        claim.takeNewName = [this, &key, &address] { return claims_.take(ClaimLimits::Kind::newName, key, address); };
        // A rename keeps the new-name callback too, because a name that has never uploaded claims
        // the new one as a new player.
        if (renaming) {
            claim.takeRename = [this, &key, &address] { return claims_.take(ClaimLimits::Kind::rename, key, address); };
        }
    }
    // Without a positive releaseAfter, releaseBefore stays 0 and no name is released.
    if (limits_.releaseAfter.count() > 0) claim.releaseBefore = claim.now - limits_.releaseAfter.count();
    return claim;
}

void ServiceRules::settle(const NameClaim& claim, const KeyHash& key, const std::string& address) {
    // A share taken for a change that did not happen goes back, so a failed request does not use
    // up the hour's limit.
    if (claim.tookNewName && !claim.madeName) claims_.giveBack(ClaimLimits::Kind::newName, key, address);
    if (claim.tookRename && !claim.renamed) claims_.giveBack(ClaimLimits::Kind::rename, key, address);
}

Answer ServiceRules::setDataStars(const Query& query, const KeyHash& key, const std::string& address) {
    const auto ident = single(query, "ident");
    const auto val = single(query, "val");
    const auto clicks = single(query, "clicks");
    const auto fishes = single(query, "fishes");
    if (!ident || !val || !clicks || !fishes) return refuse(refusal::missingKey);
    if (!isValidName(*ident)) return refuse(refusal::invalidName);
    const auto stars = parseFigure(*val);
    const auto clickCount = parseFigure(*clicks);
    const auto fishCount = parseFigure(*fishes);
    if (!stars || !clickCount || !fishCount) return refuse(refusal::invalidNumber);
    auto claim = claimOf(*ident, key, address, false);
    Verdict verdict;
    try {
        verdict = store_.upload(*ident, key, {*stars, *clickCount, *fishCount}, claim);
    } catch (const StoreUnavailable&) {
        // Nothing was committed, so the flag is cleared whatever the store set, and settle returns
        // the share.
        claim.madeName = false;
        settle(claim, key, address);
        throw;
    }
    settle(claim, key, address);
    return verdictAnswer(verdict);
}

Answer ServiceRules::changeName(const Query& query, const KeyHash& key, const std::string& address) {
    const auto ident = single(query, "ident");
    const auto val = single(query, "val");
    if (!ident || !val) return refuse(refusal::missingKey);
    if (!isValidName(*ident) || !isValidName(*val)) return refuse(refusal::invalidName);
    // The claim is about val, the new name; ident is the current one.
    auto claim = claimOf(*val, key, address, true);
    Verdict verdict;
    try {
        verdict = store_.rename(*ident, *val, key, claim);
    } catch (const StoreUnavailable&) {
        claim.madeName = claim.renamed = false;
        settle(claim, key, address);
        throw;
    }
    settle(claim, key, address);
    return verdictAnswer(verdict);
}

Answer ServiceRules::answer(std::string_view queryText, const Asker& asker) {
    const auto query = parseQuery(queryText);
    if (!query) return refuse(refusal::badQuery);
    const auto mode = single(*query, "mode");
    if (!mode) return refuse(refusal::missingKey);
    Answer answer;
    try {
        if (*mode == "getData") {
            answer = getData(store_, *query);
        } else if (*mode == "setDataStars") {
            // The hash is a temporary that lives until this call has returned, which outlasts the
            // claim that refers to it.
            answer = setDataStars(*query, hashInstallKey(asker.installKey), asker.address);
        } else if (*mode == "changeName") {
            answer = changeName(*query, hashInstallKey(asker.installKey), asker.address);
        } else {
            // Returns past the mode assignment below, so Answer::mode stays empty for a mode that
            // is not known.
            return refuse(refusal::unknownMode);
        }
    } catch (const StoreUnavailable& error) {
        answer = withBody(std::string(unavailableText));
        answer.status = 503;
        answer.failure = error.what();
    }
    // Runs after a store failure as well, so a 503 still names its mode.
    answer.mode = *mode;
    return answer;
}

Answer answerRequest(RankingStore& store, std::string_view query, std::string_view installKey) {
    // Zero switches each of these four limits off; the other settings keep their defaults.
    NameLimits unlimited;
    unlimited.newNamesPerInstall = unlimited.newNamesPerAddress = 0;
    unlimited.renamesPerInstall = unlimited.renamesPerAddress = 0;
    ServiceRules rules(store, unlimited);
    return rules.answer(query, {installKey, ""});
}

}  // namespace ranking
