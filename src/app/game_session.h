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
    // What is wrong with the shipped settings and art. With any problem the game does not start (and writes
    // nothing): without a salt every check string fails, without its art there is no play button.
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

// The problems of an install's settings and art, each naming its file and key.
std::vector<std::string> installProblems(const std::string& assetsDir);

}  // namespace starreef
