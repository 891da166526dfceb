// Feeds arbitrary bytes to the save-file and language loaders. The first byte chooses the file (low bits) and
// whether the rest is the whole content or a list of line edits to a valid file (high bit), so that damage deep
// inside files with matching check strings is reached quickly. A loader must never crash or hang, and what it
// leaves in the game state must stay usable.
#include "fuzz/file_edits.h"
#include "support/test_game.h"

#include "core/aquarium_file.h"
#include "core/player_file.h"
#include "platform/file_storage.h"
#include "core/quest.h"
#include "shop/background_collection.h"
#include "text/language.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using starreef::GameState;
using starreef::testing::TestGame;

#define FUZZ_CHECK(condition) \
    do {                      \
        if (!(condition)) __builtin_trap(); \
    } while (0)

enum Kind { player, aquarium, backgrounds, questFile, language, kinds };

// One game for the whole run; every input rewrites the files it needs.
struct FuzzWorld {
    FuzzWorld() : assets(starreef::testing::makeTempDir()) {
        std::filesystem::copy_file(starreef::testing::sourceDataDir() + "/settings.ini", assets + "/settings.ini");
        game = std::make_unique<TestGame>("2026-06-01T12:00:00", 7, assets);
        makeValidFiles();
    }
    // Files as the game writes them: a player, an aquarium with decorations and fish, a collection, a quest.
    void makeValidFiles() {
        TestGame& t = *game;
        GameState& s = t.state();
        s.Name = "Fuzz";
        s.Points = s.realPoints = 1234;
        s.language = "en";
        s.Aquas = 3;
        s.playSound = s.playFX = "on";
        starreef::saveUser(*t.game);
        for (int i = 0; i < 3; ++i) {
            const double y = 1100 + 10 * i;
            starreef::appendDecoration(s, "sp_deco_" + std::to_string(i + 1), i % 2 ? "time" : "points", 2 + i,
                                       300 + 200 * i, y, (y - 490) / 900);
        }
        for (int i = 0; i < 4; ++i) {
            s.fishName.push_back("sp_fish_" + std::to_string(i + 1));
            s.fishStars.push_back(i % 2);
            s.fishRate.push_back(5 + i);
            s.fishTimeSpan.push_back(60 * (i + 1));
            s.fishClicked.push_back(i);
            s.fishNextStar.push_back(0);
        }
        s.decoCount = 3;
        s.fishCount = 4;
        starreef::saveAqua(*t.game);
        s.bgCollection = {0, 0, 3};
        starreef::saveBgs(*t.game);
        starreef::generateQuest(*t.game);
        valid[player] = *t.platform->storage.readText("user.txt");
        valid[aquarium] = *t.platform->storage.readText("aqua0.txt");
        valid[backgrounds] = *t.platform->storage.readText("bgs.txt");
        valid[questFile] = *t.platform->storage.readText("mv_quest.txt");
        valid[language] = platform::readFile(starreef::testing::sourceDataDir() + "/lang_en.txt").value_or("");
    }
    std::string assets;  // settings.ini and the fuzzed language file
    std::unique_ptr<TestGame> game;
    std::string valid[kinds];
};

FuzzWorld& world() {
    static FuzzWorld w;
    return w;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void checkPlayer(const starreef::Game& game) {
    const GameState& s = game.state;
    FUZZ_CHECK(s.Aquas >= 1 && s.Aquas <= game.rules.mostAquariums && s.Aquas == std::floor(s.Aquas));
    FUZZ_CHECK(s.curAqua >= 0 && s.curAqua < s.Aquas && s.curAqua == std::floor(s.curAqua));
}

void checkAquarium(const GameState& s) {
    const std::size_t fish = s.fishName.size(), decos = s.decoName.size();
    FUZZ_CHECK(s.fishCount == static_cast<double>(fish));
    FUZZ_CHECK(s.fishStars.size() == fish && s.fishRate.size() == fish && s.fishTimeSpan.size() == fish &&
               s.fishClicked.size() == fish && s.fishNextStar.size() == fish);
    FUZZ_CHECK(s.decoCount == static_cast<double>(decos));
    FUZZ_CHECK(s.decoEffectType.size() == decos && s.decoEffect.size() == decos && s.decoX.size() == decos &&
               s.decoY.size() == decos && s.decoScale.size() == decos);
}

// Counting over the aquariums reads each of them and must leave the one on screen as it is.
void countOverAquariums(starreef::Game& game) {
    GameState& s = game.state;
    const double current = s.curAqua;
    const double fish = starreef::getFishAll(game);
    FUZZ_CHECK(fish >= 0 && fish == std::floor(fish));
    const std::string picture = s.fishName.empty() ? "sp_fish_1" : s.fishName.front();
    const starreef::OwnedItems owned(game);
    for (const double n : {owned.fish(picture), owned.decorations(picture)}) {
        FUZZ_CHECK(n >= 0 && n == std::floor(n));
        FUZZ_CHECK(s.curAqua == current);
        checkAquarium(s);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    FuzzWorld& w = world();
    TestGame& t = *w.game;
    starreef::Game& game = *t.game;
    GameState& s = t.state();
    const unsigned selector = data[0];
    const Kind kind = static_cast<Kind>(selector % kinds);
    const std::string raw(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string content = selector & 0x80 ? starreef::testing::editedFile(w.valid[kind], raw) : raw;

    // A clean folder and state for every input, so each one replays alone.
    for (const auto& entry : std::filesystem::directory_iterator(t.storageDir)) std::filesystem::remove(entry.path());
    t.platform->messageBox.shown.clear();
    s = GameState{};
    s.Aquas = 3;
    s.curAqua = 0;
    s.language = "en";

    switch (kind) {
        case player:
            t.writeFile("user.txt", content);
            starreef::loadUser(game);
            checkPlayer(game);
            countOverAquariums(game);
            break;
        case aquarium: {
            const int number = static_cast<int>((selector >> 3) % 3);
            t.writeFile("aqua" + std::to_string(number) + ".txt", content);
            s.curAqua = number;
            starreef::loadAqua(game);
            checkAquarium(s);
            countOverAquariums(game);
            break;
        }
        case backgrounds: {
            t.writeFile("bgs.txt", content);
            starreef::loadBgs(game);
            FUZZ_CHECK(s.bgCollection.size() <= 64);
            FUZZ_CHECK(t.platform->messageBox.shown.size() <= s.bgCollection.size());
            // Whatever was kept is now on disk and reads back clean.
            const auto kept = s.bgCollection;
            t.platform->messageBox.shown.clear();
            starreef::loadBgs(game);
            FUZZ_CHECK(s.bgCollection == kept && t.platform->messageBox.shown.empty());
            break;
        }
        case questFile:
            t.writeFile("mv_quest.txt", content);
            starreef::loadQuest(game);
            FUZZ_CHECK(s.quest.size() == 4 && !s.quest.count("done"));
            s.questAction = starreef::tableText(s.quest, "mode");
            starreef::checkQuest(game);
            break;
        default:  // language
            writeFile(w.assets + "/lang_fz.txt", content);
            s.language = "fz";
            starreef::loadLang(game);
            FUZZ_CHECK(t.platform->messageBox.shown.empty());
            for (const char* form : {"plain", "amount", "shopFish"})
                for (const auto& [key, text] : s.t_lang) (void)starreef::getString(game, form, key, 5, 2);
            break;
    }
    return 0;
}
