// The service's rules, request by request, over every store: ownership of names, renames, refusals that
// store nothing, and the ranking lists with shared ranks, the asker's own row and exact ranks.
#include "protocol/ranking_protocol.h"
#include "service_rules.h"
#include "support/store_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace ranking;
using ranking::testing::StoreKind;

// Runs each test against every kind of store, with a new store per test. The helpers send a
// request through answerRequest, as a client's query would go, and compare only the body. Tests
// that need a Verdict, a NameClaim or many calls talk to the store directly; there the key is
// passed on as it is, without hashing, so one test should not mix both ways for the same name.
class StoreRules : public ::testing::TestWithParam<StoreKind> {
protected:
    // A skip here keeps the test body from running, so the tests can use the store without
    // checking for null.
    void SetUp() override {
        std::string reason;
        store = GetParam().make(reason);
        if (!store) GTEST_SKIP() << reason;
    }

    // An empty key stands for a request without a key.
    std::string ask(const Query& query, const std::string& key = "") {
        return answerRequest(*store, buildQuery(query), key).body;
    }
    // The key comes before clicks and fishes, so a call that sets those has to give a key too.
    std::string upload(const std::string& name, int stars, const std::string& key = "", int clicks = 0, int fishes = 0) {
        return ask(setDataStarsQuery(name, stars, clicks, fishes), key);
    }
    // The default asker has no player in these tests, so the answer holds just the top of the list
    // and no extra row.
    std::string list(const std::string& column = "stars", int order = 0, const std::string& asker = "nobody") {
        return ask(getDataQuery(asker, column, order));
    }

    std::unique_ptr<RankingStore> store;
};

// Writes one list entry exactly as the service does, with the same field order and no spaces,
// because answers are compared as text. The name is not escaped, so it must not contain a quote or
// a backslash.
std::string row(int rank, const std::string& name, int stars, int clicks = 0, int fishes = 0) {
    return R"({"rang":)" + std::to_string(rank) + R"(,"name":")" + name + R"(","stars":)" + std::to_string(stars) +
           R"(,"clicks":)" + std::to_string(clicks) + R"(,"fishes":)" + std::to_string(fishes) + "}";
}

struct Step {
    Query query;
    std::string key;
    std::string answer;
};

// The steps run in order against one store, and each builds on what the earlier ones left there.
struct Story {
    const char* title;
    std::vector<Step> steps;
};

const std::string ok = "OK";
const std::string taken(refusal::nameTaken);
const std::string notOwner(refusal::notOwner);
const std::string invalid(refusal::invalidName);

