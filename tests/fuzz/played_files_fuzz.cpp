// Plays the game on damaged save files: the input damages the player file, two aquariums, the background
// collection and the quest file (each part a list of line edits to a valid file, or with a leading '=' the whole
// file), then the game starts, plays a few frames of the aquarium scene drawn in software, taps what is there
// and dumps. Nothing may crash, hang, draw outside what it can allocate, or write text the dump cannot hold.
#include "app/dump.h"
#include "app/game_session.h"
#include "core/aquarium_file.h"
#include "core/player_file.h"
#include "core/quest.h"
#include "fuzz/file_edits.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/system_clock.h"
#include "shop/background_collection.h"
#include "support/test_game.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using starreef::GameState;

#define FUZZ_CHECK(condition) \
    do {                      \
        if (!(condition)) __builtin_trap(); \
    } while (0)

const char* const fileNames[] = {"user.txt", "aqua0.txt", "aqua1.txt", "bgs.txt", "mv_quest.txt"};
constexpr int fileCount = 5;

struct World {
    World() : storage(starreef::testing::makeTempDir()), renderer(platform::makeSoftwareRenderer(2048, 1536)) {
        FUZZ_CHECK(renderer != nullptr);
        makeValidFiles();
    }
    // A returning player with two aquariums of fish and decorations, a collection and a quest.
    void makeValidFiles() {
        starreef::testing::TestGame t;
        GameState& s = t.state();
        s.Name = "Fuzz";
        s.Points = s.realPoints = 5000;
        s.language = "en";
        s.Aquas = 2;
        s.playSound = s.playFX = "on";
        starreef::saveUser(*t.game);
        for (int a = 0; a < 2; ++a) {
            s.curAqua = a;
            starreef::clearAquarium(s);
            s.background = a;
            for (int i = 0; i < 3; ++i) {
                const double y = 1100 + 60 * i;
                starreef::appendDecoration(s, "sp_deco_" + std::to_string(2 * i + 1 + a), i % 2 ? "time" : "points",
                                           2 + i, 300 + 500 * i, y, (y - 490) / 900);
            }
            for (int i = 0; i < 4; ++i)
                starreef::appendFish(s, "sp_fish_" + std::to_string(i + 1 + 4 * a), i % 2, 5 + i, 60 * (i + 1), i,
                                     i % 2 ? 0 : 30);
            starreef::saveAqua(*t.game);
        }
        s.curAqua = 0;
        starreef::saveUser(*t.game);
        s.bgCollection = {0, 0, 3};
        starreef::saveBgs(*t.game);
        starreef::generateQuest(*t.game);
        for (int i = 0; i < fileCount; ++i) valid[i] = t.platform->storage.readText(fileNames[i]).value_or("");
    }
    std::string storage;
    std::unique_ptr<platform::SoftwareRenderer> renderer;
    std::string valid[fileCount];
};

World& world() {
    static World w;
    return w;
}

void press(starreef::GameSession& session, double x, double y) {
    session.frame({{platform::PointerEvent::Type::press, x, y}});
    session.frame({{platform::PointerEvent::Type::release, x, y}});
}

// Taps the middle of the first entity of a kind, when there is one.
void tapFirst(starreef::GameSession& session, const std::string& kind) {
    const auto all = session.game().scene().all(kind);
    if (all.empty()) return;
    const engine::Rect box = all.front()->bounds();
    press(session, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const auto& entry : fs::directory_iterator(w.storage)) fs::remove_all(entry.path());
    std::size_t at = 0;
    for (int i = 0; i < fileCount; ++i) {
        std::size_t end = input.find('\0', at);
        if (end == std::string::npos) end = input.size();
        const std::string part = at < input.size() ? input.substr(at, end - at) : std::string();
        at = end + 1;
        const std::string content = !part.empty() && part[0] == '='
                                        ? part.substr(1)
                                        : starreef::testing::editedFile(w.valid[i], part);
        std::ofstream(w.storage + "/" + fileNames[i], std::ios::binary | std::ios::trunc) << content;
    }

    platform::HeadlessOptions options;
    options.storageDir = w.storage;
    options.seed = 5;
    platform::DateTime start{2026, 6, 1, 12, 0, 0};
    options.clockStart = platform::momentOfLocalParts(start);
    w.renderer->setEnabled(true);  // every frame is drawn for real
    platform::HeadlessPlatform headless(options, *w.renderer);
    starreef::GameSession session(headless.services(), {starreef::testing::sourceDataDir(), "", w.storage});
    FUZZ_CHECK(session.started());
    // A player file of the wrong shape sends the player back to the title once: play is pressed again.
    for (int attempt = 0; attempt < 2 && session.game().scene().name() == "rm_init"; ++attempt) {
        session.frame({});
        tapFirst(session, "o_start");
        for (int i = 0; i < 3; ++i) session.frame({});
    }
    FUZZ_CHECK(session.game().scene().name() == "rm_game");
    for (const char* kind : {"o_fish", "o_deco", "o_arrowRight", "o_fish", "o_quest"}) {
        tapFirst(session, kind);
        session.frame({});
    }
    const GameState& s = session.game().state;
    FUZZ_CHECK(std::isfinite(s.Points) && std::isfinite(s.realPoints) && std::isfinite(s.addPoints) &&
               std::isfinite(s.subTime));
    FUZZ_CHECK(s.Aquas >= 1 && s.Aquas <= session.game().rules.mostAquariums && s.curAqua >= 0 && s.curAqua < s.Aquas);
    const nlohmann::json dump = starreef::makeDump(session, headless);
    // Text of every kind reaches the dump as valid UTF-8: dumping it throws otherwise.
    try {
        FUZZ_CHECK(!dump.dump().empty());
    } catch (const nlohmann::json::exception&) {
        FUZZ_CHECK(false);
    }
    headless.services().storage.flush();
    return 0;
}
