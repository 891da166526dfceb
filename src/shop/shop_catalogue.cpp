#include "shop/shop_catalogue.h"

#include "core/game.h"
#include "core/line_file.h"
#include "shop/shop_categories.h"

#include <cmath>

namespace starreef {

namespace {

// Reads the lines of one catalogue file and notes a line that should hold a number but does not.
// A record cut short by the end of the file reads its missing lines as empty, as the shop always has.
class CatalogueReader {
public:
    CatalogueReader(Game& game, std::string name, LineReader in)
        : game_(game), name_(std::move(name)), in_(std::move(in)) {}
    bool atEnd() const { return in_.atEnd(); }
    std::string text() { return in_.text(); }
    double number() {
        bool present = !in_.atEnd();
        std::string line = in_.text();
        if (present && !startsWithNumber(line)) damaged_ = true;
        return parseNumber(line);
    }
    // True when the file was sound; otherwise reports it.
    bool finish() {
        if (damaged_) game_.platform.messageBox.show("The shop catalogue " + name_ + " is damaged.");
        return !damaged_;
    }

private:
    Game& game_;
    std::string name_;
    LineReader in_;
    bool damaged_ = false;
};

// The catalogue files ship with the game; one that is missing is reported and its category stays empty.
std::optional<CatalogueReader> openCatalogue(Game& game, const std::string& name) {
    auto lines = game.assetLines(name);
    if (!lines) {
        game.platform.messageBox.show("The shop catalogue " + name + " is missing.");
        return std::nullopt;
    }
    return CatalogueReader(game, name, LineReader(std::move(*lines)));
}

void clearLists(GameState& s) {
    s.shopSprite.clear();
    s.shopPoints.clear();
    s.shopCooldown.clear();
    s.shopCost.clear();
    s.shopLimit.clear();
}

// A damaged file leaves its category empty.
void finishCategory(GameState& s, CatalogueReader& in) {
    if (!in.finish()) clearLists(s);
}

double wholePart(double v) { return std::floor(v); }

void add(GameState& s, std::string sprite, Value points, double cooldown, double cost, double limit) {
    s.shopSprite.push_back(std::move(sprite));
    s.shopPoints.push_back(std::move(points));
    s.shopCooldown.push_back(cooldown);
    s.shopCost.push_back(cost);
    s.shopLimit.push_back(limit);
}

}  // namespace

void readFish(Game& game, const char* file) {
    auto in = openCatalogue(game, file);
    if (!in) return;
    while (!in->atEnd()) {
        std::string sprite = in->text();
        double points = in->number(), cooldown = in->number();
        double cost = wholePart(in->number()), limit = wholePart(in->number());
        add(game.state, sprite, points, cooldown, cost, limit);
    }
    finishCategory(game.state, *in);
}

void readDeco(Game& game, const char* file) {
    auto in = openCatalogue(game, file);
    if (!in) return;
    while (!in->atEnd()) {
        std::string sprite = in->text();
        std::string type = in->text();
        double amount = in->number();
        double cost = wholePart(in->number()), limit = wholePart(in->number());
        add(game.state, sprite, type, amount, cost, limit);
    }
    finishCategory(game.state, *in);
}

void readBackgrounds(Game& game, const char* file) {
    auto in = openCatalogue(game, file);
    if (!in) return;
    GameState& s = game.state;
    while (!in->atEnd()) {
        std::string sprite = in->text();
        double frame = wholePart(in->number());
        double cost = wholePart(in->number());
        for (double owned : s.bgCollection)
            if (owned == frame) cost = 0;
        add(s, sprite, frame, 0, cost, 0);
    }
    finishCategory(game.state, *in);
}

void readSale(Game& game, const char* file) {
    GameState& s = game.state;
    std::vector<double> tanks = readTankPrices(game);
    add(s, "sp_aquaPrem", std::string("aqua"), 0, 0, 0);
    auto in = openCatalogue(game, file);
    if (!in) return;
    while (!in->atEnd()) {
        std::string sprite = in->text();
        double points = in->number(), cooldown = in->number();
        double cost = wholePart(in->number());
        if (sprite == "sp_aquaChange") {
            // Without a price table the aquarium is not offered (it would be free); past the table's end
            // its last price holds.
            if (tanks.empty()) continue;
            std::size_t k = static_cast<std::size_t>(std::max(0.0, s.Aquas));
            cost = tanks[std::min(k, tanks.size() - 1)];
        }
        add(s, sprite, points, cooldown, cost, 0);
    }
    if (!in->finish()) {
        // The premium aquarium stays: the sale list is never empty.
        clearLists(s);
        add(s, "sp_aquaPrem", std::string("aqua"), 0, 0, 0);
    }
}

std::vector<double> readTankPrices(Game& game) {
    std::vector<double> prices;
    auto in = openCatalogue(game, "shop_tanks.txt");
    if (!in) return prices;
    while (!in->atEnd()) {
        in->number();  // the key is not used: the position decides
        prices.push_back(in->number());
    }
    if (!in->finish()) prices.clear();
    return prices;
}

void loadShopContent(Game& game) {
    GameState& s = game.state;
    clearLists(s);
    s.hasShop = true;
    // A category the shop does not know reads as the sale.
    const ShopCategory* category = findShopCategory(s.shopCategory);
    const ShopCategory& shown = category ? *category : saleCategory();
    shown.read(game, shown.file);
}

void fillPremiumSet(Game& game) {
    game.state.premium = game.rules.premium;
}

bool isPremium(const Game& game, const std::string& picture) { return game.state.premium.count(picture) != 0; }

}  // namespace starreef
