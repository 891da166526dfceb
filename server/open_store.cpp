/*
 * Selects the backend by a case-sensitive scheme prefix; any other text, even an empty one, goes
 * to SqliteStore unchanged.
 */
#include "open_store.h"

#include "postgres_store.h"
#include "sqlite_store.h"

namespace ranking {

std::unique_ptr<RankingStore> openStore(const std::string& database, std::size_t connections) {
    if (database.starts_with("postgresql://") || database.starts_with("postgres://")) {
        return std::make_unique<PostgresStore>(database, connections);
    }
    return std::make_unique<SqliteStore>(database, connections);
}

}  // namespace ranking
