// Without a sound card the window says so in one line, not with a page of the sound library's own errors.
#include "app/game_process.h"
#include "core/save_test_helpers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>

namespace {

TEST(NoSound, OneClearLineAndTheGamePlaysOn) {
    const std::string work = starreef::testing::makeTempDir();
    // ALSA looks for the card that ALSA_CARD names: one that no machine has is a machine without sound.
    starreef::testing::GameProcess game({STARREEF_GAME_EXE,
                                         {"--data-dir", work + "/save"},
                                         work,
                                         {{"SDL_VIDEODRIVER", "offscreen"},
                                          {"SDL_AUDIODRIVER", "alsa"},
                                          {"ALSA_CARD", "NoSuchCardAnywhere"}}});
    ASSERT_TRUE(game.waitForFile(work + "/save/install.key", 60));
    const auto r = game.finish(SIGTERM);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
    int soundLines = 0;
    std::istringstream lines(r.err);
    for (std::string line; std::getline(lines, line);)
        if (line.find("sound") != std::string::npos || line.find("audio") != std::string::npos) ++soundLines;
    EXPECT_EQ(soundLines, 1) << r.err;
    EXPECT_NE(r.err.find("playing without sound"), std::string::npos) << r.err;
    std::filesystem::remove_all(work);
}

}  // namespace
