/*
 * Names the columns and applies a claim's limits: each kind of claim passes its own refusal, share
 * function and flag to one helper, which writes the outcome back into the claim.
 */
#include "ranking_store.h"

#include <ctime>

namespace ranking {

const char* columnName(Column column) {
    switch (column) {
    case Column::stars: return "stars";
    case Column::clicks: return "clicks";
    case Column::fishes: return "fishes";
    }
    return "stars";
}

namespace {

std::optional<Verdict> verdictOf(std::optional<Verdict>& refusal, const std::function<bool()>& take, bool& took,
                                 Verdict overLimit) {
    // An earlier refusal or share stands, so a transaction run again takes no second share;
    // without a limit the empty refusal lets the claim through.
    if (refusal || took || !take) return refusal;
    if (take()) {
        took = true;
    } else {
        refusal = overLimit;
    }
    return refusal;
}

}  // namespace

std::optional<Verdict> NameClaim::newNameVerdict() {
    return verdictOf(newNameRefusal, takeNewName, tookNewName, Verdict::tooManyNewNames);
}

std::optional<Verdict> NameClaim::renameVerdict() {
    return verdictOf(renameRefusal, takeRename, tookRename, Verdict::tooManyRenames);
}

NameClaim NameClaim::of(std::string_view name) {
    NameClaim claim;
    claim.skeletons = nameSkeletons(name);
    claim.now = static_cast<std::int64_t>(std::time(nullptr));
    return claim;
}

}  // namespace ranking
