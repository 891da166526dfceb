#include "ui/info_dialog.h"

#include "engine/canvas.h"
#include "ui/legal_button.h"
#include "ui/popup.h"

namespace starreef {

namespace {

constexpr double logoTop = 150;     // the maker's logo: its top edge, px below the dialog's top
constexpr double logoScale = 0.55;  // small enough to stay clear of the header and the legal buttons
constexpr double legalTop = 0.4;    // first legal button, of the dialog's height
constexpr double buttonGap = 15;    // between two legal buttons

}  // namespace

void fillInfoDialog(Popup& dialog) {
    Game& game = dialog.owner();
    const double middle = dialog.x + dialog.width() / 2;
    double by = dialog.y + legalTop * dialog.height();
    for (int i = 0; i < legalButtonCount; ++i) {
        LegalButton& button = createLegalButton(game, i, middle, by, true);
        button.depth = popupControlDepth;
        by += pictureHeight(game, button.sprite) + buttonGap;
    }
}

void drawInfoDialog(const Popup& dialog, engine::Canvas& canvas) {
    const engine::Sprite* logo = pictureOf(dialog.owner(), "sp_kelvor");
    if (!logo) return;
    const double lx = dialog.x + dialog.width() / 2 + (logo->originX - logo->width / 2.0) * logoScale;
    const double ly = dialog.y + logoTop + logo->originY * logoScale;
    canvas.drawSprite(logo->name, 0, lx, ly, logoScale, logoScale);
}

}  // namespace starreef
