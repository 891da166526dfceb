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
// first open request (with SDL's text input, so accents and input methods work); Enter or the OK button
// confirms it, Escape or the cancel button cancels it, Backspace removes the last character.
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
    // A press released at a scene point: on OK it confirms, on cancel it cancels. True when it hit either.
    bool releaseAt(double x, double y);
    // What an input method is composing, shown after the text until it is committed.
    const std::string& composing() const { return composing_; }

    // Keyboard and text events while a request is open; true when the event was used.
    bool handleEvent(const SDL_Event& event);
    // The dimmed frame, the box, the prompt, the text so far with a caret, and the OK and cancel buttons,
    // in scene coordinates. The buttons take releases where they were last drawn.
    void draw(Renderer& renderer, const FontRef& font, double sceneWidth, double sceneHeight, long frame);

    // The button labels (the game's texts are not known down here).
    std::string okLabel = "OK", cancelLabel = "\xC3\x97";  // "×"

    static constexpr std::size_t maxTextBytes = 1000;

    struct Box {
        double left = 0, top = 0, right = 0, bottom = 0;
        bool contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
    };
    const Box& okButton() const { return ok_; }
    const Box& cancelButton() const { return cancel_; }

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
    std::string composing_;
    Box ok_, cancel_;
};

}  // namespace platform
