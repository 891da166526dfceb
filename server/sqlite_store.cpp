/*
 * Stores the players in SQLite and passes their changes through one writer thread. upload and
 * rename wrap a rule from store_transaction.h in a closure, queue it and block; writeLoop takes
 * the whole queue, commit runs it as one transaction, and the callers wake with a verdict or an
 * exception once the outcome is known. ranking and playerCount skip the queue and borrow a reader
 * connection. SqliteTransaction turns the abstract steps into SQL, and Rollback ends the
 * transaction around them.
 */
#include "sqlite_store.h"

#include "store_transaction.h"

#include <ctime>
#include <future>

namespace ranking {

namespace {

// Raising this number needs a matching upgrade step in the constructor, which writes the new
// number whether or not a step ran.
constexpr int schemaVersion = 2;

// This part runs at every start, hence IF NOT EXISTS throughout. Each index on a figure serves
// both directions of top(): forwards it gives the value ascending with id descending, backwards
// the value descending with id ascending.
const char* const schema = R"(
CREATE TABLE IF NOT EXISTS players (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    key_hash TEXT,
    stars INTEGER NOT NULL,
    clicks INTEGER NOT NULL,
    fishes INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS players_by_stars ON players (stars, id DESC);
CREATE INDEX IF NOT EXISTS players_by_clicks ON players (clicks, id DESC);
CREATE INDEX IF NOT EXISTS players_by_fishes ON players (fishes, id DESC);
CREATE TABLE IF NOT EXISTS rank_counts (
    col INTEGER NOT NULL,
    level INTEGER NOT NULL,
    bucket INTEGER NOT NULL,
    n INTEGER NOT NULL,
    PRIMARY KEY (col, level, bucket)
) WITHOUT ROWID;
)";

// Version 2: the look-alike skeletons of each name (filled in by the service, see fillLooks), and the time of
// the last upload, so that unused names can be released.
const char* const lookAlikes = R"(
ALTER TABLE players ADD COLUMN look_folded TEXT;
ALTER TABLE players ADD COLUMN look_shaped TEXT;
ALTER TABLE players ADD COLUMN last_seen INTEGER NOT NULL DEFAULT 0;
CREATE INDEX players_by_look_folded ON players (look_folded);
CREATE INDEX players_by_look_shaped ON players (look_shaped);
)";

// Gives every name stored without them (before version 2, or filled in by other tools) its skeletons.
void fillLooks(SqliteConnection& db) {
    std::vector<std::pair<std::int64_t, std::string>> missing;
    // The rows are collected first and the query is reset before the updates, because these change
    // look_folded, the column it filters on.
    auto& select = db.statement("SELECT id, name FROM players WHERE look_folded IS NULL");
    while (select.step()) missing.emplace_back(select.integer(0), select.text(1));
    select.reset();
    for (const auto& [id, name] : missing) {
        const auto looks = nameSkeletons(name);
        auto& update = db.statement("UPDATE players SET look_folded = ?1, look_shaped = ?2 WHERE id = ?3");
        update.bind(1, std::string_view(looks.folded)).bind(2, std::string_view(looks.shaped)).bind(3, id);
        update.step();
    }
}

// Must run outside a transaction, since SQLite does not switch to WAL inside one.
void configure(SqliteConnection& db) {
    // FULL: a commit reaches the disk before "OK" goes out, so a power cut loses nothing answered either.
    db.execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;");
}

// Column names come from this fixed list only; values are always bound.
std::string col(Column column) { return columnName(column); }

// Works inside a transaction that the caller begins and ends. Writes to players leave rank_counts
// alone, so the rules must pass the matching changes to changeCounts before the transaction ends.
class SqliteTransaction final : public StoreTransaction {
public:
    explicit SqliteTransaction(SqliteConnection& db) : db_(db) {}

    // Names are unique, so one step is enough. The columns are read by position, in the order of
    // StoredPlayer's fields.
    std::optional<StoredPlayer> find(std::string_view name) override {
        auto& s = db_.statement("SELECT id, key_hash, stars, clicks, fishes, last_seen FROM players WHERE name = ?1");
        s.bind(1, name);
        if (!s.step()) return std::nullopt;
        return StoredPlayer{s.integer(0), s.text(1), {s.integer(2), s.integer(3), s.integer(4)}, s.integer(5)};
    }

    bool insert(std::string_view name, const NameSkeletons& looks, const KeyHash& key, const Figures& f,
                std::int64_t now) override {
        auto& s = db_.statement(
            "INSERT INTO players (name, key_hash, stars, clicks, fishes, look_folded, look_shaped, last_seen) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT (name) DO NOTHING");
        s.bind(1, name).bind(2, std::string_view(key)).bind(3, f.stars).bind(4, f.clicks).bind(5, f.fishes);
        s.bind(6, std::string_view(looks.folded)).bind(7, std::string_view(looks.shaped)).bind(8, now);
        s.step();
        return sqlite3_changes(db_.handle()) == 1;
    }

