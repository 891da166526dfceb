/*
 * Fills the score dialog with sort arrows, chooses where a list comes from and draws it as a
 * table. Opening the dialog and pressing an arrow both go through showList, which empties the JSON
 * value in the game state and then either reads the cache or starts a request. Drawing looks at
 * that state each time: while the JSON value is empty it shows the dialog's status text, otherwise
 * the rows in stats_values, limited by stats_index.
 */
#include "online/ranking_dialog.h"

#include "engine/engine.h"
#include "online/load_data.h"
#include "online/ranking_cache.h"
#include "text/language.h"
#include "ui/popup.h"

#include <nlohmann/json.hpp>

#include <array>

namespace starreef {

namespace {

using namespace ranking_layout;

constexpr std::array<const char*, 3> columns{"stars", "clicks", "fishes"};
// Text keys of the five table columns. The last three match the sort columns, so columns[c]
// belongs to headings[c + 2].
constexpr std::array<const char*, 5> headings{"rank", "name", "stars", "clicks", "fishes"};
constexpr double arrowTurn = 90;  // the picture points right: order 0 points down, order 1 up
constexpr double headingArrowGap = 20;
constexpr double nameRankGap = 110;  // the name keeps clear of the rank's digits
constexpr double panelInset = 70;    // the table's panel, from the dialog's sides
constexpr double panelMargin = 15;
constexpr double panelRadius = 30;
constexpr double panelAlpha = 0.9;

// The list of a column and order: from its cache file while it is fresh, else fetched (the default list
// through an upload first).
void showList(Game& game, const std::string& column, int order, bool uploadFirst) {
    GameState& s = game.state;
    // An empty array means no data yet, so the old table disappears while the new list is on its
    // way.
    s.json = nlohmann::json::array();
    tellRankingDialog(game, false);
    // No file and a stamp in the future (infinite age) both fail this test and lead to a request.
    if (auto age = rankingCacheAge(game, column, order); age && *age < rankingCacheMinutes) {
        readRankingCache(game, column, order);
        // Drawing needs a non-empty array; without this entry the rows just read would stay hidden
        // behind the status text.
        s.json->push_back("cache");
        return;
    }
    // Removed before the request starts, so a stale list does not outlive a request that fails.
    game.platform.storage.remove(rankingCacheFile(column, order));
    if (uploadFirst)
        startRequest(game, "setDataStars");
    else
        startRequest(game, "getData", column, order);
}

bool hasRankingData(const GameState& s) { return s.json && !s.json->empty(); }

}  // namespace

double rankingColumnX(int column, double dialogWidth) {
    // In a dialog 2000 px wide the centres are 225, 460, 860, 1260 and 1660.
    return column == 0 ? rankX : columnsLeft + 0.2 * column * dialogWidth;
}

void fillRankingDialog(Popup& dialog) {
    Game& game = dialog.owner();
    engine::Canvas& canvas = game.engine.canvas();
    // The headings are measured below, so the font must be the one drawRankingTable draws them in,
    // or the arrows would stand at the wrong distance.
    canvas.setFont("fo_standard");
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const std::string heading = getString(game, "plain", headings[static_cast<std::size_t>(c + 2)]);
        const double headingRight = dialog.x + rankingColumnX(c + 2, dialog.width()) + canvas.measureText(heading).width / 2;
        for (int order = 0; order < 2; ++order) {
            const double half = pictureWidth(game, "sp_sortRanking") * arrowScale / 2;
            // With a heading ending at 500 and a picture 80 px wide, half is 30 and the two arrows
            // stand at 550 and 625.
            auto& arrow = game.scene().create<SortArrow>(headingRight + headingArrowGap + half + order * arrowPairGap,
                                                         dialog.y + arrowTop, game);
            arrow.val = columns[static_cast<std::size_t>(c)];
            arrow.sort = order;
            arrow.angle = order == 0 ? -arrowTurn : arrowTurn;
            // Marks the arrow of stars in order 0 as selected; it has to match the list requested
            // at the end of this function.
            arrow.frame = c == 0 && order == 0 ? 1 : 0;
        }
    }
    canvas.reset();
    showList(game, "stars", 0, true);
}

