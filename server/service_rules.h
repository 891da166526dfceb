#pragma once
// The service's answer to one request: the query decides the mode, every value is checked before the store
// is asked, and a refusal is a short text that is never "OK".
#include "claim_limits.h"
#include "protocol/ranking_protocol.h"
#include "ranking_store.h"

#include <string>
#include <string_view>

namespace ranking {

namespace refusal {
inline constexpr std::string_view badQuery = "refused: malformed query";
inline constexpr std::string_view missingKey = "refused: missing or repeated key";
inline constexpr std::string_view unknownMode = "refused: unknown mode";
inline constexpr std::string_view unknownColumn = "refused: unknown column";
inline constexpr std::string_view unknownOrder = "refused: unknown order";
inline constexpr std::string_view invalidName = "refused: invalid name";
inline constexpr std::string_view invalidNumber = "refused: invalid number";
inline constexpr std::string_view nameTaken = "refused: name taken";
inline constexpr std::string_view notOwner = "refused: name belongs to another install";
inline constexpr std::string_view tooLarge = "refused: request too large";
inline constexpr std::string_view tooManyNewNames = "refused: too many new names";
inline constexpr std::string_view tooManyRenames = "refused: too many renames";
}  // namespace refusal

inline constexpr std::string_view unavailableText = "unavailable";

struct Answer {
    int status = 200;  // 503 when the store failed: nothing was changed
    std::string body;
    std::string mode;     // the mode asked for, when the query named one
    std::string failure;  // why the store failed (status 503), for the log
};

// Who asks: the X-Install-Key header (empty when absent) and the client's address.
struct Asker {
    std::string_view installKey;
    std::string address;
};

class ServiceRules {
public:
    ServiceRules(RankingStore& store, const NameLimits& limits) : store_(store), limits_(limits), claims_(limits) {}

    // query: the request's query text (undecoded).
    Answer answer(std::string_view query, const Asker& asker);

private:
    // The claim of a name that may be new (and, for a rename, a rename), taking the limits' share when the
    // store finds it needs one; settle gives back what the store took and did not use.
    NameClaim claimOf(std::string_view name, const KeyHash& key, const std::string& address, bool renaming);
    void settle(const NameClaim& claim, const KeyHash& key, const std::string& address);
    Answer setDataStars(const Query& query, const KeyHash& key, const std::string& address);
    Answer changeName(const Query& query, const KeyHash& key, const std::string& address);

    RankingStore& store_;
    const NameLimits limits_;
    ClaimLimits claims_;
};

// The rules without limits on claims (tools and tests).
Answer answerRequest(RankingStore& store, std::string_view query, std::string_view installKey);

// Hex SHA-256 of an install key; empty for an empty key.
KeyHash hashInstallKey(std::string_view installKey);

}  // namespace ranking
