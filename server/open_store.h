#pragma once
// Picks the store for a --database value: a postgresql:// (or postgres://) address, else a SQLite file.
#include "ranking_store.h"

#include <memory>
#include <string>

namespace ranking {

std::unique_ptr<RankingStore> openStore(const std::string& database, std::size_t connections);

}  // namespace ranking
