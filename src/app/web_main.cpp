// Star Reef in the browser: the game on the web platform, one game frame per 60th of a second of the
// page's animation frames. The saves were loaded from IndexedDB before main() runs.
#include "app/game_session.h"
#include "app/web_questions.h"
#include "platform/web/web_page.h"
#include "platform/web/web_platform.h"
#include "platform/web/web_storage.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Shipped data as packed into the page's file system.
constexpr const char* assetsDir = "/data";

struct BrowserGame {
    std::unique_ptr<platform::WebPlatform> web;
    std::unique_ptr<starreef::GameSession> session;
    std::vector<platform::PointerEvent> events;
    long frames = 0;

    void frame() {
        events.clear();
        web->window().pumpEvents(events);
        web->beforeFrame();
        session->frame(events);
        ++frames;
    }
};

}  // namespace

int main() {
    platform::WebOptions options;
    options.uiFont = std::string(assetsDir) + "/fonts/Quicksand-Bold.ttf";
    starreef::ShippedData shipped = starreef::readShippedData(assetsDir);
    if (!shipped.problems.empty()) {
        platform::showPageMessage(starreef::cannotStartText(shipped.problems));
        return 1;
    }
    // Kept for the page's life: main() returns while the browser goes on calling the frames.
    auto* game = new BrowserGame;
    game->web = platform::makeWebPlatform(options);
    if (!game->web) {
        platform::showPageMessage("Star Reef cannot draw in this browser.");
        return 1;
    }
    // The ranking is served beside the page, so its address is the page's own folder.
    game->session = std::make_unique<starreef::GameSession>(
        game->web->services(), starreef::SessionOptions{assetsDir, platform::pageFolderAddress(), options.storageDir},
        std::move(shipped));
    game->web->syncSaves();  // a first start made the install key
    if (const auto problem = platform::storageLoadProblem())
        game->web->services().messageBox.show(*problem);

    platform::onPageVisibility([game](bool hidden) {
        if (!hidden) {
            game->web->pageShown();
            return;
        }
        // No animation frame comes while the page is hidden: the game sees its pause in a frame of its own,
        // and what that frame saves goes to IndexedDB with the rest.
        game->web->pageHidden();
        game->frame();
        game->web->syncSaves();
    });
    platform::onPageQuestion(
        [game](const std::string& question) { return starreef::answerPageQuestion(*game->session, question); });
    platform::runOnAnimationFrames([game](int due) {
        for (int i = 0; i < due; ++i) game->frame();
        game->web->window().present();
        platform::reportFrames(game->frames, game->web->framesShown());
    });
    std::printf("starreef: started\n");
    return 0;
}
