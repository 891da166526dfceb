/*
 * Fills the state of a live game and has the game's own save functions write it out, so those
 * files come in the form the game itself writes. Aquariums are generated, emptied, stocked and
 * saved one at a time, each under its own index, while the quest file is put together by hand. The
 * script options then name the same folder, so a run finds this player.
 */
#include "support/returning_player.h"

#include "core/aquarium_file.h"
#include "core/check_string.h"
#include "core/line_file.h"
#include "core/player_file.h"
#include "flow/start_up.h"
#include "shop/background_collection.h"

namespace starreef::testing {

ReturningPlayer::ReturningPlayer(const std::vector<AquariumLayout>& aquariums, const QuestEntry& quest, double points) {
    GameState& s = t.state();
    setRunDefaults(*t.game);
    s.Name = "Tester";
    s.Points = s.realPoints = points;
    s.language = "en";
    s.Aquas = static_cast<double>(aquariums.size());
    s.playSound = s.playFX = "on";
    s.hasPlayer = true;
    s.bgCollection = {0, 0};
    saveBgs(*t.game);
    for (std::size_t a = 0; a < aquariums.size(); ++a) {
        s.curAqua = static_cast<double>(a);
        generateAqua(*t.game);
        clearAquarium(s);
        for (const FishEntry& f : aquariums[a].fish)
            appendFish(s, f.name, f.nextStar > 0 ? 0 : 1, f.rate, f.timeSpan, 0, f.nextStar);
        // The last value maps y from 490 to 1390 onto 0 to 1: the default 1300 gives 810 / 900 =
        // 0.9.
        for (const DecorationEntry& d : aquariums[a].decorations)
            appendDecoration(s, d.name, d.effectType, d.effect, d.x, d.y, (d.y - 490) / 900);
        saveAqua(*t.game);
    }
    s.curAqua = 0;
    saveUser(*t.game);
    std::vector<std::string> lines;
    const std::string type = quest.mode == "collect" || quest.mode == "click" ? "fish" : "stars";
    // Two lines per entry, the value and then its hash under the label: eight in all.
    for (auto [value, label] : std::vector<std::pair<std::string, std::string>>{
             {type, "type"}, {quest.mode, "mode"}, {numberText(quest.target), "val"}, {numberText(quest.reward), "reward"}}) {
        lines.push_back(value);
        lines.push_back(hashIt(*t.game, value, label));
    }
    t.platform->storage.writeLines("mv_quest.txt", lines);
    options.storageDir = t.storageDir;
}

}  // namespace starreef::testing
