// What every script and entity of the game works with: the game state, the platform's services,
// the engine, the build settings and the shipped data.
#pragma once

#include "core/game_state.h"
#include "core/rules.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "platform/platform.h"

#include <optional>
#include <string>
#include <vector>

namespace starreef {

struct DialogTable;

struct Game {
    // With the shipped rules already read.
    Game(platform::Services& services, engine::Engine& engine, Settings settings, Rules rules, std::string assetsDir)
        : platform(services), engine(engine), settings(std::move(settings)), assetsDir(std::move(assetsDir)),
          rules(std::move(rules)) {}
    // Reads the shipped rules itself.
    Game(platform::Services& services, engine::Engine& engine, Settings settings, std::string assetsDir)
        : Game(services, engine, std::move(settings), Rules{}, std::move(assetsDir)) {
        rules = loadRules(this->assetsDir);
    }

    GameState state;
    platform::Services& platform;
    engine::Engine& engine;
    Settings settings;
    std::string assetsDir;  // shipped data: language and catalogue files, art, sounds
    Rules rules;            // the shipped rules

    engine::Scene& scene() { return engine.scene(); }
    // A shipped file's lines; nullopt when it is missing.
    std::optional<std::vector<std::string>> assetLines(const std::string& name) const;
    bool assetExists(const std::string& name) const;
    // Plays a sound of the game by name (s_click) from the shipped sounds.
    void playSound(const std::string& name, int priority, bool loop = false);
    // An effect sound: only while effects are on.
    void playEffect(const std::string& name);

    // The dialog types and actions of the game (ui/dialog_table.h), set where the game is put together.
    const DialogTable* dialogs = nullptr;
};

}  // namespace starreef
