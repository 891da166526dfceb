// Fills an empty ranking database with PLAYERS players in bulk, with the figures bench/ranking/upload.lua
// gives them when seeding (p<i>: 10i stars, 3i+1 collections, 100i/PLAYERS fish) and their rank counts, much
// faster than uploading them one by one. For measurements only.
//
//   starreef-ranking-seed DATABASE PLAYERS
#include "name_rules.h"
#include "open_store.h"
#include "rank_index.h"

#include <pqxx/pqxx>
#include <sqlite3.h>

#include <iostream>
#include <map>
#include <string>
#include <tuple>

namespace {

using namespace ranking;

// Depends on nothing but i and players, so the player rows and the rank counts, made in separate
// passes, agree. The fish figure is an integer division and stays between 0 and 99: with 1000
// players, player 250 gets 2500 stars, 751 collections and 25 fish.
Figures figuresOf(long long i, long long players) { return {10 * i, 3 * i + 1, 100 * i / players}; }

using Counts = std::map<std::tuple<int, int, long long>, long long>;

// Tallies, for each column, level and bucket, how many of the players fall into it. Passing
// std::nullopt as the earlier figures asks rank_index for the changes of a player who had none
// before, and each change adds one to its bucket.
Counts countsOf(long long players) {
    Counts counts;
    for (long long i = 0; i < players; ++i) {
        for (const auto& c : rank_index::changes(std::nullopt, figuresOf(i, players))) ++counts[{c.column, c.level, c.bucket}];
    }
    return counts;
}

// Sends the players as whole columns, one INSERT for up to 20000 of them, which saves a round trip
// per row: 45000 players take three statements. Players and counts share one transaction, so an
// exception on the way leaves neither in the database.
void seedPostgres(const std::string& address, long long players) {
    pqxx::connection c(address);
    pqxx::work tx(c);
    constexpr long long batch = 20000;
    for (long long first = 0; first < players; first += batch) {
        std::string names = "{", stars = "{", clicks = "{", fishes = "{", folded = "{", shaped = "{";
        for (long long i = first; i < std::min(players, first + batch); ++i) {
            // Goes before each element except the first of its batch, since every batch starts its
            // array texts afresh.
            const std::string_view comma = i > first ? "," : "";
            const Figures f = figuresOf(i, players);
            std::string name = "p";
            name += std::to_string(i);
            // Letters and digits only: no quoting needed in the array texts.
            const auto looks = nameSkeletons(name);
            names.append(comma).append(name);
            folded.append(comma).append(looks.folded);
            shaped.append(comma).append(looks.shaped);
            stars.append(comma).append(std::to_string(f.stars));
            clicks.append(comma).append(std::to_string(f.clicks));
            fishes.append(comma).append(std::to_string(f.fishes));
        }
        // unnest pairs the six arrays by position, so each one must have got exactly one element
        // per player, in the same order. The closing braces are added only here.
        tx.exec_params("INSERT INTO players (name, stars, clicks, fishes, look_folded, look_shaped) SELECT * FROM "
                       "unnest($1::text[], $2::bigint[], $3::bigint[], $4::bigint[], $5::text[], $6::text[])",
                       names + "}", stars + "}", clicks + "}", fishes + "}", folded + "}", shaped + "}");
    }
    for (const auto& [key, n] : countsOf(players)) {
        tx.exec_params("INSERT INTO rank_counts (col, level, bucket, n) VALUES ($1, $2, $3, $4)", std::get<0>(key), std::get<1>(key),
                       std::get<2>(key), n);
    }
    tx.commit();
    // Run after the commit, so that the planner's statistics cover the new rows.
    pqxx::nontransaction(c).exec("ANALYZE");
}

// Uses one prepared statement per table and binds new values for each row. The rows come from the
// same figuresOf and countsOf as for PostgreSQL, so both databases get equal contents.
void seedSqlite(const std::string& path, long long players) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // Without this, SQLite would commit every INSERT as a transaction of its own, which is far
    // slower in bulk.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO players (name, stars, clicks, fishes, look_folded, look_shaped) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                       -1, &insert, nullptr);
    for (long long i = 0; i < players; ++i) {
        std::string name = "p";
        name += std::to_string(i);
        const Figures f = figuresOf(i, players);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does not
        // depend on a string that lives for one round of the loop.
        sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, f.stars);
        sqlite3_bind_int64(insert, 3, f.clicks);
        sqlite3_bind_int64(insert, 4, f.fishes);
        const auto looks = nameSkeletons(name);
        sqlite3_bind_text(insert, 5, looks.folded.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 6, looks.shaped.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // A stepped statement must be reset before it can be bound again. Reset keeps the old
        // bindings, but each round overwrites all six.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_prepare_v2(db, "INSERT INTO rank_counts (col, level, bucket, n) VALUES (?1, ?2, ?3, ?4)", -1, &insert, nullptr);
    for (const auto& [key, n] : countsOf(players)) {
        sqlite3_bind_int64(insert, 1, std::get<0>(key));
        sqlite3_bind_int64(insert, 2, std::get<1>(key));
        sqlite3_bind_int64(insert, 3, std::get<2>(key));
        sqlite3_bind_int64(insert, 4, n);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // sqlite3_exec stops at the first statement that fails, so rc reports a failed COMMIT as well
    // as a failed ANALYZE. It is checked only after the close, so the handle is released before
    // the throw.
    const int rc = sqlite3_exec(db, "COMMIT; ANALYZE;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw StoreUnavailable("seeding failed");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: starreef-ranking-seed DATABASE PLAYERS\n";
        return 2;
    }
    const std::string database = argv[1];
    const long long players = std::stoll(argv[2]);
    try {
        openStore(database, 1);  // creates the schema
        if (database.starts_with("postgres")) {
            seedPostgres(database, players);
        } else {
            seedSqlite(database, players);
        }
    } catch (const std::exception& error) {
        std::cerr << "starreef-ranking-seed: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
