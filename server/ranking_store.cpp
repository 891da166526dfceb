#include "ranking_store.h"

#include <ctime>

namespace ranking {

const char* columnName(Column column) {
    switch (column) {
    case Column::stars: return "stars";
    case Column::clicks: return "clicks";
    case Column::fishes: return "fishes";
    }
    return "stars";
}

NameClaim NameClaim::of(std::string_view name) {
    NameClaim claim;
    claim.skeletons = nameSkeletons(name);
    claim.now = static_cast<std::int64_t>(std::time(nullptr));
    return claim;
}

}  // namespace ranking
