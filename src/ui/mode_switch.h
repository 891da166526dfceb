// The side menu's construct and sell switches.
#pragma once

#include "core/game_entity.h"

#include <string>

namespace starreef {

// o_construct or o_sell: switches its mode on and off; its frame follows Mode every 2 frames. The
// construct switch draws the construct overlay while construct mode is on; the sell switch draws the sell
// hint while it shows itself switched on.
class ModeSwitch : public GameEntity {
public:
    void onCreate() override;
    void onTimer(int i) override;
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;

    const std::string mode;  // "construct" or "sell"

protected:
    ModeSwitch(Game& game, const char* kind, std::string mode) : GameEntity(game, kind), mode(std::move(mode)) {}

private:
    void followMode();
    void drawSellHint(engine::Canvas& canvas) const;
};

class ConstructSwitch : public ModeSwitch {
public:
    explicit ConstructSwitch(Game& game) : ModeSwitch(game, kinds::construct, "construct") {}
};

class SellSwitch : public ModeSwitch {
public:
    explicit SellSwitch(Game& game) : ModeSwitch(game, kinds::sell, "sell") {}
};

}  // namespace starreef
