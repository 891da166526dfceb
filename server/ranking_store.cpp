#include "ranking_store.h"

namespace ranking {

const char* columnName(Column column) {
    switch (column) {
    case Column::stars: return "stars";
    case Column::clicks: return "clicks";
    case Column::fishes: return "fishes";
    }
    return "stars";
}

}  // namespace ranking
