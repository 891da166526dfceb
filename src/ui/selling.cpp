#include "ui/selling.h"

#include "core/aquarium_file.h"
#include "core/game.h"
#include "core/player_file.h"
#include "text/language.h"
#include "ui/dialog_table.h"
#include "ui/popup.h"

#include <cstddef>
#include <vector>

namespace starreef {

namespace {

bool isFishEntry(const GameState& s, int fishID) {
    const auto i = static_cast<std::size_t>(fishID);
    return fishID >= 0 && i < s.fishName.size() && i < s.fishStars.size() && i < s.fishRate.size() &&
           i < s.fishTimeSpan.size() && i < s.fishClicked.size() && i < s.fishNextStar.size();
}

bool isDecoEntry(const GameState& s, int decoID) {
    const auto i = static_cast<std::size_t>(decoID);
    return decoID >= 0 && i < s.decoName.size() && i < s.decoEffectType.size() && i < s.decoEffect.size() &&
           i < s.decoX.size() && i < s.decoY.size() && i < s.decoScale.size() && i < s.decoAdded.size();
}

// A sale ends sell mode through the side menu's sell button; with the menu closed the mode stays on.
void leaveSellModeIfMenuOpen(Game& game) {
    if (engine::Entity* sellButton = game.scene().first(kinds::sell)) {
        game.state.Mode = "normal";
        sellButton->frame = 0;
    }
}

}  // namespace

void offerFishForSale(Game& game, int fishID) {
    const GameState& s = game.state;
    if (getFishAll(game) > 1) {
        const double price = isFishEntry(s, fishID) ? s.fishRate[static_cast<std::size_t>(fishID)] : 0;
        Popup& dialog = openDialog(game, "sellFish");
        dialog.header = getString(game, "plain", "sellFish");
        dialog.text = getString(game, "amount", "wantSellFish", price);
        ActionButton& sell = createActionButton(game, actionTypes::sellFish);
        sell.fishID = fishID;
    } else {
        // The player's very last fish stays.
        Popup& dialog = openDialog(game, "cantSellFish");
        dialog.header = getString(game, "plain", "warning");
        dialog.text = getString(game, "plain", "cantSellFish");
    }
}

void offerDecoForSale(Game& game, int decoID) {
    const GameState& s = game.state;
    const double price = isDecoEntry(s, decoID) ? s.decoEffect[static_cast<std::size_t>(decoID)] : 0;
    Popup& dialog = openDialog(game, "sellDeco");
    dialog.header = getString(game, "plain", "sellDeco");
    dialog.text = getString(game, "amount", "wantSellDeco", price);
    ActionButton& sell = createActionButton(game, actionTypes::sellDeco);
    sell.decoID = decoID;
}

void sellFish(Game& game, int fishID) {
    GameState& s = game.state;
    leaveSellModeIfMenuOpen(game);
    s.addSell = 0;
    // The only fish of the first aquarium is kept: confirming sells nothing, yet saves and restarts alike.
    const bool keepLastOfFirst = s.curAqua == 0 && s.fishCount <= 1;
    if (!keepLastOfFirst && isFishEntry(s, fishID)) {
        const auto i = static_cast<std::size_t>(fishID);
        const double price = s.fishRate[i];
        s.Points += price;
        s.realPoints += price;
        s.addSell = price;
        // The fish behind move up one place, each with its own rate, collections and remaining time.
        removeFish(s, i);
    }
    saveUser(game);
    saveAqua(game);
    game.playEffect("s_sell");
    game.scene().restart();
}

void sellDeco(Game& game, int decoID) {
    GameState& s = game.state;
    game.playEffect("s_sell");
    leaveSellModeIfMenuOpen(game);
    if (isDecoEntry(s, decoID)) {
        const auto i = static_cast<std::size_t>(decoID);
        const double price = s.decoEffect[i];
        s.addSell = price;
        s.Points += price;
        s.realPoints += price;
        // Its bonus leaves the running totals at once: what it added to them, no more.
        const double added = i < s.decoAdded.size() ? s.decoAdded[i] : 0;
        if (s.decoEffectType[i] == "points")
            s.addPoints -= added;
        else
            s.subTime -= added;
        removeDecoration(s, i);
    }
    saveUser(game);
    saveAqua(game);
    game.scene().restart();
}

}  // namespace starreef