// Every story ends with a list request, which shows whether a refused step changed anything after
// all. In the second story, for example, two uploads of 99 stars are refused and Ann must still be
// listed with 10, 1 and 1.
std::vector<Story> stories() {
    const auto up = [](const std::string& name, int stars, int clicks, int fishes) {
        return setDataStarsQuery(name, stars, clicks, fishes);
    };
    const auto stars = [](const std::string& asker) { return getDataQuery(asker, "stars", 0); };
    return {
        {"an upload makes the player, the next one replaces the figures",
         {{up("Ann", 10, 1, 1), "k1", ok},
          {up("Ann", 5, 2, 3), "k1", ok},
          {stars("Ann"), "", "[" + row(1, "Ann", 5, 2, 3) + "]"}}},
        {"a bound name takes only its own key",
         {{up("Ann", 10, 1, 1), "k1", ok},
          {up("Ann", 99, 9, 9), "k2", notOwner},
          {up("Ann", 99, 9, 9), "", notOwner},
          {changeNameQuery("Ann", "Eve"), "k2", notOwner},
          {changeNameQuery("Ann", "Eve"), "", notOwner},
          {stars("Ann"), "", "[" + row(1, "Ann", 10, 1, 1) + "]"}}},
        {"a name no key holds serves requests without a key, and the first key binds it",
         {{up("Ann", 1, 0, 0), "", ok},
          {up("Ann", 2, 0, 0), "", ok},
          {up("Ann", 3, 0, 0), "k1", ok},
          {up("Ann", 4, 0, 0), "", notOwner},
          {up("Ann", 4, 0, 0), "k2", notOwner},
          {stars("Ann"), "", "[" + row(1, "Ann", 3) + "]"}}},
        {"a rename keeps the figures and frees the old name",
         {{up("Ann", 10, 2, 3), "k1", ok},
          {changeNameQuery("Ann", "Zo\xC3\xAB&?= ';--"), "k1", ok},
          {up("Ann", 1, 0, 0), "k2", ok},
          {up("Zo\xC3\xAB&?= ';--", 11, 2, 3), "k1", ok},
          {stars("Ann"), "", "[" + row(1, "Zo\xC3\xAB&?= ';--", 11, 2, 3) + "," + row(2, "Ann", 1) + "]"}}},
        {"a rename to a taken name is refused, to the own name granted",
         {{up("Ann", 10, 0, 0), "k1", ok},
          {up("Bob", 20, 0, 0), "k2", ok},
          {changeNameQuery("Ann", "Bob"), "k1", taken},
          {changeNameQuery("Ann", "Ann"), "k1", ok},
          {changeNameQuery("Ann", "ann"), "k1", ok},
          {stars("ann"), "", "[" + row(1, "Bob", 20) + "," + row(2, "ann", 10) + "]"}}},
        {"a rename before any upload claims the new name",
         {{changeNameQuery("Guest_1", "Ann"), "k1", ok},
          {changeNameQuery("Guest_2", "Ann"), "k2", taken},
          {up("Ann", 5, 0, 0), "k2", notOwner},
          {up("Ann", 5, 0, 0), "k1", ok},
          {stars("Ann"), "", "[" + row(1, "Ann", 5) + "]"}}},
        {"a name that differs from a player's only by case or by look-alike letters is taken",
         {{up("Anna", 10, 0, 0), "k1", ok},
          {up("ANNA", 1, 0, 0), "k2", taken},
          {up("\xD0\x90nna", 1, 0, 0), "k2", taken},  // Cyrillic A
          {up("anna", 1, 0, 0), "k1", taken},          // a second player, even of the same install
          {changeNameQuery("Guest", "AnNa"), "k3", taken},
          {up("Bob", 5, 0, 0), "k2", ok},
          {changeNameQuery("Bob", "ANNA"), "k2", taken},
          {changeNameQuery("Anna", "ANNA"), "k1", ok},  // the own name, written otherwise
          {stars("x"), "", "[" + row(1, "ANNA", 10) + "," + row(2, "Bob", 5) + "]"}}},
        {"new names with invisible characters, outer spaces or in decomposed form are refused",
         {{up("An\xE2\x80\x8Bna", 1, 0, 0), "k1", invalid},  // zero-width space
          {up("\xE2\x80\xAEnnA", 1, 0, 0), "k1", invalid},   // right-to-left override
          {up("\xEF\xBB\xBF" "Ann", 1, 0, 0), "k1", invalid},   // byte-order mark
          {up("Ann ", 1, 0, 0), "k1", invalid},
          {up("Zoe\xCC\x88", 1, 0, 0), "k1", invalid},        // e + combining diaeresis
          {changeNameQuery("Guest", " Ann"), "k1", invalid},
          {up("Ann", 1, 0, 0), "k1", ok},
          {changeNameQuery("Ann", "Ann\xE2\x80\x8D"), "k1", invalid},  // zero-width joiner
          {stars("Ann"), "", "[" + row(1, "Ann", 1) + "]"}}},
        {"a refused rename changes nothing",
         {{up("Ann", 10, 0, 0), "k1", ok},
          {up("Bob", 20, 0, 0), "k2", ok},
          {changeNameQuery("Bob", "Cat"), "k1", notOwner},
          {changeNameQuery("Ann", "Bob"), "k1", taken},
          {stars("Ann"), "", "[" + row(1, "Bob", 20) + "," + row(2, "Ann", 10) + "]"}}},
    };
}

