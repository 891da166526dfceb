/*
 * Builds the one table that ties each dialog type to its scale, its fill and draw functions and
 * its button, and each action name to the function the action button runs. startGame stores the
 * table's address in game.dialogs, through which code such as showNoConnection reaches the message
 * screen. The handlers get the game, and for a sale the fish or decoration id, from the pressed
 * button.
 */
#include "flow/dialogs.h"

#include "core/game.h"
#include "core/layers.h"
#include "flow/wait_scene.h"
#include "online/load_data.h"
#include "online/ranking_dialog.h"
#include "quests/quest_panel.h"
#include "ui/dialog_table.h"
#include "ui/info_dialog.h"
#include "ui/popup.h"
#include "ui/sell_dialog.h"
#include "ui/selling.h"
#include "ui/settings_dialog.h"

namespace starreef {

namespace {

void sellFishAction(ActionButton& button) { sellFish(button.owner(), button.fishID); }
void sellDecoAction(ActionButton& button) { sellDeco(button.owner(), button.decoID); }
void questAction(ActionButton& button) { confirmQuest(button.owner()); }

// The old dialog is closed first because a refused name opens "nameTaken" only while no popup
// exists.
void changeNameAction(ActionButton& button) {
    Game& game = button.owner();
    closeDialogs(game);
    startNameChange(game);
    game.playEffect("s_click");
}

// Over everything, an open dialog included: it is the way back to the aquarium.
void showMessageScreen(Game& game, const std::string& message) {
    // ContinueButton::onCreate sets the welcome text and the wait screen's depth, so both are
    // replaced after create.
    auto& screen = game.scene().create<ContinueButton>(0, 0, game);
    screen.msg = message;
    screen.depth = depthOf(Layer::messageScreen);
}

}  // namespace

const DialogTable& gameDialogs() {
    // Built on the first call and kept until the program ends, so the pointer in game.dialogs
    // stays valid.
    static const DialogTable table{
        // type, x and y scale, contents, drawing, action button and its label
        .dialogs =
            {
                {"sellFish", 0.75, 0.75, nullptr, drawSoldItem, "", ""},
                {"sellDeco", 0.75, 0.75, nullptr, drawSoldItem, "", ""},
                {"cantSellFish", 1, 1, nullptr, nullptr, "", ""},
                {"info", 0.75, 0.75, fillInfoDialog, drawInfoDialog, "", ""},
                {"settings", 0.5, 0.75, fillSettingsDialog, nullptr, "", ""},
                {"Score", 1, 1, fillRankingDialog, drawRankingTable, "", ""},
                {"noMoreSpace", 0.5, 0.75, nullptr, nullptr, "", ""},
                {"noConnection", 0.5, 0.5, nullptr, nullptr, "", ""},
                {"nameTaken", 0.5, 0.5, nullptr, nullptr, std::string(actionTypes::changeName), "changeName"},
            },
        .actions =
            {
                {std::string(actionTypes::sellFish), sellFishAction},
                {std::string(actionTypes::sellDeco), sellDecoAction},
                {std::string(actionTypes::quest), questAction},
                {std::string(actionTypes::changeName), changeNameAction},
            },
        .showMessageScreen = showMessageScreen,
    };
    return table;
}

}  // namespace starreef