    void setFigures(std::int64_t id, const Figures& f, const KeyHash& key, std::int64_t now) override {
        // coalesce keeps a key the row already has. An unbound row takes the caller's key, but an
        // empty key is bound as NULL and leaves it unbound.
        auto& s = db_.statement(
            "UPDATE players SET stars = ?1, clicks = ?2, fishes = ?3, key_hash = coalesce(key_hash, ?4), "
            "last_seen = ?5 WHERE id = ?6");
        s.bind(1, f.stars).bind(2, f.clicks).bind(3, f.fishes).bind(4, std::string_view(key)).bind(5, now).bind(6, id);
        s.step();
    }

    bool setName(std::int64_t id, std::string_view newName, const NameSkeletons& looks, const KeyHash& key,
                 std::int64_t now) override {
        // OR IGNORE skips the row when another player has the name, so the change count below is 0
        // and the statement does not fail.
        auto& s = db_.statement(
            "UPDATE OR IGNORE players SET name = ?1, key_hash = coalesce(key_hash, ?2), look_folded = ?3, "
            "look_shaped = ?4, last_seen = ?5 WHERE id = ?6");
        s.bind(1, newName).bind(2, std::string_view(key)).bind(3, std::string_view(looks.folded));
        s.bind(4, std::string_view(looks.shaped)).bind(5, now).bind(6, id);
        s.step();
        return sqlite3_changes(db_.handle()) == 1;
    }

    std::vector<StoredPlayer> lookAlikes(const NameSkeletons& looks, std::int64_t exceptId) override {
        // The single writer connection already keeps other claims out until this transaction ends.
        auto& s = db_.statement(
            "SELECT id, key_hash, stars, clicks, fishes, last_seen FROM players "
            "WHERE (look_folded = ?1 OR look_shaped = ?2) AND id <> ?3");
        // An empty skeleton is bound as NULL, and a comparison with NULL is not true for any row,
        // so it matches nobody.
        s.bind(1, std::string_view(looks.folded)).bind(2, std::string_view(looks.shaped)).bind(3, exceptId);
        std::vector<StoredPlayer> found;
        while (s.step()) {
            found.push_back({s.integer(0), s.text(1), {s.integer(2), s.integer(3), s.integer(4)}, s.integer(5)});
        }
        return found;
    }

    void remove(std::int64_t id) override {
        auto& s = db_.statement("DELETE FROM players WHERE id = ?1");
        s.bind(1, id);
        s.step();
    }

    void changeCounts(const std::vector<rank_index::CountChange>& changes) override {
        for (const auto& c : changes) {
            // Adds the delta: a bucket holding 5 with a delta of -1 becomes 4, and a bucket
            // without a row yet starts at the delta itself.
            auto& s = db_.statement(
                "INSERT INTO rank_counts (col, level, bucket, n) VALUES (?1, ?2, ?3, ?4) "
                "ON CONFLICT (col, level, bucket) DO UPDATE SET n = n + excluded.n");
            s.bind(1, c.column).bind(2, c.level).bind(3, c.bucket).bind(4, c.delta);
            s.step();
        }
    }

    std::vector<std::pair<std::string, Figures>> top(Column column, bool lowestFirst, int count) override {
        // With ids 1 and 2 at 10 and id 3 at 20, highest first gives 3, 1, 2 and lowest first
        // gives 2, 1, 3.
        const std::string order = lowestFirst ? " ASC, id DESC" : " DESC, id ASC";
        auto& s = db_.statement("SELECT name, stars, clicks, fishes FROM players ORDER BY " + col(column) + order +
                                " LIMIT ?1");
        s.bind(1, count);
        std::vector<std::pair<std::string, Figures>> rows;
        while (s.step()) rows.emplace_back(s.text(0), Figures{s.integer(1), s.integer(2), s.integer(3)});
        return rows;
    }

    std::int64_t countAhead(Column column, bool lowestFirst, std::int64_t value) override {
        auto& s = db_.statement(rank_index::aheadSql(col(column), lowestFirst, '?'));
        s.bind(1, static_cast<std::int64_t>(column));
        int index = 2;
        for (const std::int64_t p : rank_index::aheadParameters(value, lowestFirst)) s.bind(index++, p);
        s.step();
        return s.integer(0);
    }

private:
    SqliteConnection& db_;
};

// Ends a transaction that was not committed.
struct Rollback {
    SqliteConnection& db;
    bool done = false;
    // Runs during unwinding too, so it calls sqlite3_exec directly and ignores the result; execute
    // could throw out of the destructor.
    ~Rollback() {
        if (done) return;
        db.resetStatements();
        sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit() {
        db.resetStatements();
        db.execute("COMMIT;");
        // Set only after COMMIT succeeded: if that throws, the destructor still rolls back.
        done = true;
    }
};

}  // namespace

// Lives on the stack of the caller in write(), and the queue holds only a pointer to it. The
// pointer stays valid because the caller blocks until done is set; afterwards the writer thread
// must not touch it.
struct SqliteStore::PendingWrite {
    std::function<Verdict(StoreTransaction&)> step;
    std::promise<Verdict> done;
};

SqliteStore::SqliteStore(const std::string& path, std::size_t readers)
    : writer_(path, true),
      readers_(readers, [path] {
          auto db = std::make_unique<SqliteConnection>(path, false);
          // A small page cache each: the operating system caches the file for all of them.
          db->execute("PRAGMA query_only = ON; PRAGMA cache_size = -1024;");
          return db;
      }) {
    configure(writer_);
    auto& version = writer_.statement("PRAGMA user_version");
    version.step();
    const auto found = version.integer(0);
    version.reset();
    if (found > schemaVersion) throw StoreUnavailable("database is of a newer version of the service");
    // The upgrade is one transaction that includes user_version, so a failure leaves the file at
    // its old version. A new file reports 0 and therefore gets the first schema and then the
    // version 2 changes, as a file at version 1 does.
    writer_.execute("BEGIN IMMEDIATE;");
    Rollback rollback{writer_};
    writer_.execute(schema);
    if (found < 2) {
        writer_.execute(lookAlikes);
        // Names stored before count as used now: the release of unused names starts from here.
        auto& seen = writer_.statement("UPDATE players SET last_seen = ?1");
        seen.bind(1, static_cast<std::int64_t>(std::time(nullptr)));
        seen.step();
    }
    fillLooks(writer_);
    writer_.execute("PRAGMA user_version = " + std::to_string(schemaVersion) + ";");
    rollback.commit();
    // Started last, so a constructor that throws leaves no thread running and the upgrade has
    // writer_ to itself.
    writerThread_ = std::thread([this] { writeLoop(); });
}

SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    writerThread_.join();
}