TEST_P(StoreRules, Stories) {
    for (const auto& story : stories()) {
        std::string reason;
        // Replaces the store from SetUp, or from the story before, so that names such as Ann are
        // free again. The new store is made before the old one is destroyed, so for a moment two
        // of the same kind exist side by side.
        store = GetParam().make(reason);
        for (std::size_t i = 0; i < story.steps.size(); ++i) {
            const auto& step = story.steps[i];
            // A failed step does not end the story, so later failures may only follow from the
            // first one reported.
            EXPECT_EQ(ask(step.query, step.key), step.answer) << story.title << ", step " << i + 1;
        }
    }
}

TEST_P(StoreRules, RefusalsStoreNothing) {
    // Names of this length are refused, while the stories store one of 11 characters (12 bytes in
    // UTF-8).
    const std::string thirteen = "abcdefghijklm";
    // The queries are written out as text, since many of them are malformed: repeated keys, an
    // escape that is not hexadecimal, a byte that is not UTF-8. A repeated key gets the same
    // refusal as a missing one, and the large clicks value is 10^15 + 1.
    const std::pair<std::string, std::string_view> cases[] = {
        {"mode=setDataStarz&ident=Ann&val=1&clicks=1&fishes=1", refusal::unknownMode},
        {"ident=Ann&val=1&clicks=1&fishes=1", refusal::missingKey},
        {"mode=setDataStars&ident=Ann&val=1&clicks=1", refusal::missingKey},
        {"mode=setDataStars&ident=Ann&val=1&val=2&clicks=1&fishes=1", refusal::missingKey},
        {"mode=setDataStars&ident=Ann&val=1&clicks=1&fishes=1&mode=getData", refusal::missingKey},
        {"mode=setDataStars&ident=" + thirteen + "&val=1&clicks=1&fishes=1", refusal::invalidName},
        {"mode=setDataStars&ident=&val=1&clicks=1&fishes=1", refusal::invalidName},
        {"mode=setDataStars&ident=A%0Ab&val=1&clicks=1&fishes=1", refusal::invalidName},
        {"mode=setDataStars&ident=A%FF&val=1&clicks=1&fishes=1", refusal::invalidName},
        {"mode=setDataStars&ident=Ann&val=-1&clicks=1&fishes=1", refusal::invalidNumber},
        {"mode=setDataStars&ident=Ann&val=1.5&clicks=1&fishes=1", refusal::invalidNumber},
        {"mode=setDataStars&ident=Ann&val=1&clicks=1000000000000001&fishes=1", refusal::invalidNumber},
        {"mode=setDataStars&ident=Ann&val=1&clicks=1&fishes=x", refusal::invalidNumber},
        {"mode=setDataStars&ident=Ann&val=%zz&clicks=1&fishes=1", refusal::badQuery},
        {"mode=changeName&ident=Ann", refusal::missingKey},
        {"mode=changeName&ident=Ann&val=" + thirteen, refusal::invalidName},
        {"mode=changeName&ident=Ann&val=Tab%09", refusal::invalidName},
        {"mode=getData&sort=2&ident=Ann&val=stars", refusal::unknownOrder},
        {"mode=getData&sort=0&ident=Ann&val=rang", refusal::unknownColumn},
        {"mode=getData&sort=0&ident=&val=stars", refusal::invalidName},
        {"mode=getData&sort=0&val=stars", refusal::missingKey},
        {"", refusal::missingKey},
    };
    for (const auto& [query, refused] : cases) {
        const std::string answer = answerRequest(*store, query, "k1").body;
        EXPECT_EQ(answer, refused) << query;
        // Holds even if a refusal text were changed to read OK, which the comparison above would
        // let through.
        EXPECT_NE(answer, "OK") << query;
    }
    // No player may exist after all the refused requests, whatever stage each of them reached.
    EXPECT_EQ(list(), "[]");
    EXPECT_EQ(upload("Ann", 1000000000, "k1"), ok);  // the name was not claimed by any refused request
}

