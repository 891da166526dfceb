#include "core/quest.h"

#include "core/aquarium_file.h"
#include "core/game.h"
#include "core/game_entity.h"
#include "core/player_file.h"
#include "core/save_writer.h"

#include <array>

namespace starreef {

namespace {

constexpr std::array<const char*, 4> kindModes{"collect", "click", "normal", "falling"};

int kindOfMode(const std::string& mode) {
    for (std::size_t k = 0; k < kindModes.size(); ++k)
        if (mode == kindModes[k]) return static_cast<int>(k);
    return -1;
}

void saveQuestFile(Game& game) {
    const Table& q = game.state.quest;
    SaveWriter w(game);
    w.text(tableText(q, "type"), "type");
    w.text(tableText(q, "mode"), "mode");
    w.number(tableNumber(q, "val"), "val");
    w.number(tableNumber(q, "reward"), "reward");
    game.platform.storage.writeLines(questFileName, w.lines);
}

}  // namespace

void generateQuest(Game& game) {
    GameState& s = game.state;
    int previous = s.quest.count("mode") ? kindOfMode(tableText(s.quest, "mode")) : -1;
    int k = static_cast<int>(game.platform.random.whole(0, 3));
    while (k == previous) k = static_cast<int>(game.platform.random.whole(0, 3));

    s.quest.clear();
    s.quest["done"] = 0.0;
    s.questCollect = 0;
    double f = getFishAll(game);
    if (f == 0) f = 1;
    switch (k) {
        case 0:
            s.quest["type"] = std::string("fish");
            s.quest["val"] = f + 3;
            s.quest["reward"] = (f + 3) * 5;
            break;
        case 1:
            s.quest["type"] = std::string("fish");
            s.quest["val"] = s.Aquas * 5;
            s.quest["reward"] = s.Aquas * 10;
            break;
        case 2:
            s.quest["type"] = std::string("stars");
            s.quest["val"] = f * 5;
            s.quest["reward"] = f;
            break;
        default: {
            double target = static_cast<double>(game.platform.random.whole(10, 20));
            s.quest["type"] = std::string("stars");
            s.quest["val"] = target;
            s.quest["reward"] = target * 5;
            break;
        }
    }
    s.quest["mode"] = std::string(kindModes[static_cast<std::size_t>(k)]);
    if (k == 0) {
        s.questCollect = f;
        s.questState = f;
        saveUser(game);
    }
    saveQuestFile(game);
}

void checkQuest(Game& game) {
    GameState& s = game.state;
    if (s.questAction != tableText(s.quest, "mode") || tableNumber(s.quest, "done") == 1) return;
    s.questCollect += 1;
    s.questState = s.questCollect;
    if (s.questCollect >= tableNumber(s.quest, "val")) {
        s.quest["done"] = 1.0;
        double reward = tableNumber(s.quest, "reward");
        s.Points += reward;
        s.realPoints += reward;
        s.questState = 0;
        saveUser(game);
        tellEntities(game, &GameEntity::onQuestCompleted);
    } else {
        saveUser(game);
    }
}

void loadQuest(Game& game) {
    GameState& s = game.state;
    s.quest.clear();
    auto lines = game.platform.storage.readLines(questFileName);
    SaveReader r(game, LineReader(lines ? std::move(*lines) : std::vector<std::string>{}));
    // A check string that does not match changes nothing: the record is used as read.
    s.quest["type"] = r.text("type").value;
    s.quest["mode"] = r.text("mode").value;
    s.quest["val"] = heldTo(r.number("val").value, 0, largestAmount);
    s.quest["reward"] = heldTo(r.number("reward").value, 0, largestAmount);
}

}  // namespace starreef
