// The ranking dialog ("Score"): six sort arrows, the list shown from its cache file while it is fresh and
// fetched otherwise, and the table with the player's own row in blue.
#pragma once

#include "core/game_entity.h"

#include <string>

namespace engine {
class Canvas;
}

namespace starreef {

class Popup;

// Where the dialog's contents stand, in px from the dialog's top left corner.
namespace ranking_layout {
inline constexpr double headingTop = 170;
inline constexpr double rankX = 225;
inline constexpr double columnsLeft = 60;      // plus 20 %, 40 %, 60 %, 80 % of the dialog's width
inline constexpr double arrowTop = 195;
inline constexpr double arrowPairGap = 75;     // the order-1 arrow right of the order-0 arrow
inline constexpr double arrowScale = 0.75;
inline constexpr double rowTop = 275;
inline constexpr double rowStep = 85;
inline constexpr double ownArrowX = 125;
inline constexpr double ownArrowScale = 0.3;
}  // namespace ranking_layout

// The "Score" dialog's contents: the sort arrows, then the list of stars in order 0 from its cache file or
// through an upload.
void fillRankingDialog(Popup& dialog);
// The headings and the table, while there is ranking data.
void drawRankingTable(const Popup& dialog, engine::Canvas& canvas);

// x of a column's heading centre from the dialog's left edge: 0 rank, 1 name, 2 stars, 3 clicks, 4 fish.
double rankingColumnX(int column, double dialogWidth);

// o_sortRanking: selects one list, a column and an order; frame 1 while it is the selected one.
class SortArrow : public GameEntity {
public:
    explicit SortArrow(Game& game) : GameEntity(game, kinds::sortRanking) {}
    void onCreate() override;
    void onClick() override;
    void describe(nlohmann::json& fields) const override;

    std::string val;  // "stars", "clicks" or "fishes"
    int sort = 0;
};

}  // namespace starreef
