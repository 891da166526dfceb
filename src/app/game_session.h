// One running game: the engine and the game wired to a platform's services.
#pragma once

#include "app/shipped_data.h"
#include "core/game.h"
#include "engine/engine.h"

#include <memory>
#include <string>

namespace starreef {

struct SessionOptions {
    std::string assetsDir;
    std::string rankingUrl;  // overrides the setting when not empty
    std::string storageDir;  // where the install key is kept; without it requests carry no key
};

class GameSession {
public:
    // Reads the shipped data itself.
    GameSession(platform::Services& services, const SessionOptions& options);
    // Starts from the shipped data as the caller read it (its art, settings and rules are taken over).
    GameSession(platform::Services& services, const SessionOptions& options, ShippedData shipped);
    Game& game() { return *game_; }
    engine::Engine& engine() { return engine_; }
    // What is wrong with the shipped data (ShippedData::problems): with any, the game has not started.
    const std::vector<std::string>& problems() const { return problems_; }
    bool started() const { return game_ != nullptr; }
    // One frame of the game.
    void frame(const std::vector<platform::PointerEvent>& events);

private:
    std::vector<std::string> problems_;  // first: the install key is made only when there are none
    std::unique_ptr<platform::Http> keyedHttp_;
    platform::Services services_;  // the platform's, with the requests carrying the install key
    engine::Engine engine_;
    std::unique_ptr<Game> game_;
};

}  // namespace starreef
