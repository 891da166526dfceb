// The page's hidden text field behind the game's text box: focused while the box is open, so a phone shows
// its keyboard, and whatever is typed into it (keys, an input method, a phone's corrections) goes to the box.
#pragma once

#include <string>

namespace platform {

class OverlayTextInput;

class WebTextField {
public:
    explicit WebTextField(OverlayTextInput& box) : box_(box) {}
    // Once a frame, before the game's frame: opens or closes the field with the box and hands over what
    // was typed, Enter (a phone's Go) and Escape since the last call.
    void update();

private:
    OverlayTextInput& box_;
    bool open_ = false;
    std::string shown_;  // what the field held after the last update
};

}  // namespace platform
