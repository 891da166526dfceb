// A game on the headless platform in a fresh temporary storage folder, for tests.
#pragma once

#include "core/game.h"
#include "engine/engine.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/null_renderer.h"
#include "support/faulty_disk.h"

#include <memory>
#include <string>

namespace starreef::testing {

// The data folder of the source tree.
std::string sourceDataDir();
// A new empty folder under the system's temporary folder.
std::string makeTempDir();

struct TestGame {
    // `clock` is local time YYYY-MM-DDTHH:MM:SS.
    explicit TestGame(std::string clock = "2026-06-01T12:00:00", std::uint64_t seed = 7,
                      std::string assetsDir = sourceDataDir());
    ~TestGame();

    std::string storageDir;
    platform::NullRenderer renderer;
    FaultyDisk disk;  // where the platform's storage commits the saves
    std::unique_ptr<platform::HeadlessPlatform> platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<Game> game;

    GameState& state() { return game->state; }
    // Lines of a save file in the storage folder.
    std::vector<std::string> file(const std::string& name) const;
    void writeFile(const std::string& name, const std::string& text) const;
    // The shipped art, a player with the start values (English, sound and effects on) and an empty running
    // aquarium scene to create entities in.
    void startEmptyAquariumScene();
};

}  // namespace starreef::testing
