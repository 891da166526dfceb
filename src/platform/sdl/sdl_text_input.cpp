/*
 * Keeps a queue of text requests, of which the front one is shown and edited until it is confirmed
 * or cancelled. SDL events, or direct calls, change its text; finishing moves its id and text to a
 * list of results that the caller collects by polling, and the next request takes its place.
 * Drawing also sets the button boxes that releases are tested against, so before the first draw
 * both boxes are empty and no release hits them. SDL's text input stays on while requests are
 * waiting.
 */
#include "platform/sdl/sdl_text_input.h"

#include "platform/sdl/text_layout.h"

#include <SDL.h>

#include <algorithm>
#include <tuple>

namespace platform {

namespace {

// Leaves out bytes below 0x20 and DEL, so a pasted "a\nb" becomes "ab" and the text stays on one
// line. The cast to unsigned matters: where char is signed, the bytes of accented letters are
// negative and would be removed too.
std::string printable(const std::string& text) {
    std::string clean = text::sanitizeUtf8(text);
    clean.erase(std::remove_if(clean.begin(), clean.end(),
                               [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }),
                clean.end());
    return clean;
}

// prompt() and typed() return references, so with no request open they need an object that
// outlives the call.
const std::string noText;

}  // namespace

int OverlayTextInput::open(const std::string& prompt, const std::string& initial) {
    const int id = next_++;
    std::string text = printable(initial);
    // An initial text over the limit is dropped whole, not cut. The limit counts bytes, so 1000
    // allows 500 two-byte letters.
    if (text.size() > maxTextBytes) text.clear();
    open_.push_back(Request{id, text::sanitizeUtf8(prompt), std::move(text)});
    keyboardFor(true);
    return id;
}

std::vector<TextInputResult> OverlayTextInput::poll() {
    std::vector<TextInputResult> results;
    // The swap leaves results_ empty, so each result is handed out once.
    results.swap(results_);
    return results;
}

const std::string& OverlayTextInput::prompt() const { return open_.empty() ? noText : open_.front().prompt; }
const std::string& OverlayTextInput::typed() const { return open_.empty() ? noText : open_.front().text; }

void OverlayTextInput::type(const std::string& text) {
    if (open_.empty()) return;
    std::string& into = open_.front().text;
    const std::string clean = printable(text);
    // A piece goes in whole or not at all, which never splits a character: with 998 bytes held,
    // two more fit but a three-byte character is ignored.
    if (into.size() + clean.size() <= maxTextBytes) into += clean;
}

void OverlayTextInput::backspace() {
    if (!open_.empty()) text::popLastCharacter(open_.front().text);
}

void OverlayTextInput::confirm() { finish(true); }
void OverlayTextInput::cancel() { finish(false); }

bool OverlayTextInput::releaseAt(double x, double y) {
    if (open_.empty()) return false;
    if (ok_.contains(x, y)) {
        confirm();
        return true;
    }
    if (cancel_.contains(x, y)) {
        cancel();
        return true;
    }
    return false;
}

void OverlayTextInput::finish(bool confirmed) {
    if (open_.empty()) return;
    composing_.clear();
    // Moved out first, because pop_front destroys the element.
    Request done = std::move(open_.front());
    open_.pop_front();
    results_.push_back(TextInputResult{done.id, confirmed, confirmed ? std::move(done.text) : std::string()});
    // Stays on when another request is waiting, which becomes the front one now.
    keyboardFor(!open_.empty());
}

void OverlayTextInput::keyboardFor(bool wanted) {
    // Without SDL's video subsystem keyboardOn_ stays as it was, so a later call can still switch
    // the input on.
    if (wanted == keyboardOn_ || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    keyboardOn_ = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool OverlayTextInput::handleEvent(const SDL_Event& event) {
    if (open_.empty()) return false;
    if (event.type == SDL_TEXTINPUT) {
        // Committed text replaces what was being composed; keeping both would show it twice.
        composing_.clear();
        type(event.text.text);
        return true;
    }
    if (event.type == SDL_TEXTEDITING) {
        composing_ = printable(event.edit.text);
        return true;
    }
    if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
        releaseAt(event.button.x, event.button.y);  // the renderer's logical size made them scene coordinates
        // Used even when it hits neither button, so a click beside them doesn't reach what lies
        // under the dialog.
        return true;
    }
    // Key releases and mouse presses are swallowed as well; other events, such as mouse motion,
    // are left to the caller.
    if (event.type != SDL_KEYDOWN) return event.type == SDL_KEYUP || event.type == SDL_MOUSEBUTTONDOWN;
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            if (composing_.empty()) backspace();  // while composing, the input method takes it
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: confirm(); break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: cancel(); break;
        case SDLK_v:
            if (event.key.keysym.mod & KMOD_CTRL) {
                if (char* clip = SDL_GetClipboardText()) {
                    type(clip);
                    // SDL allocates the clipboard text, and the caller must release it with
                    // SDL_free.
                    SDL_free(clip);
                }
            }
            break;
        default: break;
    }
    // Keys without a case count as used too; the characters they produce arrive separately as
    // SDL_TEXTINPUT.
    return true;
}

void OverlayTextInput::draw(Renderer& renderer, const FontRef& font, double sceneWidth, double sceneHeight,
                            long frame) {
    if (open_.empty()) return;
    const Request& request = open_.front();
    const Color ink{20, 38, 84};
    const double boxWidth = std::min(1400.0, sceneWidth - 80), pad = 60;
    const double innerWidth = boxWidth - 2 * pad;
    const double fieldHeight = font.size * 1.7;
    // In a scene 800 wide the box is 720, the inner width 600 and each button 280, which leaves a
    // gap of 40 between them.
    const double buttonHeight = font.size * 1.8, buttonWidth = std::min(360.0, innerWidth / 2 - 20);

    TextStyle promptStyle;
    promptStyle.halign = HAlign::center;
    promptStyle.color = ink;
    promptStyle.wrapWidth = innerWidth;
    const TextSize promptSize = renderer.measureText(font, request.prompt, innerWidth, -1);
    const double boxHeight =
        pad + promptSize.height + (promptSize.height > 0 ? 40 : 0) + fieldHeight + 40 + buttonHeight + pad;
    const double left = (sceneWidth - boxWidth) / 2, top = (sceneHeight - boxHeight) / 2;

    renderer.fillRect(0, 0, sceneWidth, sceneHeight, Color{0, 0, 0}, 0.55);
    renderer.fillRoundRect(left, top, left + boxWidth, top + boxHeight, 36, Color{246, 248, 252}, 1);
    renderer.drawText(font, request.prompt, sceneWidth / 2, top + pad, promptStyle);

    // Measured up from the bottom edge; the height of the prompt is already part of boxHeight.
    const double fieldTop = top + boxHeight - pad - buttonHeight - 40 - fieldHeight;
    renderer.fillRoundRect(left + pad, fieldTop, left + pad + innerWidth, fieldTop + fieldHeight, 18,
                           Color{222, 228, 238}, 1);
    // Show the end of a text too long for the field.
    const double room = innerWidth - 2 * 24 - font.size * 0.5;
    std::string shown = request.text + composing_;
    // The caret isn't part of the measured text, so room sets aside half a font size for it.
    while (!shown.empty() && renderer.measureText(font, shown, -1, -1).width > room) {
        // Takes the continuation bytes (10xxxxxx) along with their first byte: for "é", C3 A9, cut
        // becomes 2.
        std::size_t cut = 1;
        while (cut < shown.size() && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) ++cut;
        shown.erase(0, cut);
    }
    // Shown for frames 0 to 29, hidden for 30 to 59, and so on.
    const bool caret = (frame / 30) % 2 == 0;
    TextStyle fieldStyle;
    fieldStyle.valign = VAlign::middle;
    fieldStyle.color = ink;
    renderer.drawText(font, shown + (caret ? "|" : ""), left + pad + 24, fieldTop + fieldHeight / 2, fieldStyle);

    // Cancel on the left, OK on the right.
    const double buttonTop = top + boxHeight - pad - buttonHeight;
    // Kept for releaseAt, which must be given the same scene coordinates. With a scene 1920 wide,
    // cancel spans x 320 to 680 and OK 1240 to 1600.
    cancel_ = {left + pad, buttonTop, left + pad + buttonWidth, buttonTop + buttonHeight};
    ok_ = {left + boxWidth - pad - buttonWidth, buttonTop, left + boxWidth - pad, buttonTop + buttonHeight};
    TextStyle label;
    label.halign = HAlign::center;
    label.valign = VAlign::middle;
    for (const auto& [box, text, fill] : {std::tuple{cancel_, cancelLabel, Color{150, 160, 178}},
                                          std::tuple{ok_, okLabel, Color{58, 142, 232}}}) {
        renderer.fillRoundRect(box.left, box.top, box.right, box.bottom, buttonHeight / 2, fill, 1);
        renderer.drawText(font, text, (box.left + box.right) / 2, (box.top + box.bottom) / 2, label);
    }
}

}  // namespace platform
