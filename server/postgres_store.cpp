/*
 * Keeps players and rank counts in PostgreSQL through libpqxx. Uploads and renames hand a step to
 * write, which borrows a pooled connection, runs the step in a transaction and commits only on
 * Verdict::ok; ranking runs its queries in one transaction of its own. PostgresTransaction turns
 * the store-independent operations into statements that connect has prepared. Those statements
 * need the current tables, so the schema must be upgraded before they are prepared. Database
 * failures reach callers as StoreUnavailable, after retries where a concurrent transaction won.
 */
#include "postgres_store.h"

#include "rank_index.h"
#include "store_transaction.h"

#include <pqxx/pqxx>


namespace ranking {

// The shard stays with the connection for its whole life, so all count changes made through it
// land in the same shard's rows.
struct PostgresConnection {
    PostgresConnection(const std::string& address, int shard) : c(address), shard(shard) {}
    pqxx::connection c;
    int shard;  // of the count rows this connection writes
};

namespace {

// Must equal the number of upgrades below; the entry at index i takes a database from version i to
// i + 1.
constexpr int schemaVersion = 3;

// Each entry upgrades the schema by one version; never change one that has shipped, add the next.
const char* const upgrades[] = {
    R"(
    CREATE TABLE players (
        id bigserial PRIMARY KEY,
        name text NOT NULL UNIQUE,
        key_hash text,
        stars bigint NOT NULL,
        clicks bigint NOT NULL,
        fishes bigint NOT NULL
    );
    CREATE INDEX players_by_stars ON players (stars, id DESC);
    CREATE INDEX players_by_clicks ON players (clicks, id DESC);
    CREATE INDEX players_by_fishes ON players (fishes, id DESC);
    CREATE TABLE rank_counts (
        col smallint NOT NULL,
        level smallint NOT NULL,
        bucket bigint NOT NULL,
        n bigint NOT NULL,
        PRIMARY KEY (col, level, bucket)
    );
    )",
    // Each count is split over shards that writers pick by connection, so that sign-ups on many connections
    // do not all wait for the same few rows; a count is the sum over its shards (a shard alone may be negative).
    R"(
    ALTER TABLE rank_counts ADD COLUMN shard smallint NOT NULL DEFAULT 0;
    ALTER TABLE rank_counts DROP CONSTRAINT rank_counts_pkey;
    ALTER TABLE rank_counts ADD PRIMARY KEY (col, level, bucket, shard);
    )",
    // The look-alike skeletons of each name (filled in by the service, see fillLooks), and the time of the
    // last upload, so that unused names can be released; names stored before count as used now.
    R"(
    ALTER TABLE players ADD COLUMN look_folded text;
    ALTER TABLE players ADD COLUMN look_shaped text;
    ALTER TABLE players ADD COLUMN last_seen bigint NOT NULL DEFAULT 0;
    UPDATE players SET last_seen = extract(epoch FROM now())::bigint;
    CREATE INDEX players_by_look_folded ON players (look_folded);
    CREATE INDEX players_by_look_shaped ON players (look_shaped);
    )",
};
// Keeps the loop in upgradeSchema inside the array, since it indexes upgrades with every version
// below schemaVersion.
static_assert(std::size(upgrades) == schemaVersion);

// Any number, the same in every instance: it serialises schema upgrades between instances starting together.
constexpr long long schemaLock = 0x5374617252656566;

// Shards run from 0 to 15. Connections beyond sixteen share shards, which costs only waiting,
// since the upsert adds to whatever row is there.
constexpr int countShards = 16;

// The name is the only link between a statement's preparation and its use, so both sides must
// build it here: "top" for stars, lowest first, is "top_stars_1".
std::string statementName(const char* what, Column column, bool lowestFirst) {
    return std::string(what) + "_" + columnName(column) + (lowestFirst ? "_1" : "_0");
}

