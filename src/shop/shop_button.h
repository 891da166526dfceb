// The shop button o_shop in the top right corner of the aquarium scene: it opens the shop window.
#pragma once

#include "core/game_entity.h"
#include "ui/hover_button.h"

namespace starreef {

// Made by the aquarium scene's set-up.
void createShopButton(Game& game);

class ShopButton : public HoverButton {
public:
    static constexpr double homeX = 1925, homeY = 125;
    static constexpr int icon = 3;  // the bag of sp_icons

    explicit ShopButton(Game& game) : HoverButton(game, kinds::shop) {}
    void onCreate() override;
    // Ends sell mode; opens the window unless one is open.
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
};

}  // namespace starreef
