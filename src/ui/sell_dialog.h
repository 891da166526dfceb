// The sale dialogs "sellFish" and "sellDeco": the picture of what is offered, above the sell button.
#pragma once

namespace engine {
class Canvas;
}

namespace starreef {

class Popup;

void drawSoldItem(const Popup& dialog, engine::Canvas& canvas);

}  // namespace starreef