TEST_P(StoreRules, NamesUnusedSinceTheReleaseTimeGoToTheNextInstall) {
    ASSERT_EQ(store->upload("Ann", "k1", {10, 1, 1}), Verdict::ok);
    ASSERT_EQ(store->upload("Bob", "k2", {5, 1, 1}), Verdict::ok);
    // Without release, the names stay with their installs.
    EXPECT_EQ(store->upload("Ann", "k3", {1, 0, 0}), Verdict::notOwner);
    // A look-alike is refused as taken and the exact name as not owned, so the two verdicts tell
    // which rule applied.
    EXPECT_EQ(store->upload("ANN", "k3", {1, 0, 0}), Verdict::nameTaken);

    // Every name counts as unused: an exact claim and a look-alike claim each take one over.
    auto claim = NameClaim::of("Ann");
    // A release time ahead of the clock makes even players stored a moment ago count as unused.
    claim.releaseBefore = claim.now + 10;
    // The old player goes with the name: Ann is listed below with the 1 star of this upload, not
    // with the earlier 10.
    EXPECT_EQ(store->upload("Ann", "k3", {1, 0, 0}, claim), Verdict::ok);
    // The upload reports back through the claim that it made the name anew instead of updating a
    // player.
    EXPECT_TRUE(claim.madeName);
    auto lookAlike = NameClaim::of("B0B");
    lookAlike.releaseBefore = lookAlike.now + 10;
    // B0B looks like Bob, so Bob is the player that has to go. The count of two below shows that
    // it was replaced and not joined.
    EXPECT_EQ(store->upload("B0B", "k4", {7, 0, 0}, lookAlike), Verdict::ok);
    // The install's own unused name is not released from under it by its own look-alike claim.
    auto own = NameClaim::of("ann");
    own.releaseBefore = own.now + 10;
    EXPECT_EQ(store->upload("ann", "k3", {1, 0, 0}, own), Verdict::nameTaken);

    EXPECT_EQ(list(), "[" + row(1, "B0B", 7) + "," + row(2, "Ann", 1) + "]");
    EXPECT_EQ(store->playerCount(), 2);
    // Without a release time in the claim, the new binding to k3 holds, and the first owner is
    // refused like any other install.
    EXPECT_EQ(store->upload("Ann", "k1", {1, 0, 0}), Verdict::notOwner);
    // The counts behind the ranks follow: a new player between them gets the right rank.
    ASSERT_EQ(store->upload("Cy", "k5", {3, 0, 0}), Verdict::ok);
    // Only B0B with 7 stars is ahead of Cy with 3. Had the released players with 10 and 5 stars
    // stayed in the counts, Cy would get rank 4.
    EXPECT_EQ(list("stars", 0, "Cy"), "[" + row(1, "B0B", 7) + "," + row(2, "Cy", 3) + "," + row(3, "Ann", 1) + "]");
}

