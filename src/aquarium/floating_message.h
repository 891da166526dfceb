// A floating message o_errorTxt: a short text that rises and fades away within 100 frames.
#pragma once

#include "core/game_entity.h"

#include <string>

namespace starreef {

class FloatingMessage : public GameEntity {
public:
    explicit FloatingMessage(Game& game) : GameEntity(game, kinds::errorTxt) {}
    void onCreate() override;
    void onStep() override;
    void onDraw(engine::Canvas& canvas) override;
    void describe(nlohmann::json& fields) const override;

    std::string error_txt;  // set by the creator right after creation
};

}  // namespace starreef