void prepare(pqxx::connection& c) {
    // storedPlayer reads these columns by position, so their order must change in both places
    // together. A missing key is turned into an empty string here because reading NULL as a string
    // would throw.
    const std::string player = "SELECT id, coalesce(key_hash, ''), stars, clicks, fishes, last_seen FROM players ";
    // Holds the row until the transaction ends, so that figures worked out from it can't be
    // overwritten by a concurrent upload in between.
    c.prepare("find_locked", player + "WHERE name = $1 FOR UPDATE");
    c.prepare("find", player + "WHERE name = $1");
    // Claims of look-alike names queue on one lock per skeleton until they end; then they see each other.
    c.prepare("lock_looks", "SELECT pg_advisory_xact_lock(hashtextextended($1, 1)), pg_advisory_xact_lock(hashtextextended($2, 2))");
    // $3 leaves out the player who is asking. A row whose skeletons are still NULL matches neither
    // comparison, which is why fillLooks has to run first.
    c.prepare("look_alikes", player + "WHERE (look_folded = $1 OR look_shaped = $2) AND id <> $3 FOR UPDATE");
    c.prepare("remove", "DELETE FROM players WHERE id = $1");
    // A taken name leads to zero affected rows instead of an error, which would make the whole
    // transaction unusable. An empty key is stored as NULL, so a later key can still fill it.
    c.prepare("insert",
              "INSERT INTO players (name, key_hash, stars, clicks, fishes, look_folded, look_shaped, last_seen) "
              "VALUES ($1, NULLIF($2, ''), $3, $4, $5, $6, $7, $8) ON CONFLICT (name) DO NOTHING");
    // coalesce keeps a key that is already stored: $4 takes effect only while the player has none,
    // and an empty $4 leaves it so.
    c.prepare("set_figures",
              "UPDATE players SET stars = $1, clicks = $2, fishes = $3, key_hash = coalesce(key_hash, NULLIF($4, '')), "
              "last_seen = $5 WHERE id = $6");
    c.prepare("set_name",
              "UPDATE players SET name = $1, key_hash = coalesce(key_hash, NULLIF($2, '')), look_folded = $3, "
              "look_shaped = $4, last_seen = $5 WHERE id = $6");
    // All count changes of a transaction in one statement, in the order given: the count rows are the
    // ones writers contend for, so they are locked last and held for as short a time as possible.
    c.prepare("count",
              "INSERT INTO rank_counts (col, level, bucket, shard, n) "
              "SELECT c, l, b, $5, n FROM unnest($1::smallint[], $2::smallint[], $3::bigint[], $4::bigint[]) "
              "AS u (c, l, b, n) "
              "ON CONFLICT (col, level, bucket, shard) DO UPDATE SET n = rank_counts.n + excluded.n");
    // Column names come from the fixed list only; values are always bound.
    for (Column column : allColumns) {
        const std::string c_ = columnName(column);
        // The two orders are exact mirrors, ties included: of two players with equal stars, the
        // lower id comes first here and last in the other. One index on (column, id DESC) can
        // therefore serve both, read backward or forward.
        c.prepare(statementName("top", column, false),
                  "SELECT name, stars, clicks, fishes FROM players ORDER BY " + c_ + " DESC, id ASC LIMIT $1");
        c.prepare(statementName("top", column, true),
                  "SELECT name, stars, clicks, fishes FROM players ORDER BY " + c_ + " ASC, id DESC LIMIT $1");
        for (const bool lowestFirst : {false, true}) {
            c.prepare(statementName("ahead", column, lowestFirst), rank_index::aheadSql(c_, lowestFirst, '$'));
        }
    }
}

StoredPlayer storedPlayer(const pqxx::row& row) {
    return {row[0].as<long long>(), row[1].as<std::string>(),
            {row[2].as<long long>(), row[3].as<long long>(), row[4].as<long long>()}, row[5].as<long long>()};
}

// Borrows the transaction and never commits it; that is left to the code that made it, which must
// keep it alive meanwhile. The shard matters only to changeCounts, so readers may leave it at 0.
class PostgresTransaction final : public StoreTransaction {
public:
    PostgresTransaction(pqxx::transaction_base& tx, bool writing, int shard = 0)
        : tx_(tx), writing_(writing), shard_(shard) {}

