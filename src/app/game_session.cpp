/*
 * Wires a platform's services, the engine and the game together and advances them a frame at a
 * time. Shipped data with problems ends construction early: no install key is asked for and no
 * Game exists, so game() and frame() are for a started session. Otherwise requests pass through
 * KeyedHttp when a key is to be had.
 */
#include "app/game_session.h"

#include "app/keyed_http.h"
#include "app/save_failure_message.h"
#include "flow/scenes.h"
#include "platform/install_key.h"

namespace starreef {

namespace {

std::unique_ptr<platform::Http> keyedClient(platform::Http& http, const std::string& storageDir) {
    auto key = platform::installKey(storageDir);
    // Null makes the session fall back to the platform's own client, which adds no key.
    if (!key) return nullptr;
    return std::make_unique<KeyedHttp>(http, std::move(*key));
}

platform::Services withHttp(const platform::Services& s, platform::Http& http) {
    return {s.clock,         s.random,    s.storage, http,    s.textInput, s.messageBox, s.browser,
            s.notifications, s.analytics, s.device,  s.audio, s.renderer};
}

}  // namespace

GameSession::GameSession(platform::Services& services, const SessionOptions& options)
    : GameSession(services, options, readShippedData(options.assetsDir)) {}

// The members are initialised in the order they are declared: problems_ decides whether a key is
// made, and services_ then refers to the client that keyedHttp_ owns.
GameSession::GameSession(platform::Services& services, const SessionOptions& options, ShippedData shipped)
    : problems_(std::move(shipped.problems)),
      keyedHttp_(problems_.empty() ? keyedClient(services.http, options.storageDir) : nullptr),
      services_(withHttp(services, keyedHttp_ ? *keyedHttp_ : services.http)),
      engine_(services.renderer, services.audio) {
    if (!problems_.empty()) return;
    engine_.receiveResultsFrom(services_.http, services_.textInput);
    // Has to come before the settings are moved into Game below.
    if (!options.rankingUrl.empty()) shipped.settings.set("ranking.base_url", options.rankingUrl);
    engine_.sprites() = std::move(shipped.art);
    game_ = std::make_unique<Game>(services_, engine_, std::move(shipped.settings), std::move(shipped.rules),
                                   options.assetsDir);
    startGame(*game_);
}

void GameSession::frame(const std::vector<platform::PointerEvent>& events) {
    // What one frame saves (a collection's player and aquarium files) reaches the disk together.
    services_.storage.beginGroup();
    engine_.runFrame(events);
    services_.storage.endGroup();
    services_.notifications.update(services_.clock.now());
    // Asked after the group is closed, so a failure recorded by then is shown in this same frame.
    if (auto failure = services_.storage.takeFailure()) services_.messageBox.show(saveFailureMessage(*failure));
}

}  // namespace starreef
