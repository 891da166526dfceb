// The buy button o_shopBuyButton of a card: it carries the entry it buys and shows its price, "max." or the
// premium badge.
#pragma once

#include "core/game_entity.h"

#include <string>

namespace starreef {

class BuyButton : public GameEntity {
public:
    static constexpr int enabledFrame = 0, disabledFrame = 1, highlightFrame = 2;
    static constexpr int checkTimer = 0;

    explicit BuyButton(Game& game) : GameEntity(game, kinds::shopBuyButton) {}
    void onCreate() override;
    void onTimer(int index) override;
    void onEnter() override;
    void onLeave() override;
    // The purchase rules of the current category.
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;

    double cost = 0;
    int maxReached = 0;
    Value points = 0.0;
    // The field `sprite`: the item's picture name (the entity's own picture stays sp_shopBuyButton).
    std::string spriteName;
    double cooldown = 0;
    bool premium = false;

    bool disabled() const;
};

}  // namespace starreef
