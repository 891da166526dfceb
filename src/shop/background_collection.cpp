#include "shop/background_collection.h"

#include "core/game.h"
#include "core/save_writer.h"
#include "encoding/number_text.h"

namespace starreef {

static constexpr std::size_t maxBackgroundEntries = 64;

static std::string entryLabel(std::size_t i) { return "bgCollection" + encoding::numberText(i); }

void saveBgs(Game& game) {
    SaveWriter w(game);
    const auto& list = game.state.bgCollection;
    for (std::size_t i = 0; i < list.size(); ++i) w.number(list[i], entryLabel(i));
    game.platform.storage.writeLines(backgroundFileName, w.lines);
}

void loadBgs(Game& game) {
    GameState& s = game.state;
    s.bgCollection.clear();
    s.hasBgs = true;
    // A missing collection (it is written when the player is made) reads as the new player's one.
    auto lines = game.platform.storage.readLines(backgroundFileName);
    if (!lines) {
        s.bgCollection = {0, 0};
        saveBgs(game);
        return;
    }
    LineReader in(std::move(*lines));
    std::vector<std::string> checks;
    // No player owns more backgrounds than the shop has; a longer file is damaged and read no further.
    while (!in.atEnd() && s.bgCollection.size() < maxBackgroundEntries) {
        s.bgCollection.push_back(in.number());
        checks.push_back(in.text());
    }
    for (std::size_t i = 0; i < s.bgCollection.size(); ++i) {
        if (checks[i] == hashIt(game, s.bgCollection[i], entryLabel(i))) continue;
        game.platform.messageBox.show(
            "Es gab Unregelmäßigkeiten in der BackgroundCollection, zur Sicherheit wurden sie zurückgesetzt!");
        s.bgCollection[i] = 0;
        saveBgs(game);
    }
}

}  // namespace starreef
