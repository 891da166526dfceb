// The single-line text-input dialog: an overlay drawn over the frame while a request is open.
#pragma once

#include "platform/renderer.h"
#include "platform/services.h"

#include <deque>
#include <string>
#include <vector>

union SDL_Event;

namespace platform {

// Requests are answered one at a time, in the order they were opened. Typing goes into the text of the
// first open request; Enter confirms it, Escape cancels it.
class OverlayTextInput : public TextInput {
public:
    int open(const std::string& prompt, const std::string& initial) override;
    std::vector<TextInputResult> poll() override;

    bool active() const { return !open_.empty(); }
    const std::string& prompt() const;
    const std::string& typed() const;

    void type(const std::string& text);  // characters typed (control characters are left out)
    void backspace();                    // removes the last character
    void confirm();
    void cancel();

    // Keyboard and text events while a request is open; true when the event was used.
    bool handleEvent(const SDL_Event& event);
    // The dimmed frame, the box, the prompt and the text so far, in scene coordinates.
    void draw(Renderer& renderer, const FontRef& font, double sceneWidth, double sceneHeight, long frame) const;

    static constexpr std::size_t maxTextBytes = 1000;

private:
    struct Request {
        int id;
        std::string prompt, text;
    };
    void finish(bool confirmed);
    void keyboardFor(bool wanted);
    std::deque<Request> open_;
    std::vector<TextInputResult> results_;
    int next_ = 1;
    bool keyboardOn_ = false;
};

}  // namespace platform
