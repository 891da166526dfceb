// An item card o_shopItem of the shop window or of the more-space dialog: its box, the item's picture and
// the line under it, drawn as its category's cards are. x, y is its top left corner.
#pragma once

#include "core/game_entity.h"

#include <string>

namespace starreef {

struct ShopCategory;

class ShopItem : public GameEntity {
public:
    explicit ShopItem(Game& game) : GameEntity(game, kinds::shopItem) {}
    void onCreate() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;

    std::string itemSprite;
    Value itemPoints = 0.0;
    double itemCooldown = 0;
    const ShopCategory* category = nullptr;  // how it is drawn
};

}  // namespace starreef
