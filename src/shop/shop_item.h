// An item card o_shopItem of the shop window or of the more-space dialog: its box, the item's picture and
// its description. x, y is its top left corner.
#pragma once

#include "core/game_entity.h"

#include <string>

namespace starreef {

class ShopItem : public GameEntity {
public:
    explicit ShopItem(Game& game) : GameEntity(game, kinds::shopItem) {}
    void onCreate() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;

    std::string itemSprite;
    Value itemPoints = 0.0;
    double itemCooldown = 0;
    std::string category;  // how it is drawn: "fish", "deco", "background" or "sale"

    // The description under the picture ("" for a background or a fish, whose line is drawn with icons).
    std::string description() const;
    // The fish line's two texts, around the star icon: the stars, then "pro " minutes ":00".
    std::string fishStarsText() const;
    std::string fishTimeText() const;

private:
    void drawPicture(engine::Canvas& canvas) const;
    void drawFishLine(engine::Canvas& canvas) const;
};

}  // namespace starreef
