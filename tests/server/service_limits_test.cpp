// Limits on claiming names, per install key and per client address, and whose address counts behind a
// reverse proxy. Every refusal is a plain "refused: ..." text with status 200, as the game reads refusals.
#include "protocol/ranking_protocol.h"
#include "service_rules.h"
#include "support/raw_http.h"
#include "support/service_process.h"
#include "support/store_kinds.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>
#include <sstream>

#include <signal.h>

namespace {

using namespace ranking;
using namespace ranking::testing;

const std::string ok = "OK";
const std::string tooMany(refusal::tooManyNewNames);
const std::string tooManyRenames(refusal::tooManyRenames);

// An upload from a client the proxy names.
Reply uploadVia(int port, const std::string& name, const std::string& key, const std::string& forwardedFor) {
    httplib::Client client("127.0.0.1", port);
    const std::string text = buildQuery(setDataStarsQuery(name, 1, 1, 1));
    const auto result = client.Post(("/index.php?" + text).c_str(),
                                    {{std::string(installKeyHeader), key}, {"X-Forwarded-For", forwardedFor}}, text,
                                    "text/plain");
    if (!result) return {};
    return {result->status, result->body};
}

TEST(NameLimits, NewNamesAndRenamesPerInstallAndPerAddress) {
    TempFolder folder;
    ServiceProcess service({"--database", folder.file("ranking.sqlite"), "--new-names-per-install", "2",
                            "--new-names-per-address", "3", "--renames-per-install", "1", "--renames-per-address", "2"});
    const int port = service.port();
    const auto up = [&](const std::string& name, const std::string& key) {
        return post(port, "/index.php", setDataStarsQuery(name, 1, 1, 1), key);
    };
    const auto rename = [&](const std::string& from, const std::string& to, const std::string& key) {
        return post(port, "/index.php", changeNameQuery(from, to), key).body;
    };
    EXPECT_EQ(up("one", "A").body, ok);
    EXPECT_EQ(up("two", "A").body, ok);
    const Reply third = up("three", "A");
    EXPECT_EQ(third.status, 200);  // a refusal, not a failed transfer
    EXPECT_EQ(third.body, tooMany);
    EXPECT_EQ(up("one", "A").body, ok);  // uploads to its names go on
    EXPECT_EQ(up("four", "B").body, ok);  // the address's third
    EXPECT_EQ(up("five", "C").body, tooMany);
    EXPECT_EQ(rename("guest", "six", "C"), tooMany);  // a rename that would claim a new name

    EXPECT_EQ(rename("one", "uno", "A"), ok);
    EXPECT_EQ(rename("two", "dos", "A"), tooManyRenames);
    EXPECT_EQ(rename("four", "cuatro", "B"), ok);  // the address's second rename
    EXPECT_EQ(rename("cuatro", "vier", "B"), tooManyRenames);
    const auto list = parseRankingList(post(port, "/index.php", getDataQuery("x", "stars", 0)).body);
    ASSERT_TRUE(list.has_value());
    std::vector<std::string> names;
    for (const auto& row : *list) names.push_back(row[1]);
    EXPECT_EQ(names, (std::vector<std::string>{"uno", "two", "cuatro"}));
}

TEST(NameLimits, RequestsArrivingTogetherGetNoMoreThanTheLimit) {
    TempFolder folder;
    ServiceProcess service({"--database", folder.file("ranking.sqlite"), "--new-names-per-install", "2"});
    std::atomic<int> granted{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 16; ++i) {
        threads.emplace_back([&, i] {
            if (post(service.port(), "/index.php", setDataStarsQuery("n" + std::to_string(i), 1, 1, 1), "same").body == ok) {
                ++granted;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(granted, 2);
}

// A store that, before each upload, has the rules answer another upload from the same install and address:
// those requests are in flight together, as in a burst on many threads.
class NestingStore final : public RankingStore {
public:
    explicit NestingStore(std::unique_ptr<RankingStore> inner) : inner_(std::move(inner)) {}
    using RankingStore::rename;
    using RankingStore::upload;
    Verdict upload(std::string_view name, const KeyHash& key, const Figures& figures, NameClaim& claim) override {
        if (nested_ < nestedAnswers.size()) {
            const std::size_t slot = nested_++;
            nestedAnswers[slot] = rules->answer(buildQuery(setDataStarsQuery(name, 2, 2, 2)), asker).body;
        }
        return inner_->upload(name, key, figures, claim);
    }
    Verdict rename(std::string_view name, std::string_view newName, const KeyHash& key, NameClaim& claim) override {
        return inner_->rename(name, newName, key, claim);
    }
    std::vector<RankedPlayer> ranking(Column column, bool lowestFirst, std::string_view asker) override {
        return inner_->ranking(column, lowestFirst, asker);
    }
    std::int64_t playerCount() override { return inner_->playerCount(); }

    ServiceRules* rules = nullptr;
    Asker asker;
    std::vector<std::string> nestedAnswers;

private:
    std::unique_ptr<RankingStore> inner_;
    std::size_t nested_ = 0;
};

TEST(NameLimits, RequestsInFlightTogetherTakeAShareOnlyWhenTheyMakeAName) {
    std::string skipReason;
    NestingStore store(storeKinds().front().make(skipReason));  // SQLite, which every machine has
    NameLimits limits;
    limits.newNamesPerInstall = limits.newNamesPerAddress = 2;
    ServiceRules rules(store, limits);
    store.rules = &rules;
    store.asker = {"A", "198.51.100.7"};
    const auto upload = [&](const std::string& name) {
        return rules.answer(buildQuery(setDataStarsQuery(name, 1, 1, 1)), store.asker).body;
    };
    // Seven first uploads of one name, each arriving while the one before is in flight: the last to arrive
    // reaches the store first and makes the name, the others find it made.
    store.nestedAnswers.assign(6, "");
    EXPECT_EQ(upload("burst"), ok);
    EXPECT_EQ(store.nestedAnswers, std::vector<std::string>(6, ok));

    // They used one share between them: the second new name is granted, the third is over the limit.
    store.nestedAnswers.clear();
    EXPECT_EQ(upload("second"), ok);
    EXPECT_EQ(upload("third"), tooMany);
}

TEST(NameLimits, TheForwardedAddressCountsOnlyFromATrustedProxy) {
    TempFolder folder;
    const std::string log = folder.file("access.log");
    const std::vector<std::string> limits{"--new-names-per-install", "0", "--new-names-per-address", "1"};
    {
        // No proxy named: the header is the client's own word and is ignored.
        auto arguments = limits;
        arguments.insert(arguments.end(), {"--database", folder.file("a.sqlite")});
        ServiceProcess service(arguments);
        EXPECT_EQ(uploadVia(service.port(), "a1", "A", "198.51.100.1").body, ok);
        EXPECT_EQ(uploadVia(service.port(), "a2", "B", "198.51.100.2").body, tooMany);
    }
    auto arguments = limits;
    arguments.insert(arguments.end(), {"--database", folder.file("b.sqlite"), "--trusted-proxy", "127.0.0.1",
                                       "--access-log", log});
    ServiceProcess service(arguments);
    EXPECT_EQ(uploadVia(service.port(), "b1", "A", "198.51.100.1").body, ok);
    EXPECT_EQ(uploadVia(service.port(), "b2", "B", "198.51.100.2").body, ok);
    EXPECT_EQ(uploadVia(service.port(), "b3", "C", "198.51.100.2").body, tooMany);
    // A client's own X-Forwarded-For entries come first; the proxy appends the address it saw.
    EXPECT_EQ(uploadVia(service.port(), "b4", "D", "198.51.100.1, 203.0.113.9").body, ok);
    EXPECT_EQ(uploadVia(service.port(), "b5", "E", "203.0.113.9").body, tooMany);
    service.stop(SIGTERM);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(" 198.51.100.2 POST /index.php setDataStars 200 "), std::string::npos) << text.str();
    EXPECT_NE(text.str().find(" 203.0.113.9 POST /index.php setDataStars 200 "), std::string::npos) << text.str();
    EXPECT_NE(text.str().find(tooMany), std::string::npos) << text.str();
}

}  // namespace
