// The browser platform: SDL2 drawing on the page's canvas (built with Debian's emscripten), the saves on
// IndexedDB, HTTP through fetch, device facts and pauses from the page.
#pragma once

#include "platform/platform.h"

#include <memory>
#include <string>

namespace platform {

struct WebOptions {
    std::string storageDir = "/starreef";  // mounted on IndexedDB and loaded before main() (storage_load.js)
    std::string title = "Star Reef";
    int sceneWidth = 2048, sceneHeight = 1536;
    // The font of the platform's own text box; the browser has no system fonts to fall back on.
    std::string uiFont;
    int uiFontSize = 56;
};

class WebPlatform {
public:
    virtual ~WebPlatform() = default;
    virtual Services& services() = 0;
    virtual Window& window() = 0;
    // Before each game frame: the text field follows the game's text box.
    virtual void beforeFrame() = 0;
    // The page went out of sight: the application's pause (the next frame sees it).
    virtual void pageHidden() = 0;
    // The page is seen again: the pause ends, the canvas is drawn again.
    virtual void pageShown() = 0;
    // Copies the save folder to IndexedDB (what was written beside the storage, such as the install key).
    virtual void syncSaves() = 0;
    virtual long framesShown() const = 0;
};

// Null with a message on the console when SDL cannot start on the page.
std::unique_ptr<WebPlatform> makeWebPlatform(const WebOptions& options);

}  // namespace platform