void drawRankingTable(const Popup& dialog, engine::Canvas& canvas) {
    Game& game = dialog.owner();
    const GameState& s = game.state;
    if (!hasRankingData(s)) {
        if (dialog.status.empty()) return;
        canvas.setAlign(engine::HAlign::center, engine::VAlign::middle);
        canvas.setColor({0, 0, 0});
        canvas.setFont("fo_standard");
        canvas.drawText(dialog.x + dialog.width() / 2, dialog.y + dialog.height() / 2, dialog.status);
        canvas.reset();
        return;
    }
    // The table stands on a calm panel, clear of the corals and the sand of the dialog's background.
    const int listed = s.stats_index ? static_cast<int>(std::max(0.0, *s.stats_index)) : 0;
    // Leaves room for at least one row, even when the list is empty. Three rows end the panel at
    // 275 + 170 + 85 - 15 = 515 px below the dialog's top.
    const double panelBottom = dialog.y + rowTop + rowStep * std::max(0, listed - 1) + rowStep - panelMargin;
    canvas.fillRoundRect(dialog.x + panelInset, dialog.y + headingTop - panelMargin, dialog.x + dialog.width() - panelInset,
                         panelBottom, panelRadius, {255, 255, 255}, panelAlpha);
    canvas.setAlign(engine::HAlign::center, engine::VAlign::top);
    canvas.setColor({0, 0, 0});
    canvas.setFont("fo_standard");
    for (int c = 0; c < 5; ++c)
        canvas.drawText(dialog.x + rankingColumnX(c, dialog.width()), dialog.y + headingTop,
                        getString(game, "plain", headings[static_cast<std::size_t>(c)]));
    canvas.setFont("fo_ranking");
    const int rows = s.stats_values ? static_cast<int>(s.stats_values->size()) : 0;
    // The smaller of the two counts, so that a stats_index larger than the table cannot lead to
    // reading past its end.
    const int shown = std::min(rows, s.stats_index ? static_cast<int>(*s.stats_index) : 0);
    // Measured after the switch to the row font, since it places the arrow at the middle of a
    // row's text.
    const double lineHeight = canvas.measureText("0").height;
    // A name no wider than the room between the rank and the stars: a long one is drawn narrower.
    const double nameRoom = 2 * (rankingColumnX(1, dialog.width()) - rankingColumnX(0, dialog.width())) - nameRankGap;
    for (int n = 0; n < shown; ++n) {
        const RankingRow& row = (*s.stats_values)[static_cast<std::size_t>(n)];
        const double y = dialog.y + rowTop + rowStep * n;
        // Rows are matched by name alone, so each row bearing the player's name is marked.
        const bool own = row[1] == s.Name;
        canvas.setColor(own ? engine::Color{0, 0, 255} : engine::Color{0, 0, 0});
        if (own)
            canvas.drawSprite("sp_arrow_right", 0, dialog.x + ownArrowX, y + lineHeight / 2, ownArrowScale,
                              ownArrowScale);
        for (int c = 0; c < 5; ++c) {
            const std::string& cell = row[static_cast<std::size_t>(c)];
            const double width = c == 1 ? canvas.measureText(cell).width : 0;
            // In a dialog 2000 px wide the room is 2 * (460 - 225) - 110 = 360 px, so a name of
            // 480 px is drawn at 0.75 of its width. The other columns are not measured and keep
            // their full width.
            const double narrower = width > nameRoom ? nameRoom / width : 1;
            canvas.drawText(dialog.x + rankingColumnX(c, dialog.width()), y, cell, -1, -1, narrower, 1);
        }
    }
    canvas.reset();
}

void SortArrow::onCreate() {
    sprite = "sp_sortRanking";
    imageSpeed = 0;
    xscale = yscale = arrowScale;
    depth = popupControlDepth;
}

void SortArrow::onClick() {
    // A non-zero frame means this list is already selected; pressing it again neither fetches nor
    // makes a sound.
    if (frame != 0) return;
    // Clears the whole group, this arrow included, so its own frame must be set afterwards for
    // exactly one to stay selected.
    scene().forEach(kinds::sortRanking, [](engine::Entity& e) { e.frame = 0; });
    showList(game, val, sort, false);
    frame = 1;
    game.playEffect("s_click");
}

void SortArrow::describe(nlohmann::json& fields) const {
    fields["val"] = val;
    fields["sort"] = sort;
}

}  // namespace starreef
