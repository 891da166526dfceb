// The controls along the shop window's top: the four category tabs and the close button.
#pragma once

#include "core/game_entity.h"

namespace starreef {

struct ShopCategory;

// A category tab: frame 1 while its category is shown. A press shows its category and makes it pulse.
class CategoryTab : public GameEntity {
public:
    void onCreate() override;
    void onClick() override;
    void onStep() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;

    // Its row in the category table.
    const ShopCategory& category() const;
    // The pulse after a press: -1 shrinking, 1 growing back, 0 at rest.
    int pulse = 0;

protected:
    CategoryTab(Game& game, const char* kind, const char* picture, int header, double smallest)
        : GameEntity(game, kind), picture_(picture), header_(header), smallest_(smallest) {}

private:
    const char* picture_;
    int header_;       // frame of sp_shopHeader drawn over the tab
    double smallest_;  // the scale at which the pulse turns
};

class FishTab : public CategoryTab {
public:
    explicit FishTab(Game& game) : CategoryTab(game, kinds::buyFish, "sp_buyFish", 2, 0.85) {}
};

class DecorationTab : public CategoryTab {
public:
    explicit DecorationTab(Game& game) : CategoryTab(game, kinds::buyDeco, "sp_buyDeco", 1, 0.8) {}
};

class BackgroundTab : public CategoryTab {
public:
    explicit BackgroundTab(Game& game)
        : CategoryTab(game, kinds::buyBackground, "sp_buyBackground", 3, 0.8) {}
};

class SaleTab : public CategoryTab {
public:
    explicit SaleTab(Game& game) : CategoryTab(game, kinds::buySale, "sp_buySale", 0, 0.8) {}
};

// o_shopClose: closes the shop.
class ShopCloseButton : public GameEntity {
public:
    explicit ShopCloseButton(Game& game) : GameEntity(game, kinds::shopClose) {}
    void onCreate() override;
    void onClick() override;
};

}  // namespace starreef
