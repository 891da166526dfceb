#pragma once
// The embedded store: one SQLite file in WAL mode. Writes go through one connection on a thread of their own:
// the writes that arrive while one transaction commits go together into the next (each in a savepoint of its
// own), so a commit reaches the disk once for many answers. Reads run side by side on a pool of connections,
// each in its own snapshot.
#include "connection_pool.h"
#include "ranking_store.h"
#include "sqlite_connection.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ranking {

class StoreTransaction;

class SqliteStore final : public RankingStore {
public:
    // Opens (and creates or upgrades) the database at path. Throws StoreUnavailable.
    SqliteStore(const std::string& path, std::size_t readers);
    ~SqliteStore() override;

    using RankingStore::rename;
    using RankingStore::upload;
    Verdict upload(std::string_view name, const KeyHash& key, const Figures& figures, NameClaim& claim) override;
    Verdict rename(std::string_view name, std::string_view newName, const KeyHash& key, NameClaim& claim) override;
    std::vector<RankedPlayer> ranking(Column column, bool lowestFirst, std::string_view asker) override;
    std::int64_t playerCount() override;

private:
    struct PendingWrite;
    Verdict write(std::function<Verdict(StoreTransaction&)> step);
    void writeLoop();
    void commit(const std::vector<PendingWrite*>& batch);

    SqliteConnection writer_;
    ConnectionPool<SqliteConnection> readers_;
    std::mutex queueMutex_;
    std::condition_variable queued_;
    std::vector<PendingWrite*> queue_;
    bool stopping_ = false;
    std::thread writerThread_;
};

}  // namespace ranking
