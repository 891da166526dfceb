#include "ui/settings_dialog.h"

#include "engine/engine.h"
#include "text/language.h"
#include "ui/dialog_table.h"
#include "ui/language_flag.h"
#include "ui/popup.h"
#include "ui/settings_controls.h"

namespace starreef {

namespace {

constexpr const char* flagSprite = "sp_language";
constexpr const char* chosenFlagSprite = "sp_language_choosen";
constexpr double controlSpacing = 1.5;  // flags and toggles: widths apart
// The dialog's rows, of its height: the sound toggles above the language flags.
constexpr double toggleRow = 0.36;
constexpr double flagRow = 0.6;

}  // namespace

void fillSettingsDialog(Popup& dialog) {
    Game& game = dialog.owner();
    engine::Scene& scene = game.scene();
    const double middle = dialog.x + dialog.width() / 2;

    // One flag per frame of the flag picture, in a row centred on the dialog.
    const int flags = game.engine.sprites().frameCount(flagSprite);
    const double flagStep = controlSpacing * pictureWidth(game, flagSprite);
    for (int i = 0; i < flags; ++i) {
        const double fx = middle + (i - (flags - 1) / 2.0) * flagStep;
        auto& flag = scene.create<LanguageFlag>(fx, dialog.y + flagRow * dialog.height(), game, i);
        flag.sprite = flag.code == game.state.language ? chosenFlagSprite : flagSprite;
        flag.frame = i;
        flag.imageSpeed = 0;
        flag.depth = popupControlDepth;
    }

    createActionButton(game, actionTypes::changeName).setLabel("changeName");

    // Music left of the middle, effects right of it, each on its mini frame.
    const double toggleY = dialog.y + toggleRow * dialog.height();
    for (bool music : {true, false}) {
        const std::string picture = music ? "sp_playSound" : "sp_playFX";
        const double offset = controlSpacing * pictureWidth(game, picture);
        const double tx = music ? middle - offset : middle + offset;
        auto& mini = scene.create<MiniFrame>(tx, toggleY, game);
        mini.sprite = "sp_button_mini";
        mini.frame = 0;
        mini.imageSpeed = 0;
        mini.depth = popupMiniFrameDepth;
        auto& toggle = createSoundToggle(game, tx, toggleY, music);
        toggle.sprite = picture;
        toggle.frame = (music ? game.state.playSound : game.state.playFX) == "on" ? 0 : 1;
        toggle.imageSpeed = 0;
        toggle.depth = popupControlDepth;
    }
}

}  // namespace starreef
