#pragma once
// The shared store: one PostgreSQL database that several service instances use at once. Every writer locks
// the player's row and then the count rows in one fixed order; the unique name decides a race for a name.
// A transaction that loses to a concurrent one (deadlock, serialization) is run again; a lost connection is
// dropped and made anew on the next request.
#include "connection_pool.h"
#include "ranking_store.h"

#include <atomic>
#include <functional>
#include <random>
#include <string>

namespace ranking {

class StoreTransaction;
struct PostgresConnection;  // one libpqxx connection with the statements prepared

class PostgresStore final : public RankingStore {
public:
    // Connects (address as libpq takes it), creates or upgrades the schema. Throws StoreUnavailable.
    PostgresStore(const std::string& address, std::size_t connections);
    ~PostgresStore() override;

    using RankingStore::rename;
    using RankingStore::upload;
    Verdict upload(std::string_view name, const KeyHash& key, const Figures& figures, NameClaim& claim) override;
    Verdict rename(std::string_view name, std::string_view newName, const KeyHash& key, NameClaim& claim) override;
    std::vector<RankedPlayer> ranking(Column column, bool lowestFirst, std::string_view asker) override;
    std::int64_t playerCount() override;

private:
    Verdict write(const std::function<Verdict(StoreTransaction&)>& step);

    std::string address_;
    std::atomic<unsigned> nextShard_{std::random_device{}()};  // instances start at different shards
    ConnectionPool<PostgresConnection> pool_;
};

}  // namespace ranking
