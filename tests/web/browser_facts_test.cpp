// The browser platform's pieces that need no browser: the OS told by a user agent, the typing that follows
// the hidden text field, and 60 game frames a second on a display's animation frames.
#include "platform/web/frame_pacer.h"
#include "platform/web/text_edit.h"
#include "platform/web/user_agent.h"

#include <gtest/gtest.h>

namespace {

using platform::FramePacer;

TEST(UserAgentOs, KindAndVersion) {
    struct Case {
        const char* userAgent;
        int touchPoints;
        const char* kind;
        double version;
    };
    const Case cases[] = {
        {"Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36",
         5, "android", 13},
        {"Mozilla/5.0 (Linux; Android 8.1.0; SM-J710F) AppleWebKit/537.36 Chrome/90.0 Mobile Safari/537.36", 5,
         "android", 8.1},
        {"Mozilla/5.0 (Linux; U; Android; en-us) AppleWebKit/533.1 (like iPhone) Version/4.0 Mobile Safari/533.1", 1,
         "android", 0},
        {"Mozilla/5.0 (iPhone; CPU iPhone OS 16_4 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
         "Version/16.4 Mobile/15E148 Safari/604.1",
         5, "ios", 16.4},
        {"Mozilla/5.0 (iPad; CPU OS 12_0 like Mac OS X) AppleWebKit/605.1.15 Mobile/15E148", 5, "ios", 12},
        // iPadOS asks for desktop pages: only the touch screen tells it from a Mac.
        {"Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.2 "
         "Safari/605.1.15",
         5, "ios", 17.2},
        {"Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.2 "
         "Safari/605.1.15",
         0, "other", 0},
        {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36", 0,
         "other", 0},
        {"", 0, "other", 0},
    };
    for (const Case& c : cases) {
        const auto os = platform::osFromUserAgent(c.userAgent, c.touchPoints);
        EXPECT_EQ(os.kind, c.kind) << c.userAgent;
        EXPECT_DOUBLE_EQ(os.version, c.version) << c.userAgent;
    }
}

TEST(TextEdit, KeepsTheCommonStartAndNeverSplitsACharacter) {
    struct Case {
        std::string from, to;
        std::size_t backspaces;
        std::string typed;
    };
    const Case cases[] = {
        {"", "Anna", 0, "Anna"},
        {"Ann", "Anna", 0, "a"},
        {"Anna", "Ann", 1, ""},
        {"Anna", "", 4, ""},
        {"Helo", "Hello", 1, "lo"},        // a phone's correction
        {"Jos\xC3\xA9", "Jos\xC3\xA8", 1, "\xC3\xA8"},  // é -> è share their first byte
        {"M\xC3\xBC", "Mu", 1, "u"},       // one character, two bytes, one backspace
        {"Fisch\xF0\x9F\x90\x9F", "Fisch", 1, ""},  // an emoji is one character
        {"same", "same", 0, ""},
    };
    for (const Case& c : cases) {
        const auto edit = platform::editBetween(c.from, c.to);
        EXPECT_EQ(edit.backspaces, c.backspaces) << c.from << " -> " << c.to;
        EXPECT_EQ(edit.typed, c.typed) << c.from << " -> " << c.to;
    }
}

// Game frames run over `seconds` of animation frames coming every `intervalMs`.
int framesOver(double intervalMs, double seconds, double jitterMs = 0) {
    FramePacer pacer;
    int frames = 0;
    for (int i = 0; i * intervalMs <= seconds * 1000; ++i) frames += pacer.due(i * intervalMs + (i % 2 ? jitterMs : -jitterMs));
    return frames;
}

TEST(FramePacer, SixtyGameFramesASecondAtAnyDisplayRate) {
    for (double hz : {60.0, 59.94, 75.0, 120.0, 144.0}) {
        const int frames = framesOver(1000 / hz, 10, 1.5);
        EXPECT_NEAR(frames, 600, 2) << hz << " Hz";
    }
    // A slower display runs two frames in some of its refreshes.
    EXPECT_NEAR(framesOver(20, 10), 600, 2);
    EXPECT_NEAR(framesOver(1000.0 / 30, 10), 600, 2);
}

TEST(FramePacer, OneFramePerRefreshAtSixtyHertz) {
    FramePacer pacer;
    for (int i = 0; i < 600; ++i) ASSERT_EQ(pacer.due(i * 1000.0 / 60 + (i % 3) - 1), 1) << "refresh " << i;
}

TEST(FramePacer, AStallIsNotMadeUpFor) {
    FramePacer pacer;
    EXPECT_EQ(pacer.due(0), 1);
    // A hidden page for a minute: the game carries on from there, not with 3600 frames at once.
    EXPECT_EQ(pacer.due(60000), 1);
    EXPECT_EQ(pacer.due(60000 + 1000.0 / 60), 1);
    // A long frame on a busy machine: a few frames to catch up, never more than the limit.
    EXPECT_EQ(pacer.due(60000 + 1000.0 / 60 + 200), FramePacer::maxFrames);
}

}  // namespace