// A rank is one more than the number of players strictly ahead, so ties share a rank and the next
// one skips. Six players have more than the 20 stars of p8, which puts it at 7.
TEST_P(StoreRules, TiesShareARankAndKeepTheirOrder) {
    // Made in this order; stars 50 40 40 30 30 30 20 10 10 5 3 1.
    const std::pair<const char*, int> players[] = {{"p1", 40}, {"p2", 50}, {"p3", 30}, {"p4", 40},
                                                   {"p5", 30}, {"p6", 10}, {"p7", 30}, {"p8", 20},
                                                   {"p9", 10}, {"p10", 5}, {"p11", 3}, {"p12", 1}};
    // Each player's name serves as its key. Clicks are 100 minus stars, so a list by clicks runs
    // opposite to one by stars.
    for (const auto& [name, stars] : players) ASSERT_EQ(upload(name, stars, name, 100 - stars), ok);
    // The list is cut at ten rows. Within a tie, the player made first comes first: p1 before p4,
    // and p3 before p5 and p7.
    const std::string best = "[" + row(1, "p2", 50, 50) + "," + row(2, "p1", 40, 60) + "," + row(2, "p4", 40, 60) +
                             "," + row(4, "p3", 30, 70) + "," + row(4, "p5", 30, 70) + "," + row(4, "p7", 30, 70) +
                             "," + row(7, "p8", 20, 80) + "," + row(8, "p6", 10, 90) + "," + row(8, "p9", 10, 90) +
                             "," + row(10, "p10", 5, 95);
    // The asker's own row is added only when the cut leaves it out. p12 follows at rank 12 with
    // p11 missing between, p4 is already listed, and a stranger has no row to add.
    EXPECT_EQ(list("stars", 0, "p12"), best + "," + row(12, "p12", 1, 99) + "]");
    EXPECT_EQ(list("stars", 0, "p4"), best + "]");
    EXPECT_EQ(list("stars", 0, "stranger"), best + "]");
    // Lowest first reads the same list from the other end.
    const std::string worst = "[" + row(1, "p12", 1, 99) + "," + row(2, "p11", 3, 97) + "," + row(3, "p10", 5, 95) +
                              "," + row(4, "p9", 10, 90) + "," + row(4, "p6", 10, 90) + "," + row(6, "p8", 20, 80) +
                              "," + row(7, "p7", 30, 70) + "," + row(7, "p5", 30, 70) + "," + row(7, "p3", 30, 70) +
                              "," + row(10, "p4", 40, 60);
    EXPECT_EQ(list("stars", 1, "p2"), worst + "," + row(12, "p2", 50, 50) + "]");
    // Nine players have fewer than 40 stars, so p1 and p4 share rank 10. Ties are reversed here as
    // well, so p4 takes the tenth row and p1 is added after it, still with rank 10.
    EXPECT_EQ(list("stars", 1, "p1"), worst + "," + row(10, "p1", 40, 60) + "]");
    // Most clicks first: the clicks run against the stars, ties again by age.
    EXPECT_EQ(list("clicks", 0, "p2"), "[" + row(1, "p12", 1, 99) + "," + row(2, "p11", 3, 97) + "," +
                                           row(3, "p10", 5, 95) + "," + row(4, "p6", 10, 90) + "," +
                                           row(4, "p9", 10, 90) + "," + row(6, "p8", 20, 80) + "," +
                                           row(7, "p3", 30, 70) + "," + row(7, "p5", 30, 70) + "," +
                                           row(7, "p7", 30, 70) + "," + row(10, "p1", 40, 60) + "," +
                                           row(12, "p2", 50, 50) + "]");
}

