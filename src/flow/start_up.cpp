#include "flow/start_up.h"

#include "core/aquarium_file.h"
#include "core/layers.h"
#include "core/player_file.h"
#include "core/quest.h"
#include "flow/new_player.h"
#include "shop/background_collection.h"
#include "shop/shop_catalogue.h"
#include "shop/shop_categories.h"
#include "text/language.h"

#include <cstdio>
#include <string>

namespace starreef {

void setRunDefaults(Game& game) {
    GameState& s = game.state;
    s.shopCategory = firstShopCategory().name;
    s.addPoints = 0;
    s.subTime = 0;
    s.shopPage = 0;
    s.drag = 0;
    s.Mode = "normal";
    s.aquaAmount = game.rules.fishPerAquarium;
    s.Aquas = 0;
    s.curAqua = 0;
    s.sendDataCount = 20;
    s.dialogType = "";
    s.language = "en";
    s.addSell = 0;
    s.questState = 0;
    s.questCollect = 0;
    s.questAction = "";
    s.counterTest = 0;
    s.quest.clear();
    s.hasRunDefaults = true;
}

static void loadOrMakeAquarium(Game& game) {
    if (game.platform.storage.exists(aquariumFileName(game.state.curAqua))) loadAqua(game);
    else generateAqua(game);
}

// A player file of the wrong shape starts the player anew; its content is kept beside it for the player or
// support to recover, as user.txt.damaged-<date> (with the time of day when that name is taken).
static void keepDamagedPlayerFile(Game& game) {
    auto& storage = game.platform.storage;
    const auto text = storage.readText(playerFileName);
    if (!text) return;
    const platform::DateTime now = game.platform.clock.localParts(game.platform.clock.now());
    char date[32], time[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", now.year, now.month, now.day);
    std::snprintf(time, sizeof time, "T%02d%02d%02d", now.hour, now.minute, now.second);
    std::string name = std::string(playerFileName) + ".damaged-" + date;
    if (storage.exists(name)) name += time;
    storage.writeText(name, *text);
}

void GlobalInit::onCreate() {
    depth = depthOf(Layer::startUp);
    game.platform.random.seedFromClock(game.platform.clock.now());
    // Drawing goes straight to the display: the renderer has no off-screen stage to turn off.
    game.platform.notifications.cancelAll();
    engine().canvas().setFont("fo_standard");
    setRunDefaults(game);

    auto& storage = game.platform.storage;
    if (storage.exists(playerFileName)) {
        auto lines = storage.readLines(playerFileName);
        if (!lines || lines->size() != static_cast<std::size_t>(playerFileLines)) {
            keepDamagedPlayerFile(game);
            storage.remove(playerFileName);
            game.state.hasPlayer = false;
            scene().restart();
            return;
        }
        returningPlayer();
    } else {
        firstRun();
    }
}

void GlobalInit::returningPlayer() {
    GameState& s = game.state;
    loadUser(game);
    loadOrMakeAquarium(game);
    loadBgs(game);
    loadShopContent(game);
    loadLang(game);
    if (game.platform.storage.exists(questFileName)) {
        loadQuest(game);
        s.questCollect = s.questState;
    } else {
        generateQuest(game);
    }
    scene().goTo("rm_game");
}

void GlobalInit::firstRun() {
    GameState& s = game.state;
    s.language = deviceLanguage(game);
    loadLang(game);
    generateUser(game);
    // A player exists only once its file is on the disk: asked before, the storage would answer from what
    // waits to be written. When it could not be written, the next play is a first run again.
    auto& storage = game.platform.storage;
    if (!storage.commitNowOrForget() || !storage.exists(playerFileName)) {
        s.hasPlayer = false;
        scene().goTo("rm_init");
        return;
    }
    loadOrMakeAquarium(game);
    loadBgs(game);
    loadShopContent(game);
    game.platform.analytics.event("System: User generated");
    scene().goTo("rm_game");
}

void GlobalInit::onDraw(engine::Canvas& canvas) { canvas.drawSprite("sp_backgrounds", 0, 0, 0); }

}  // namespace starreef
