// Databases made by the previous version of the service: upgraded at start, and every name stored in them
// keeps working, even where it breaks today's rules for new names; the look-alike rule protects them too.
#include "postgres_store.h"
#include "rank_index.h"
#include "service_rules.h"
#include "sqlite_store.h"
#include "support/postgres_cluster.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <pqxx/pqxx>
#include <sqlite3.h>

#include <map>
#include <tuple>

namespace {

using namespace ranking;
using ranking::testing::PostgresCluster;
using ranking::testing::TempFolder;

// The key is the install's plain key; both tests store it as hashInstallKey(key), while
// answerRequest is handed the plain one.
struct LegacyPlayer {
    std::string name;
    std::string key;
    Figures figures;
};

// Stored before names had rules beyond valid UTF-8: a case twin, an outer space, a decomposed letter, an
// invisible character.
const LegacyPlayer legacy[] = {
    {"Bob", "kb", {30, 3, 1}},
    {"bob", "kb2", {20, 2, 1}},
    {"Trail ", "kt", {10, 1, 1}},
    {"Zoe\xCC\x88", "kz", {5, 1, 1}},
    {"Z\xE2\x80\x8Bw", "kw", {1, 1, 1}},
};

// Builds the rank_counts rows that belong to the players above. Asking for the changes from no
// earlier figures lists the cells a new player adds to, and each of them gets one more. Players
// who share a cell add up there, so the map holds totals per cell, not one row per player.
std::map<std::tuple<int, int, long long>, long long> legacyCounts() {
    std::map<std::tuple<int, int, long long>, long long> counts;
    for (const auto& p : legacy) {
        for (const auto& c : rank_index::changes(std::nullopt, p.figures)) ++counts[{c.column, c.level, c.bucket}];
    }
    return counts;
}

// What the previous version's players can do, and what newcomers cannot take from them.
void expectLegacyNamesWork(RankingStore& store) {
    // Each owner adds one star, which gives 31, 21, 11, 6 and 2 and so leaves the players in the
    // order of the array. The second upload comes with a foreign key and must leave these figures
    // alone, or the order checked below would change.
    for (const auto& p : legacy) {
        EXPECT_EQ(answerRequest(store, buildQuery(setDataStarsQuery(p.name, p.figures.stars + 1, 9, 1)), p.key).body, "OK")
            << p.name;
        EXPECT_EQ(answerRequest(store, buildQuery(setDataStarsQuery(p.name, 1, 1, 1)), "thief").body,
                  refusal::notOwner)
            << p.name;
    }
    // Reading needs no key. The asker is one of the five listed players, so no extra row is added
    // for it.
    const auto rows = parseRankingList(answerRequest(store, buildQuery(getDataQuery("bob", "stars", 0)), "").body);
    ASSERT_TRUE(rows.has_value());
    // This has to stop the function, because the loop below uses the row index on the legacy array
    // as well.
    ASSERT_EQ(rows->size(), std::size(legacy));
    for (std::size_t i = 0; i < rows->size(); ++i) {
        // All star counts differ, so the ranks run from 1 to 5 without a shared one.
        EXPECT_EQ((*rows)[i][0], std::to_string(i + 1));
        EXPECT_EQ((*rows)[i][1], legacy[i].name);
    }
    EXPECT_EQ(store.upload("BOB", "new", {1, 1, 1}), Verdict::nameTaken);
    EXPECT_EQ(store.upload("Zo\xC3\xAB", "new", {1, 1, 1}), Verdict::nameTaken);  // the composed twin
    // The store compares key hashes, so a direct call has to hash the key that answerRequest takes
    // plain. The new name looks like the old one, but a player's own name does not stand in its
    // way. This comes after the list check, which still expects the outer space.
    EXPECT_EQ(store.rename("Trail ", "Trail", hashInstallKey("kt")), Verdict::ok);
    // The refused uploads added no player and the rename kept its row, so there are still five.
    EXPECT_EQ(store.playerCount(), static_cast<std::int64_t>(std::size(legacy)));
}

TEST(StoreMigration, SqliteVersionOneDatabaseKeepsItsNames) {
    TempFolder folder;
    const std::string path = folder.file("ranking.sqlite");
    {
        // The inner block closes this connection before the store opens the same file.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The tables and user_version must stay as version 1 had them; bringing them up to date
        // here would leave the store nothing to upgrade.
        std::string sql = R"(
            CREATE TABLE players (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, key_hash TEXT,
                                  stars INTEGER NOT NULL, clicks INTEGER NOT NULL, fishes INTEGER NOT NULL);
            CREATE INDEX players_by_stars ON players (stars, id DESC);
            CREATE INDEX players_by_clicks ON players (clicks, id DESC);
            CREATE INDEX players_by_fishes ON players (fishes, id DESC);
            CREATE TABLE rank_counts (col INTEGER NOT NULL, level INTEGER NOT NULL, bucket INTEGER NOT NULL,
                                      n INTEGER NOT NULL, PRIMARY KEY (col, level, bucket)) WITHOUT ROWID;
            PRAGMA user_version = 1;
        )";
        // Names go into the SQL text as they stand, so a legacy name added to the array must not
        // contain a single quote.
        for (const auto& p : legacy) {
            sql += "INSERT INTO players (name, key_hash, stars, clicks, fishes) VALUES ('" + p.name + "', '" +
                   hashInstallKey(p.key) + "', " + std::to_string(p.figures.stars) + ", " +
                   std::to_string(p.figures.clicks) + ", " + std::to_string(p.figures.fishes) + ");";
        }
        // These counts must agree with the players inserted above, since ranks rest on them.
        for (const auto& [bucket, n] : legacyCounts()) {
            sql += "INSERT INTO rank_counts VALUES (" + std::to_string(std::get<0>(bucket)) + ", " +
                   std::to_string(std::get<1>(bucket)) + ", " + std::to_string(std::get<2>(bucket)) + ", " +
                   std::to_string(n) + ");";
        }
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    {
        SqliteStore store(path, 2);
        expectLegacyNamesWork(store);
    }
    SqliteStore reopened(path, 2);  // a second start finds the current version
    // The zero stands in for the letter O, so this is refused only if the look-alike protection of
    // the old names outlives the restart.
    EXPECT_EQ(reopened.upload("B0B", "new", {1, 1, 1}), Verdict::nameTaken);
}

TEST(StoreMigration, PostgresVersionTwoDatabaseKeepsItsNames) {
    std::string reason;
    auto* cluster = PostgresCluster::shared(reason);
    if (!cluster) GTEST_SKIP() << reason;
    const std::string database = cluster->freshDatabase();
    {
        pqxx::connection c(database);
        pqxx::work tx(c);
        // Rows inserted without a shard land in shard 0 through the column's default, which is how
        // the counts below are written.
        tx.exec(R"(
            CREATE TABLE ranking_schema (version integer NOT NULL);
            INSERT INTO ranking_schema VALUES (2);
            CREATE TABLE players (id bigserial PRIMARY KEY, name text NOT NULL UNIQUE, key_hash text,
                                  stars bigint NOT NULL, clicks bigint NOT NULL, fishes bigint NOT NULL);
            CREATE INDEX players_by_stars ON players (stars, id DESC);
            CREATE INDEX players_by_clicks ON players (clicks, id DESC);
            CREATE INDEX players_by_fishes ON players (fishes, id DESC);
            CREATE TABLE rank_counts (col smallint NOT NULL, level smallint NOT NULL, bucket bigint NOT NULL,
                                      n bigint NOT NULL, shard smallint NOT NULL DEFAULT 0,
                                      PRIMARY KEY (col, level, bucket, shard));
        )");
        for (const auto& p : legacy) {
            tx.exec_params("INSERT INTO players (name, key_hash, stars, clicks, fishes) VALUES ($1, $2, $3, $4, $5)",
                           p.name, hashInstallKey(p.key), static_cast<long long>(p.figures.stars),
                           static_cast<long long>(p.figures.clicks), static_cast<long long>(p.figures.fishes));
        }
        for (const auto& [bucket, n] : legacyCounts()) {
            tx.exec_params("INSERT INTO rank_counts (col, level, bucket, n) VALUES ($1, $2, $3, $4)", std::get<0>(bucket),
                           std::get<1>(bucket), std::get<2>(bucket), n);
        }
        // Without the commit, the transaction would be rolled back at the end of the block and the
        // store would find an empty database.
        tx.commit();
    }
    {
        PostgresStore store(database, 4);
        expectLegacyNamesWork(store);
    }
    PostgresStore reopened(database, 2);
    EXPECT_EQ(reopened.upload("B0B", "new", {1, 1, 1}), Verdict::nameTaken);
    pqxx::connection c(database);
    pqxx::work tx(c);
    // The upgrade has to raise the stored version from 2 to 3 and leave no player without a folded
    // name or a time of last use.
    EXPECT_EQ(tx.exec("SELECT version FROM ranking_schema")[0][0].as<int>(), 3);
    EXPECT_EQ(tx.exec("SELECT count(*) FROM players WHERE look_folded IS NULL OR last_seen = 0")[0][0].as<int>(), 0);
}

}  // namespace
