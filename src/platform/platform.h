// The bundle of platform services handed to the engine and the game.
#pragma once

#include "platform/renderer.h"
#include "platform/services.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct PointerEvent {
    enum class Type { press, release, move };
    Type type = Type::move;
    double x = 0, y = 0;  // scene coordinates
};

// The window and its event loop (the headless one has none).
class Window {
public:
    virtual ~Window() = default;
    // Collects pointer events since the last call, in scene coordinates.
    // Returns false once the player has closed the window.
    virtual bool pumpEvents(std::vector<PointerEvent>& events) = 0;
    // Shows the frame just drawn and waits for the next frame's turn (60 a second). A window left alone may
    // return at once instead, to have the next frames drawn early, and show each when its turn comes.
    virtual void present() = 0;
};

struct Services {
    Clock& clock;
    Random& random;
    Storage& storage;
    Http& http;
    TextInput& textInput;
    MessageBox& messageBox;
    Browser& browser;
    Notifications& notifications;
    Analytics& analytics;
    Device& device;
    Audio& audio;
    Renderer& renderer;
};

}  // namespace platform
