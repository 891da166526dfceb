// The info button in the bottom right corner.
#pragma once

#include "ui/hover_button.h"

#include <string>

namespace starreef {

// o_info: the small round button in the bottom right corner; opens the info dialog.
class InfoButton : public HoverButton {
public:
    explicit InfoButton(Game& game) : HoverButton(game, kinds::info) {}
    void onCreate() override;
    void onClick() override;
    void onDraw(engine::Canvas& canvas) override;
};

}  // namespace starreef
