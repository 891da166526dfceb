/*
 * Carries out a press on a buy button. buyButtonPressed finds the row of the current shop category
 * and runs its press rule, which decides on room and price and then reaches a buy function,
 * directly or through a row's add. The buy functions change the game state, take the price, save,
 * and bring the scene up to date. They check neither room nor price themselves, so a caller must
 * do that first.
 */
#include "shop/purchases.h"

#include "aquarium/decoration.h"
#include "aquarium/fish.h"
#include "core/aquarium_file.h"
#include "core/line_file.h"
#include "core/player_file.h"
#include "core/quest.h"
#include "shop/background_collection.h"
#include "shop/buy_button.h"
#include "shop/more_space_dialog.h"
#include "shop/shop_categories.h"
#include "shop/shop_window.h"

#include <cmath>

namespace starreef {

namespace {

double number(const Value& v) { return std::holds_alternative<double>(v) ? std::get<double>(v) : 0; }
std::string asText(const Value& v) {
    // Anything that is not text is taken as a number; std::get throws if it is neither.
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : numberText(std::get<double>(v));
}

// The aquarium's backdrop, drawn by the scene controller, changes at once.
void showBackground(Game& game, double frameNumber) {
    game.state.background = frameNumber;
    if (engine::Entity* controller = game.scene().first(kinds::controll)) controller->frame = std::floor(frameNumber);
}

void charge(Game& game, const BuyButton& button) {
    if (!button.premium) game.state.Points -= button.cost;
}

// A premium item is handed out by what it is, whatever tab it stands in.
void grant(Game& game, const BuyButton& button) {
    // The premium table maps a sprite name to a kind, and the kind picks the category whose add
    // runs. A name or kind that is not found grants nothing.
    auto kind = game.state.premium.find(button.spriteName);
    if (kind == game.state.premium.end()) return;
    if (const ShopCategory* granted = categoryGranting(kind->second)) granted->add(game, button);
}

// Whether granting the item would pass the safety bound of its kind.
bool pastPremiumBound(const Game& game, const BuyButton& button) {
    const GameState& s = game.state;
    auto kind = s.premium.find(button.spriteName);
    if (kind == s.premium.end()) return false;
    const ShopCategory* granted = categoryGranting(kind->second);
    // A category without a held count has no bound. Holding exactly the bound already counts as
    // past it, because one more would exceed it.
    return granted && granted->held && granted->held(s) >= game.rules.premiumBound;
}

// What a press in a full aquarium does.
void offerMoreSpace(Game& game) {
    close_shop(game);
    // The dialog sets shopCategory to the sale, so a press on one of its cards comes back through
    // buyButtonPressed under the sale's rule.
    createMoreSpaceDialog(game);
}

}  // namespace

void buyButtonPressed(Game& game, BuyButton& button) {
    const ShopCategory* category = findShopCategory(game.state.shopCategory);
    if (category) category->press(game, button, *category);
}

bool fishRoom(const Game& game) { return game.state.fishCount < game.state.aquaAmount; }
bool decoRoom(const Game& game) { return game.state.decoCount != game.rules.decorationsPerAquarium; }

void pressAquariumItem(Game& game, BuyButton& button, const ShopCategory& category) {
    // Room is checked before the price, so a full aquarium leads to the offer even when the player
    // could not pay for the item.
    if (!category.hasRoom(game)) {
        offerMoreSpace(game);
        return;
    }
    if (button.premium) grant(game, button);
    else if (button.cost <= game.state.Points) category.add(game, button);
    // Also reached when the price is above the player's Points: the shop then closes with nothing
    // bought.
    close_shop(game);
}

void pressBackground(Game& game, BuyButton& button, const ShopCategory&) {
    if (button.cost <= game.state.Points) buyBackground(game, button);
    close_shop(game);
}

void pressSale(Game& game, BuyButton& button, const ShopCategory&) {
    const GameState& s = game.state;
    // Returns with the shop still open, as does a price above the player's Points at the end; the
    // other paths close it.
    if (s.Aquas >= game.rules.mostAquariums) return;
    if (button.premium && pastPremiumBound(game, button)) {
        offerMoreSpace(game);
    } else if (button.premium) {
        grant(game, button);
        close_shop(game);
    } else if (button.cost <= s.Points) {
        if (button.spriteName == "sp_aquaChange") buyAqua(game, button);
        close_shop(game);
    }
}

void buyFish(Game& game, const BuyButton& button) {
    GameState& s = game.state;
    // Taken before the append, so n is the new fish's index: with two fish in the list it is 2. An
    // n of 1 therefore means that this is the second fish.
    const std::size_t n = s.fishName.size();
    const double rate = number(button.points);
    // The last argument is the cool-down less subTime, the total that time decorations add to in
    // buyDeco: 600 with a subTime of 60 gives 540.
    appendFish(s, button.spriteName, 0, rate, button.cooldown, 0, button.cooldown - s.subTime);
    charge(game, button);
    // The second fish of an aquarium still on the first player's bare backdrop brings the default one.
    if (n == 1 && s.background == 0) showBackground(game, 1);
    saveAqua(game);
    saveUser(game);
    platform::Random& random = game.platform.random;
    const double x = random.real(150, 1724);
    const double y = random.real(150, 1236);
    Fish::spawn(game, x, y, static_cast<int>(n));
    // Set before checkQuest because a quest's mode is compared with the last questAction.
    s.questAction = "collect";
    checkQuest(game);
    if (s.fishCount >= 3) game.scene().removeAll(kinds::arrowInfo);
}

void buyDeco(Game& game, const BuyButton& button) {
    GameState& s = game.state;
    const std::size_t n = s.decoName.size();
    // For a decoration, points holds the effect's name and cooldown its amount: "points" with 5
    // raises addPoints by 5, while any other name raises subTime.
    const std::string type = asText(button.points);
    (type == "points" ? s.addPoints : s.subTime) += button.cooldown;
    platform::Random& random = game.platform.random;
    const double x = random.real(250, 1924);
    const double y = random.real(1180, 1490);
    appendDecoration(s, button.spriteName, type, button.cooldown, x, y, perspectiveScale(y));
    charge(game, button);
    saveAqua(game);
    saveUser(game);
    Decoration::spawn(game, static_cast<int>(n), true);
}

void buyAqua(Game& game, const BuyButton& button) {
    GameState& s = game.state;
    // Aquariums are numbered from 0, so the old count is the new one's index: with 2 owned,
    // curAqua becomes 2 and Aquas 3. Swapping these two lines would point past the last aquarium.
    s.curAqua = s.Aquas;
    s.Aquas += 1;
    charge(game, button);
    generateAqua(game);
    game.playEffect("s_click");
    game.platform.audio.stopAll();
    saveAqua(game);
    saveUser(game);
    checkQuest(game);
    // Comes last, so that the new aquarium and the lowered Points are already saved when the scene
    // starts again.
    game.scene().restart();
}

void buyBackground(Game& game, const BuyButton& button) {
    GameState& s = game.state;
    const double frameNumber = number(button.points);
    showBackground(game, frameNumber);
    s.Points -= button.cost;
    saveAqua(game);
    saveUser(game);
    // A background that costs nothing is shown and saved but not added, so choosing it repeatedly
    // does not lengthen the collection.
    if (button.cost > 0) {
        s.bgCollection.push_back(frameNumber);
        saveBgs(game);
    }
}

}  // namespace starreef