Verdict SqliteStore::write(std::function<Verdict(StoreTransaction&)> step) {
    PendingWrite pending{std::move(step), {}};
    auto verdict = pending.done.get_future();
    {
        std::lock_guard lock(queueMutex_);
        if (stopping_) throw StoreUnavailable("the store is closing");
        queue_.push_back(&pending);
    }
    queued_.notify_one();
    return verdict.get();
}

void SqliteStore::writeLoop() {
    for (;;) {
        std::vector<PendingWrite*> batch;
        {
            std::unique_lock lock(queueMutex_);
            queued_.wait(lock, [&] { return !queue_.empty() || stopping_; });
            // Tests the queue and not the flag, so writes still waiting when the store closes are
            // committed first.
            if (queue_.empty()) return;
            batch.swap(queue_);
        }
        commit(batch);
    }
}

// If the second of three writes returns nameTaken, it is undone alone and the other two are
// committed. If BEGIN or COMMIT fails, all three get the exception, whatever verdict they had
// reached.
void SqliteStore::commit(const std::vector<PendingWrite*>& batch) {
    std::vector<Verdict> verdicts(batch.size(), Verdict::ok);
    std::vector<std::exception_ptr> errors(batch.size());
    try {
        writer_.execute("BEGIN IMMEDIATE;");
        Rollback rollback{writer_};
        SqliteTransaction tx(writer_);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            writer_.execute("SAVEPOINT one_write;");
            try {
                verdicts[i] = batch[i]->step(tx);
                // A refused write keeps nothing of what it did on the way (names it released, say).
                if (verdicts[i] != Verdict::ok) {
                    writer_.resetStatements();
                    writer_.execute("ROLLBACK TO one_write;");
                }
            } catch (const StoreUnavailable&) {
                errors[i] = std::current_exception();
                writer_.resetStatements();
                writer_.execute("ROLLBACK TO one_write;");
            }
            // ROLLBACK TO undoes the work but leaves the savepoint open, so the release is needed
            // after a refusal as well.
            writer_.execute("RELEASE one_write;");
        }
        rollback.commit();
    } catch (const StoreUnavailable&) {
        // Nothing of the batch was committed.
        for (auto& error : errors) error = std::current_exception();
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (errors[i]) {
            batch[i]->done.set_exception(errors[i]);
        } else {
            batch[i]->done.set_value(verdicts[i]);
        }
    }
}

Verdict SqliteStore::upload(std::string_view name, const KeyHash& key, const Figures& figures, NameClaim& claim) {
    return write([&](StoreTransaction& tx) { return uploadIn(tx, name, key, figures, claim); });
}

Verdict SqliteStore::rename(std::string_view name, std::string_view newName, const KeyHash& key, NameClaim& claim) {
    return write([&](StoreTransaction& tx) { return renameIn(tx, name, newName, key, claim); });
}

std::vector<RankedPlayer> SqliteStore::ranking(Column column, bool lowestFirst, std::string_view asker) {
    auto db = readers_.borrow();
    // A plain BEGIN takes its snapshot at the first read, so the list, the asker's row and the
    // count ahead agree. rollback is destroyed before db, so the transaction has ended before the
    // borrowed connection is let go.
    db->execute("BEGIN;");
    Rollback rollback{*db};
    SqliteTransaction tx(*db);
    auto rows = rankingIn(tx, column, lowestFirst, asker);
    rollback.commit();
    return rows;
}

std::int64_t SqliteStore::playerCount() {
    auto db = readers_.borrow();
    auto& s = db->statement(playerCountSql);
    s.step();
    const auto count = s.integer(0);
    // Ends the read, so the idle connection does not hold on to an old snapshot.
    s.reset();
    return count;
}

}  // namespace ranking
