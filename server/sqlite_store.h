#pragma once
// The embedded store: one SQLite file in WAL mode. Writes go through one connection, one transaction at a
// time; reads run side by side on a pool of connections, each in its own snapshot.
#include "connection_pool.h"
#include "ranking_store.h"
#include "sqlite_connection.h"

#include <mutex>
#include <string>

namespace ranking {

class SqliteStore final : public RankingStore {
public:
    // Opens (and creates or upgrades) the database at path. Throws StoreUnavailable.
    SqliteStore(const std::string& path, std::size_t readers);

    Verdict upload(std::string_view name, const KeyHash& key, const Figures& figures) override;
    Verdict rename(std::string_view name, std::string_view newName, const KeyHash& key) override;
    std::vector<RankedPlayer> ranking(Column column, bool lowestFirst, std::string_view asker) override;

private:
    template <typename Step>
    Verdict write(Step step);

    std::string path_;
    std::mutex writeMutex_;
    SqliteConnection writer_;
    ConnectionPool<SqliteConnection> readers_;
};

}  // namespace ranking
