#pragma once
// The stores every rule is checked against, each made fresh and empty for one test.
#include "ranking_store.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ranking::testing {

struct StoreKind {
    std::string name;
    // An empty store; nullptr with a reason in skipReason when this machine cannot run it.
    std::unique_ptr<RankingStore> (*make)(std::string& skipReason);
};

std::vector<StoreKind> storeKinds();

inline void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

}  // namespace ranking::testing
