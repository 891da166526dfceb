// The game's rules file: the shipped one, and the ones that must keep the game from starting.
#include "core/rules.h"

#include "support/test_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using starreef::Rules;

// Both functions take the folder that holds rules.ini, not the path of the file. The figures are
// pinned here, so a deliberate change to the shipped rules has to be made in this test too. The
// last check reads a limit back through a new TestGame, which shows that the rules reach the game
// and not just the loader.
TEST(Rules, TheShippedFileGivesTheGamesRules) {
    EXPECT_TRUE(starreef::rulesProblems(STARREEF_SOURCE_DIR "/data").empty());
    const Rules r = starreef::loadRules(STARREEF_SOURCE_DIR "/data");
    EXPECT_EQ(r.startStars, 350);
    EXPECT_EQ(r.fishPerAquarium, 10);
    EXPECT_EQ(r.decorationsPerAquarium, 10);
    EXPECT_EQ(r.mostAquariums, 13);
    EXPECT_EQ(r.premiumBound, 100);
    EXPECT_EQ(r.premium.size(), 12u);
    EXPECT_EQ(r.premium.at("sp_fish_11"), "fish");
    EXPECT_EQ(r.premium.at("sp_deco_25"), "deco");
    EXPECT_EQ(r.premium.at("sp_aquaPrem"), "aqua");
    // The game is made with them.
    starreef::testing::TestGame t;
    EXPECT_EQ(t.game->rules.mostAquariums, 13);
}

// Each case makes one edit to a sound text, writes it as rules.ini and reads it back through both
// functions. A sound file brings no problems; a broken one brings exactly one line, starting with
// the key at fault after the file name.
TEST(Rules, AMissingOrBrokenRuleIsAProblemAndTheRulesReadAsNothing) {
    const std::string sound = "stars.start = 350\naquarium.fish = 10\naquarium.decorations = 10\naquarium.most = 13\n"
                              "premium.bound = 100\npremium.fish = a b\npremium.deco = c\npremium.aqua = d\n";
    struct Case {
        std::string from, to;  // the edit of the sound text
        const char* problem;   // the start of the one line it brings ("": none)
    };
    // Zero is a valid number of starting stars but not a valid most for aquariums, so the lower
    // bound differs by key. 1e400 is too large for a double.
    const Case cases[] = {
        {"", "", ""},
        {"stars.start = 350", "stars.start = 0", ""},
        {"stars.start = 350", "stars.start = -5", "stars.start must be"},
        {"aquarium.fish = 10", "aquarium.fish = ten", "aquarium.fish must be"},
        {"aquarium.most = 13", "aquarium.most = 0", "aquarium.most must be"},
        {"aquarium.most = 13", "aquarium.most = 2.5", "aquarium.most must be"},
        {"premium.bound = 100", "premium.bound = 1e400", "premium.bound must be"},
        {"aquarium.decorations = 10\n", "", "aquarium.decorations must be"},
        {"premium.aqua = d\n", "", "premium.aqua is missing"},
    };
    const std::filesystem::path dir = starreef::testing::makeTempDir();
    for (const auto& c : cases) {
        std::string text = sound;
        // The text in `from` must occur in `sound`: otherwise find gives npos and replace throws
        // std::out_of_range.
        if (!c.from.empty()) text.replace(text.find(c.from), c.from.size(), c.to);
        SCOPED_TRACE(text);
        // The unnamed stream is closed at the end of this statement, so the whole text is in the
        // file before it is read.
        std::ofstream(dir / "rules.ini", std::ios::trunc) << text;
        const auto problems = starreef::rulesProblems(dir.string());
        if (*c.problem == 0) {
            EXPECT_TRUE(problems.empty());
            // Four names: a and b as fish, c as deco, d as aqua.
            EXPECT_EQ(starreef::loadRules(dir.string()).premium.size(), 4u);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(std::string("rules.ini: ") + c.problem), std::string::npos) << problems[0];
        // One bad value empties the premium list too, even where its own lines are sound, as with
        // stars.start = -5.
        EXPECT_TRUE(starreef::loadRules(dir.string()).premium.empty());
    }
    std::filesystem::remove(dir / "rules.ini");
    const auto missing = starreef::rulesProblems(dir.string());
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("rules.ini is missing or cannot be read"), std::string::npos);
}

}  // namespace