// Ranks over a wide spread of figures, also after figures move between the store's count buckets, compared
// with a count over every player.
TEST_P(StoreRules, RanksAreExactForEveryAsker) {
    // The fixed seed repeats the same sequence on every run, so a failure can be reproduced.
    std::mt19937_64 random(7);
    // Mixes five kinds of figures so that the counts are tried at several scales: small values
    // with many ties, round thousands, the whole range, a narrow cluster, and values at or just
    // below a power of two.
    const auto figure = [&]() -> std::int64_t {
        switch (random() % 5) {
        case 0: return static_cast<std::int64_t>(random() % 300);
        case 1: return static_cast<std::int64_t>(random() % 5000) * 1000;
        case 2: return static_cast<std::int64_t>(random() % maxFigure);
        case 3: return 1'000'000 + static_cast<std::int64_t>(random() % 4096);  // many in a few buckets
        default:  // the edges of buckets
            // A shift of 0 gives 1, and taking 2 from it would make -1, which is why the result is
            // held at 0 or more. The order of the two random calls is left to the compiler, so
            // another compiler may draw other figures from the same seed.
            return std::max<std::int64_t>(0, (std::int64_t{1} << (random() % 40)) - static_cast<std::int64_t>(random() % 3));
        }
    };
    std::vector<Figures> players(150);
    const auto name = [](std::size_t i) { return std::string("p") + std::to_string(i); };
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < players.size(); ++i) {
            // The second round moves only every third player, 50 of the 150. The old figures must
            // leave the counts and the new ones enter them, while the others stay put.
            if (round == 1 && i % 3 != 0) continue;
            players[i] = {figure(), figure(), figure()};
            // Without a key the names stay unbound, so the second round can upload to them again.
            ASSERT_EQ(store->upload(name(i), "", players[i]), Verdict::ok);
        }
    }
    for (Column column : allColumns) {
        for (bool lowestFirst : {false, true}) {
            for (std::size_t i = 0; i < players.size(); ++i) {
                const std::int64_t mine = players[i][column];
                // Counts the players strictly ahead by going through all of them, which gives the
                // right rank independently of the store's own counts.
                const auto ahead = std::count_if(players.begin(), players.end(), [&](const Figures& f) {
                    return lowestFirst ? f[column] < mine : f[column] > mine;
                });
                const auto rows = store->ranking(column, lowestFirst, name(i));
                const auto own = std::find_if(rows.begin(), rows.end(), [&](const RankedPlayer& r) { return r.name == name(i); });
                // The asker must appear in the answer wherever it ranks; stopping here also keeps
                // the next line from reading past the end.
                ASSERT_NE(own, rows.end());
                EXPECT_EQ(own->rank, ahead + 1) << columnName(column) << (lowestFirst ? " lowest first, " : ", ") << name(i);
            }
        }
    }
}

// Installs racing for one name: exactly one gets it, by an upload or by a rename.
TEST_P(StoreRules, ANameRacedForGoesToExactlyOneInstall) {
    constexpr int installs = 8;
    for (const bool byRename : {false, true}) {
        // Both rounds use the same store, so the second one needs a name that the first did not
        // hand out.
        const std::string contested = byRename ? "Zed" : "Ann";
        // Only the rename round needs players beforehand: own0 to own7, each bound to the key its
        // thread will use.
        for (int i = 0; byRename && i < installs; ++i) {
            ASSERT_EQ(store->upload("own" + std::to_string(i), "key" + std::to_string(i), {i, 0, 0}), Verdict::ok);
        }
        // Sized before the threads start, so each thread writes just its own element and no lock
        // is needed.
        std::vector<Verdict> verdicts(installs);
        std::vector<std::thread> threads;
        for (int i = 0; i < installs; ++i) {
            // The index is captured by value, because the loop changes it while the threads run.
            threads.emplace_back([&, i] {
                const std::string key = "key" + std::to_string(i);
                verdicts[i] = byRename ? store->rename("own" + std::to_string(i), contested, key)
                                       : store->upload(contested, key, {100 + i, 0, 0});
            });
        }
        // All threads must have ended before the verdicts are read.
        for (auto& t : threads) t.join();
        const auto winners = std::count(verdicts.begin(), verdicts.end(), Verdict::ok);
        EXPECT_EQ(winners, 1) << contested;
        const auto winner = std::find(verdicts.begin(), verdicts.end(), Verdict::ok) - verdicts.begin();
        // The winner's key holds the name from now on.
        const std::string winnerKey = "key" + std::to_string(winner);
        EXPECT_EQ(store->upload(contested, winnerKey, {1, 1, 1}), Verdict::ok);
        // The next install, wrapping from 7 to 0, is one of the losers. It names the player
        // exactly, so it is refused as not the owner.
        EXPECT_EQ(store->upload(contested, "key" + std::to_string((winner + 1) % installs), {1, 1, 1}),
                  Verdict::notOwner);
    }
}

// Each kind's name becomes part of the test name, so the names must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Stores, StoreRules, ::testing::ValuesIn(ranking::testing::storeKinds()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