    std::optional<StoredPlayer> find(std::string_view name) override {
        const auto r = tx_.exec_prepared(writing_ ? "find_locked" : "find", std::string(name));
        if (r.empty()) return std::nullopt;
        return storedPlayer(r[0]);
    }

    bool insert(std::string_view name, const NameSkeletons& looks, const KeyHash& key, const Figures& f,
                std::int64_t now) override {
        const auto r = tx_.exec_prepared("insert", std::string(name), key, static_cast<long long>(f.stars),
                                         static_cast<long long>(f.clicks), static_cast<long long>(f.fishes),
                                         looks.folded, looks.shaped, static_cast<long long>(now));
        // Zero rows means that the name was already there; the transaction stays usable and the
        // caller can go on.
        return r.affected_rows() == 1;
    }

    void setFigures(std::int64_t id, const Figures& f, const KeyHash& key, std::int64_t now) override {
        tx_.exec_prepared("set_figures", static_cast<long long>(f.stars), static_cast<long long>(f.clicks),
                          static_cast<long long>(f.fishes), key, static_cast<long long>(now),
                          static_cast<long long>(id));
    }

    std::vector<StoredPlayer> lookAlikes(const NameSkeletons& looks, std::int64_t exceptId) override {
        // Must be a statement of its own ahead of the search. In a write transaction, which runs
        // at read committed, each statement gets a fresh snapshot, so after waiting here the
        // search sees what the previous holder committed. The hash seeds 1 and 2 keep folded and
        // shaped skeletons in separate sets of lock keys.
        tx_.exec_prepared("lock_looks", looks.folded, looks.shaped);
        std::vector<StoredPlayer> found;
        for (const auto& row : tx_.exec_prepared("look_alikes", looks.folded, looks.shaped, static_cast<long long>(exceptId))) {
            found.push_back(storedPlayer(row));
        }
        return found;
    }

    void remove(std::int64_t id) override { tx_.exec_prepared("remove", static_cast<long long>(id)); }

    bool setName(std::int64_t id, std::string_view newName, const NameSkeletons& looks, const KeyHash& key,
                 std::int64_t now) override {
        // Unlike insert, this relies on the unique constraint raising an error. PostgreSQL then
        // refuses further statements in the transaction, so after false nothing more may be run in
        // it.
        try {
            tx_.exec_prepared("set_name", std::string(newName), key, looks.folded, looks.shaped,
                              static_cast<long long>(now), static_cast<long long>(id));
            return true;
        } catch (const pqxx::unique_violation&) {
            return false;  // taken by a rename that committed in the meantime; the transaction is rolled back
        }
    }

    // Writes the changes as four parallel array literals that the statement unnests row by row:
    // buckets 5 and 9 with deltas 1 and -1 become "{5,9}" and "{1,-1}". Each column, level and
    // bucket may occur only once in a call, because ON CONFLICT DO UPDATE fails when one statement
    // would touch the same row twice.
    void changeCounts(const std::vector<rank_index::CountChange>& changes) override {
        if (changes.empty()) return;
        std::string columns = "{", levels = "{", buckets = "{", deltas = "{";
        for (const auto& c : changes) {
            // Decided before anything is appended: a length of 1 means only the opening brace is
            // there, so the first change gets no comma in any of the four lists.
            const std::string_view comma = columns.size() > 1 ? "," : "";
            columns.append(comma).append(std::to_string(c.column));
            levels.append(comma).append(std::to_string(c.level));
            buckets.append(comma).append(std::to_string(c.bucket));
            deltas.append(comma).append(std::to_string(c.delta));
        }
        tx_.exec_prepared("count", columns + "}", levels + "}", buckets + "}", deltas + "}", shard_);
    }

    std::vector<std::pair<std::string, Figures>> top(Column column, bool lowestFirst, int count) override {
        const auto r = tx_.exec_prepared(statementName("top", column, lowestFirst), count);
        std::vector<std::pair<std::string, Figures>> rows;
        for (const auto& row : r) {
            rows.emplace_back(row[0].as<std::string>(),
                              Figures{row[1].as<long long>(), row[2].as<long long>(), row[3].as<long long>()});
        }
        return rows;
    }

