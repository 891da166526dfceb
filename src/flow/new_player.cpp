/*
 * Fills the game state with a new player's starting values and saves them, as one step of the
 * first run in GlobalInit.
 */
#include "flow/new_player.h"

#include "core/game.h"
#include "core/player_file.h"
#include "core/quest.h"
#include "encoding/number_text.h"
#include "shop/background_collection.h"
#include "text/language.h"

#include <string>

namespace starreef {

void generateUser(Game& game) {
    GameState& s = game.state;
    s.Points = game.rules.startStars;
    s.realPoints = game.rules.startStars;
    s.open = 0;
    s.Aquas = 1;
    s.curAqua = 0;
    s.playSound = "on";
    s.playFX = "on";
    s.quest.clear();  // the first quest is drawn without regard to an earlier one

    auto now = game.platform.clock.localParts(game.platform.clock.now());
    long long number = game.platform.random.whole(10, 99);
    // The word for a guest is looked up in the loaded language, so loadLang has to run first, as
    // it does in firstRun.
    s.Name = getString(game, "plain", "guest") + "_" + encoding::numberText(number) +
             encoding::numberText(now.minute) + encoding::numberText(now.second);
    s.hasPlayer = true;
    // Saved only after the fields above are set; firstRun then checks that the file reached the
    // disk.
    saveUser(game);

    s.bgCollection = {0, 0};
    saveBgs(game);
    generateQuest(game);
}

}  // namespace starreef
