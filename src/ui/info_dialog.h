// The info dialog "info": the maker's logo and the three legal buttons.
#pragma once

namespace engine {
class Canvas;
}

namespace starreef {

class Popup;

void fillInfoDialog(Popup& dialog);
void drawInfoDialog(const Popup& dialog, engine::Canvas& canvas);

}  // namespace starreef