    std::int64_t countAhead(Column column, bool lowestFirst, std::int64_t value) override {
        // The column number is $1 and the values of aheadParameters follow in their order; this
        // has to agree with the placeholders that aheadSql writes.
        std::vector<long long> parameters{static_cast<long long>(column)};
        for (const std::int64_t p : rank_index::aheadParameters(value, lowestFirst)) parameters.push_back(p);
        // The parameters are passed as a run-time list because their number comes from
        // aheadParameters.
        const auto r = tx_.exec_prepared(statementName("ahead", column, lowestFirst),
                                         pqxx::prepare::make_dynamic_params(parameters));
        return r[0][0].as<long long>();
    }

private:
    pqxx::transaction_base& tx_;
    bool writing_;
    int shard_;
};

std::unique_ptr<PostgresConnection> connect(const std::string& address, int shard) {
    try {
        auto c = std::make_unique<PostgresConnection>(address, shard);
        // A database that hangs must not hold a request for long: the request then fails and changes nothing.
        c->c.set_variable("statement_timeout", "5000");
        // Values without a unit are milliseconds, so both limits are five seconds. They are set
        // for the session and so hold for every later transaction on this connection.
        c->c.set_variable("lock_timeout", "5000");
        prepare(c->c);
        return c;
    } catch (const pqxx::failure& error) {
        throw StoreUnavailable(std::string("PostgreSQL: ") + error.what());
    }
}

// Gives every name stored without them (before version 3, or by other tools) its skeletons.
void fillLooks(pqxx::work& tx) {
    // The result is read completely before the loop starts, so updating the same table inside it
    // is fine. On later starts only rows still lacking skeletons are picked up.
    for (const auto& row : tx.exec("SELECT id, name FROM players WHERE look_folded IS NULL")) {
        const auto looks = nameSkeletons(row[1].as<std::string>());
        tx.exec_params("UPDATE players SET look_folded = $1, look_shaped = $2 WHERE id = $3", looks.folded,
                       looks.shaped, row[0].as<long long>());
    }
}

void upgradeSchema(pqxx::connection& c) {
    // Everything up to the commit is one transaction, and PostgreSQL rolls back table changes too,
    // so a failed upgrade leaves the old schema and version in place.
    pqxx::work tx(c);
    // The lock comes before the version is read: a second instance waits here until the first
    // commits, then finds the new version and skips the upgrades. It is released when the
    // transaction ends.
    tx.exec("SELECT pg_advisory_xact_lock(" + std::to_string(schemaLock) + ")");
    tx.exec("CREATE TABLE IF NOT EXISTS ranking_schema (version integer NOT NULL)");
    auto r = tx.exec("SELECT version FROM ranking_schema");
    int version = r.empty() ? 0 : r[0][0].as<int>();
    if (r.empty()) tx.exec("INSERT INTO ranking_schema VALUES (0)");
    // Has to precede the update below, which would otherwise lower the recorded version. Throwing
    // leaves the transaction uncommitted, so it is rolled back.
    if (version > schemaVersion) throw StoreUnavailable("the database is of a newer version of the service");
    // A new database starts at 0 and runs all the entries; one at version 2 runs only upgrades[2].
    for (; version < schemaVersion; ++version) tx.exec(upgrades[version]);
    tx.exec("UPDATE ranking_schema SET version = " + std::to_string(schemaVersion));
    fillLooks(tx);
    tx.commit();
}

// Adds a connection time-out to the address unless it has one.
std::string withConnectTimeout(std::string address) {
    if (address.find("connect_timeout") != std::string::npos) return address;
    return address + (address.find('?') == std::string::npos ? "?" : "&") + "connect_timeout=3";
}

}  // namespace

// The pool's factory uses address_ and nextShard_ through this, so both must stay declared before
// pool_ in the class. nextShard_ may wrap: its range is a multiple of 16, so the shards keep
// following in turn.
PostgresStore::PostgresStore(const std::string& address, std::size_t connections)
    : address_(withConnectTimeout(address)),
      pool_(connections, [this] { return connect(address_, static_cast<int>(nextShard_++ % countShards)); }) {
    try {
        // A separate connection without the time-outs set in connect, so that a long upgrade isn't
        // cut off after five seconds.
        pqxx::connection c(address_);
        upgradeSchema(c);
    } catch (const pqxx::failure& error) {
        throw StoreUnavailable(std::string("PostgreSQL: ") + error.what());
    }
}

