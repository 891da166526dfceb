// The scene's input router o_mouse_controll: every press reaches at most one click handler,
// that of the topmost clickable entity under the pointer.
#pragma once

#include "core/game_entity.h"

#include <string>
#include <vector>

namespace starreef {

// The kinds that take part in a press, in registration order.
const std::vector<std::string>& clickableKinds();

class InputRouter : public GameEntity {
public:
    explicit InputRouter(Game& game) : GameEntity(game, kinds::mouseControll) {}
    void onCreate() override;
    void onGlobalPress() override;
    void onGlobalRelease() override;
    void onEndStep() override;
    void describe(nlohmann::json& fields) const override;

private:
    void dispatch();
    void pauseCheck();
};

}  // namespace starreef
