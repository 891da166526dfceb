// The frame loop: timers, pointer events, updates and movement, end of frame, drawing.
#pragma once

#include "engine/canvas.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/sprite_library.h"
#include "platform/platform.h"

#include <vector>

namespace engine {

inline constexpr double sceneWidth = 2048;
inline constexpr double sceneHeight = 1536;
inline constexpr int frameRate = 60;

class Engine {
public:
    Engine(platform::Renderer& renderer, platform::Audio& audio);

    SpriteLibrary& sprites() { return sprites_; }
    Scene& scene() { return scene_; }
    Canvas& canvas() { return canvas_; }
    Input& input() { return input_; }
    platform::Audio& audio() { return audio_; }
    long long frameNumber() const { return frame_; }

    // Where the answers of HTTP requests and text-input dialogs come from; without them none are delivered.
    void receiveResultsFrom(platform::Http& http, platform::TextInput& textInput) {
        http_ = &http;
        textInput_ = &textInput;
    }

    // Runs one frame with the pointer events that arrived since the last one.
    void runFrame(const std::vector<platform::PointerEvent>& events);
    // Draws the scene as it stands, without running a frame.
    void drawFrame() { draw(); }

    Color clearColor{10, 40, 80};

private:
    void fireTimers();
    void deliverResults();
    void deliverPointer(const std::vector<platform::PointerEvent>& events);
    void updateHover();
    void moveEntities();
    void contacts();
    void animate();
    void draw();

    platform::Renderer& renderer_;
    platform::Audio& audio_;
    platform::Http* http_ = nullptr;
    platform::TextInput* textInput_ = nullptr;
    SpriteLibrary sprites_;
    Scene scene_;
    Canvas canvas_;
    Input input_;
    long long frame_ = 0;
};

}  // namespace engine
