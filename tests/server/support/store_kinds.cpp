/*
 * Offers the SQLite and the PostgreSQL store behind one factory signature, so that the same test
 * can run on either. The SQLite store comes in a wrapper that forwards the calls and owns the
 * folder of the database file; the PostgreSQL store gets a new database on the cluster shared by
 * the test process.
 */
#include "support/store_kinds.h"

#include "postgres_store.h"
#include "sqlite_store.h"
#include "support/postgres_cluster.h"
#include "support/temp_folder.h"

namespace ranking::testing {

namespace {

// The store keeps its file in a folder that lives as long as the store.
class SqliteInFolder final : public RankingStore {
public:
    SqliteInFolder() : store_(folder_.file("ranking.sqlite"), 4) {}
    using RankingStore::rename;
    using RankingStore::upload;
    Verdict upload(std::string_view name, const KeyHash& key, const Figures& figures, NameClaim& claim) override {
        return store_.upload(name, key, figures, claim);
    }
    Verdict rename(std::string_view name, std::string_view newName, const KeyHash& key, NameClaim& claim) override {
        return store_.rename(name, newName, key, claim);
    }
    std::vector<RankedPlayer> ranking(Column column, bool lowestFirst, std::string_view asker) override {
        return store_.ranking(column, lowestFirst, asker);
    }
    std::int64_t playerCount() override { return store_.playerCount(); }

private:
    // Must stay declared before store_: members are built in this order and destroyed in reverse,
    // so the folder exists when the store gets its path and is removed only after the store is
    // gone.
    TempFolder folder_;
    SqliteStore store_;
};

std::unique_ptr<RankingStore> makeSqlite(std::string&) { return std::make_unique<SqliteInFolder>(); }

std::unique_ptr<RankingStore> makePostgres(std::string& skipReason) {
    auto* cluster = PostgresCluster::shared(skipReason);
    if (!cluster) return nullptr;
    return std::make_unique<PostgresStore>(cluster->freshDatabase(), 8);
}

}  // namespace

std::vector<StoreKind> storeKinds() { return {{"Sqlite", makeSqlite}, {"Postgres", makePostgres}}; }

}  // namespace ranking::testing
