// Without a sound card the window says so in one line, not with a page of the sound library's own errors.
#include "app/game_process.h"
#include "core/save_test_helpers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>

namespace {

TEST(NoSound, OneClearLineAndTheGamePlaysOn) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> env;
        const char* says;
    };
    // ALSA looks for the card that ALSA_CARD names: one that no machine has is a machine without sound.
    const Case cases[] = {
        {"no sound card", {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CARD", "NoSuchCardAnywhere"}}, "playing without sound"},
        {"no sound system", {{"SDL_AUDIODRIVER", "no-such-driver"}}, "no audio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string work = starreef::testing::makeTempDir();
        auto env = c.env;
        env.emplace_back("SDL_VIDEODRIVER", "offscreen");
        starreef::testing::GameProcess game({STARREEF_GAME_EXE, {"--data-dir", work + "/save"}, work, env});
        ASSERT_TRUE(game.waitForFile(work + "/save/install.key", 60));
        const auto r = game.finish(SIGTERM);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
        int soundLines = 0;
        std::istringstream lines(r.err);
        for (std::string line; std::getline(lines, line);)
            if (line.find("sound") != std::string::npos || line.find("audio") != std::string::npos) ++soundLines;
        EXPECT_EQ(soundLines, 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        std::filesystem::remove_all(work);
    }
}

}  // namespace
