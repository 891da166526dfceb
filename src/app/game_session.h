// One running game: the engine and the game wired to a platform's services.
#pragma once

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
    GameSession(platform::Services& services, const SessionOptions& options);
    Game& game() { return *game_; }
    engine::Engine& engine() { return engine_; }
    // Problems found while reading the shipped art and settings.
    const std::vector<std::string>& problems() const { return problems_; }
    // One frame of the game.
    void frame(const std::vector<platform::PointerEvent>& events);

private:
    std::unique_ptr<platform::Http> keyedHttp_;
    platform::Services services_;  // the platform's, with the requests carrying the install key
    engine::Engine engine_;
    std::unique_ptr<Game> game_;
    std::vector<std::string> problems_;
};

}  // namespace starreef
