// The window's text-input box: typing, the input method's composition, Backspace, and its two buttons.
#include "platform/sdl/sdl_text_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::OverlayTextInput;

// Measures every character 20 px wide and 40 px high; draws nothing.
struct Measuring : platform::Renderer {
    void beginFrame(platform::Color) override {}
    void endFrame() override {}
    void drawImage(const platform::ImageRef&, double, double, double, double, double, double, double,
                   platform::Color, double) override {}
    void drawText(const platform::FontRef&, const std::string& text, double, double,
                  const platform::TextStyle&) override {
        texts.push_back(text);
    }
    // Counts bytes, not characters: "Zo\xC3\xAB" shows three characters but measures 4 * 20 = 80
    // wide. Empty text has no height.
    platform::TextSize measureText(const platform::FontRef&, const std::string& text, double, double) override {
        return {20.0 * static_cast<double>(text.size()), text.empty() ? 0.0 : 40.0};
    }
    void fillRect(double, double, double, double, platform::Color, double) override {}
    void fillRoundRect(double, double, double, double, double, platform::Color, double) override {}
    bool savePng(const std::string&) override { return false; }
    std::vector<std::string> texts;
};

// The two event kinds keep their text in different members of the SDL_Event union, so the type
// decides where it is copied. SDL_strlcpy cuts overlong text to fit and terminates it.
SDL_Event textEvent(Uint32 type, const char* text) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT)
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    else
        SDL_strlcpy(e.edit.text, text, sizeof e.edit.text);
    return e;
}

SDL_Event keyEvent(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}

struct Box : ::testing::Test {
    void draw() { input.draw(renderer, font, 2048, 1536, 0); }
    OverlayTextInput input;
    Measuring renderer;
    platform::FontRef font{"font.ttf", 56};
};

TEST_F(Box, TheButtonsConfirmOrCancelWhereTheyWereDrawn) {
    struct Case {
        bool onOk;
        bool confirmed;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        const int id = input.open("Your name", "");
        input.handleEvent(textEvent(SDL_TEXTINPUT, "Zo\xC3\xAB"));
        // The button rectangles are read only after drawing, as the test clicks where the buttons
        // appeared.
        draw();
        const auto& ok = input.okButton();
        const auto& cancel = input.cancelButton();
        EXPECT_LT(cancel.right, ok.left);
        // A release beside them does nothing.
        EXPECT_FALSE(input.releaseAt(ok.left - 5, ok.top + 5));
        EXPECT_TRUE(input.active());
        const auto& hit = c.onOk ? ok : cancel;
        EXPECT_TRUE(input.releaseAt((hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2));
        const auto results = input.poll();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].requestId, id);
        EXPECT_EQ(results[0].confirmed, c.confirmed);
        // Cancelling reports an empty text, not what had been typed so far.
        EXPECT_EQ(results[0].text, c.confirmed ? "Zo\xC3\xAB" : "");
        EXPECT_FALSE(input.active());
    }
    // With nothing open a release goes through.
    EXPECT_FALSE(input.releaseAt((input.okButton().left + input.okButton().right) / 2, input.okButton().top + 1));
}

TEST_F(Box, TheInputMethodComposesBeforeTheTextIsCommitted) {
    input.open("Name", "Zo\xC3\xAB");
    input.handleEvent(keyEvent(SDLK_BACKSPACE));  // a whole character goes, not a byte of it
    EXPECT_EQ(input.typed(), "Zo");
    // Composition is provisional: it shows up in composing() and leaves typed() alone until a text
    // input event commits something.
    input.handleEvent(textEvent(SDL_TEXTEDITING, "\xE3\x81\x8B"));
    EXPECT_EQ(input.composing(), "\xE3\x81\x8B");
    // While a composition is open, Backspace belongs to the input method; were the box to act on
    // it too, the "o" would be lost.
    input.handleEvent(keyEvent(SDLK_BACKSPACE));  // the input method's own
    EXPECT_EQ(input.typed(), "Zo");
    draw();
    ASSERT_FALSE(renderer.texts.empty());
    // rfind with position 0 tests for a prefix. The composition must be drawn directly after the
    // typed text, and something may follow it.
    EXPECT_NE(std::find_if(renderer.texts.begin(), renderer.texts.end(),
                           [](const std::string& t) { return t.rfind("Zo\xE3\x81\x8B", 0) == 0; }),
              renderer.texts.end());
    // The committed character differs from the composed one, which shows that the commit replaces
    // the composition and does not add to it.
    input.handleEvent(textEvent(SDL_TEXTINPUT, "\xE6\x9B\xB8"));
    EXPECT_EQ(input.typed(), "Zo\xE6\x9B\xB8");
    EXPECT_EQ(input.composing(), "");
    // Return confirms as the OK button does, without any drawing or release needed.
    input.handleEvent(keyEvent(SDLK_RETURN));
    const auto results = input.poll();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].text, "Zo\xE6\x9B\xB8");
}

}  // namespace
