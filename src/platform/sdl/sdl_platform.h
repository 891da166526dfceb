// The real platform: an SDL2 window with SDL2_image / SDL2_ttf / SDL2_mixer, libcurl for HTTP.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct SdlOptions {
    std::string storageDir;  // save files
    std::string title = "Star Reef";
    int sceneWidth = 2048, sceneHeight = 1536;
    std::string osKind = "other";  // what the device reports; the desktop is "other"
    double osVersion = 0;
    // The font of the platform's own text-input box (the game's fonts are not known down here).
    std::string uiFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    int uiFontSize = 56;
    // After the first frame, pictures are rasterised by a thread of their own and frames leave one out until
    // it is made, instead of waiting for it (off for tests that look at a given frame's pixels).
    bool picturesOffTheFrame = false;
    // A seed the game's random numbers keep, so that a measured run repeats (none: from the clock).
    std::optional<std::uint64_t> randomSeed;
};

class SdlPlatform {
public:
    virtual ~SdlPlatform() = default;
    virtual Services& services() = 0;
    virtual Window& window() = 0;
};

// Null with a message on standard error when SDL cannot start (no display).
std::unique_ptr<SdlPlatform> makeSdlPlatform(const SdlOptions& options);

// A message box of its own, before any window exists (the game cannot start); false without a display.
bool showStartupMessage(const std::string& title, const std::string& text);

// A renderer drawing in software onto an off-screen surface of the scene size, for the headless mode's
// screenshots. While disabled, drawing calls return at once (measuring text still works).
class SoftwareRenderer : public Renderer {
public:
    virtual void setEnabled(bool enabled) = 0;
};
std::unique_ptr<SoftwareRenderer> makeSoftwareRenderer(int sceneWidth, int sceneHeight);

}  // namespace platform