// Defined here, where PostgresConnection is a complete type; the header only declares it.
PostgresStore::~PostgresStore() = default;

// Tries a step up to three times, so the step must work everything out from the transaction it is
// given and keep nothing from an earlier try. Each try borrows anew and may get another connection
// and shard.
Verdict PostgresStore::write(const std::function<Verdict(StoreTransaction&)>& step) {
    for (int attempt = 1;; ++attempt) {
        // Declared outside the try block so that the handlers can still mark it broken. The
        // transaction inside is destroyed first, so it has ended before the connection is given
        // back.
        auto c = pool_.borrow();
        try {
            pqxx::work tx(c->c);
            PostgresTransaction t(tx, true, c->shard);
            const Verdict verdict = step(t);
            // For any other verdict tx is destroyed uncommitted, which undoes whatever the step
            // had already written.
            if (verdict == Verdict::ok) tx.commit();
            return verdict;
        } catch (const pqxx::transaction_rollback& error) {
            // Lost to a concurrent transaction: nothing was committed; run it again.
            if (attempt == 3) throw StoreUnavailable(std::string("PostgreSQL: ") + error.what());
        } catch (const pqxx::in_doubt_error& error) {
            // The connection was lost while committing, so the change may or may not be stored.
            // Running the step again could apply it twice, so this case is not retried.
            c.markBroken();
            throw StoreUnavailable(std::string("PostgreSQL: commit outcome unknown: ") + error.what());
        } catch (const pqxx::broken_connection& error) {
            c.markBroken();
            throw StoreUnavailable(std::string("PostgreSQL: ") + error.what());
        } catch (const pqxx::failure& error) {
            // pqxx::failure is the base of the types caught above, so this handler must stay last.
            // After a mere statement error, such as a time-out, the connection is still open and
            // can be used again.
            if (!c->c.is_open()) c.markBroken();
            throw StoreUnavailable(std::string("PostgreSQL: ") + error.what());
        }
    }
}

Verdict PostgresStore::upload(std::string_view name, const KeyHash& key, const Figures& figures, NameClaim& claim) {
    // Capturing by reference is enough because write runs the step before it returns. A retry
    // passes the same claim object in again.
    return write([&](StoreTransaction& tx) { return uploadIn(tx, name, key, figures, claim); });
}

Verdict PostgresStore::rename(std::string_view name, std::string_view newName, const KeyHash& key, NameClaim& claim) {
    return write([&](StoreTransaction& tx) { return renameIn(tx, name, newName, key, claim); });
}

std::vector<RankedPlayer> PostgresStore::ranking(Column column, bool lowestFirst, std::string_view asker) {
    auto c = pool_.borrow();
    try {
        // Repeatable read gives all queries of one ranking the same snapshot, so the rows and the
        // asker's place agree even while uploads commit.
        pqxx::transaction<pqxx::repeatable_read, pqxx::read_write> tx(c->c);
        // Not writing selects the plain "find", so a reader takes no row locks and doesn't hold up
        // uploads.
        PostgresTransaction t(tx, false);
        auto rows = rankingIn(t, column, lowestFirst, asker);
        tx.commit();
        return rows;
    } catch (const pqxx::failure& error) {
        if (!c->c.is_open()) c.markBroken();
        throw StoreUnavailable(std::string("PostgreSQL: ") + error.what());
    }
}

std::int64_t PostgresStore::playerCount() {
    auto c = pool_.borrow();
    try {
        // A single query needs no transaction block around it; nontransaction saves the extra
        // round trips.
        pqxx::nontransaction tx(c->c);
        return tx.exec(playerCountSql)[0][0].as<long long>();
    } catch (const pqxx::failure& error) {
        if (!c->c.is_open()) c.markBroken();
        throw StoreUnavailable(std::string("PostgreSQL: ") + error.what());
    }
}

}  // namespace ranking
