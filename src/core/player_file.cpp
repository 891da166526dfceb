#include "core/player_file.h"

#include "core/game.h"
#include "core/save_writer.h"

#include <algorithm>
#include <cmath>

namespace starreef {

void loadUser(Game& game) {
    GameState& s = game.state;
    auto lines = game.platform.storage.readLines(playerFileName);
    SaveReader r(game, LineReader(lines ? std::move(*lines) : std::vector<std::string>{}));
    LineReader& in = r.lines();
    s.Name = in.text();
    s.realPoints = r.uncheckedNumber();
    s.Points = r.uncheckedNumber();
    s.language = r.uncheckedText();
    s.open = r.uncheckedNumber();
    s.Aquas = r.uncheckedNumber();
    s.curAqua = r.uncheckedNumber();
    s.playSound = r.uncheckedText();
    s.playFX = r.uncheckedText();
    s.questState = r.uncheckedNumber();
    // Edited values are taken as they stand, but the aquarium count and number must stay in range:
    // every aquarium number is a file, and loops run over all of them.
    s.Aquas = std::clamp(std::floor(s.Aquas), 1.0, game.rules.mostAquariums);
    s.curAqua = std::clamp(std::floor(s.curAqua), 0.0, s.Aquas - 1);
    // Balances and counters stay where sums remain exact and finite.
    s.realPoints = heldTo(s.realPoints, -largestAmount, largestAmount);
    s.Points = heldTo(s.Points, -largestAmount, largestAmount);
    s.open = heldTo(s.open, 0, largestAmount);
    s.questState = heldTo(s.questState, 0, largestAmount);
    s.hasPlayer = true;
}

void saveUser(Game& game) {
    const GameState& s = game.state;
    SaveWriter w(game);
    w.plain(s.Name);
    w.number(s.realPoints, "realPoints");
    w.number(s.Points, "Points");
    w.text(s.language, "language");
    w.number(s.open + 1, game.settings.get("check.open_label"));
    w.number(s.Aquas, "Aquas");
    w.number(s.curAqua, "curAqua");
    w.text(s.playSound, "playSound");
    w.text(s.playFX, "playFX");
    w.number(s.questState, "quest");
    game.platform.storage.writeLines(playerFileName, w.lines);
}

}  // namespace starreef
