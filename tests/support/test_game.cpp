/*
 * Builds a whole game for a test, with a temporary storage folder that is removed along with the
 * object. The constructor works upwards from the platform through the engine to the game, each
 * being handed what was made before it. For tests that create entities, startEmptyAquariumScene
 * then adds art, a player, texts and a running scene.
 */
#include "support/test_game.h"

#include "flow/dialogs.h"
#include "flow/start_up.h"
#include "platform/file_storage.h"
#include "text/language.h"
#include "platform/system_clock.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace starreef::testing {

std::string sourceDataDir() {
    if (const char* d = std::getenv("STARREEF_TEST_ASSETS")) return d;
    return std::string(STARREEF_SOURCE_DIR) + "/data";
}

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "starreef-test-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so pattern holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

TestGame::TestGame(std::string clock, std::uint64_t seed, std::string assetsDir) : storageDir(makeTempDir()) {
    platform::HeadlessOptions o;
    o.storageDir = storageDir;
    platform::DateTime parts;
    platform::parseLocalTime(clock, parts);
    o.clockStart = platform::momentOfLocalParts(parts);
    o.seed = seed;
    // The platform gets the address: disk is declared before platform, so it is destroyed after
    // it.
    o.disk = &disk;
    platform = std::make_unique<platform::HeadlessPlatform>(o, renderer);
    engine = std::make_unique<engine::Engine>(renderer, platform->audio);
    engine->receiveResultsFrom(platform->http, platform->textInput);
    auto text = platform::readFile(assetsDir + "/settings.ini");
    // Without a settings.ini the settings are parsed from an empty text, so a test's own data
    // folder need not hold one.
    game = std::make_unique<Game>(platform->services(), *engine, Settings::parse(text ? *text : ""), assetsDir);
    game->dialogs = &gameDialogs();
}

TestGame::~TestGame() {
    std::error_code ec;
    // A failed removal is reported through ec, which is ignored; an exception leaving a destructor
    // would end the process.
    std::filesystem::remove_all(storageDir, ec);
}

std::vector<std::string> TestGame::file(const std::string& name) const {
    auto text = platform::readFile(storageDir + "/" + name);
    return text ? platform::splitLines(*text) : std::vector<std::string>{};
}

void TestGame::writeFile(const std::string& name, const std::string& text) const {
    std::ofstream(storageDir + "/" + name, std::ios::binary) << text;
}

}  // namespace starreef::testing

namespace starreef::testing {

void TestGame::startEmptyAquariumScene() {
    engine->sprites().load(sourceDataDir() + "/art", sourceDataDir() + "/fonts");
    GameState& s = state();
    setRunDefaults(*game);
    s.Name = "Tester";
    s.language = "en";
    s.Aquas = 1;
    s.playSound = s.playFX = "on";
    s.hasPlayer = true;
    loadLang(*game);
    engine->scene().define("rm_game", [] {});
    engine->scene().start("rm_game");
}

}  // namespace starreef::testing
