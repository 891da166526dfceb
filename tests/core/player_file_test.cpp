// The player file user.txt: a new player, the 19-line layout and the save/load round trip.
#include "core/save_test_helpers.h"

#include "core/check_string.h"
#include "core/line_file.h"
#include "core/player_file.h"
#include "flow/new_player.h"
#include "platform/seeded_random.h"
#include "shop/background_collection.h"
#include "core/quest.h"
#include "text/language.h"

#include <gtest/gtest.h>

namespace {

using starreef::testing::TestGame;

struct Labelled {
    std::size_t line;  // index of the value line, from 0
    const char* label;
};
// The value lines of user.txt that carry a check string, with their labels; the open counter's label is
// a setting (nullptr here).
constexpr Labelled playerLabels[] = {
    {1, "realPoints"}, {3, "Points"}, {5, "language"}, {7, nullptr}, {9, "Aquas"},
    {11, "curAqua"},   {13, "playSound"}, {15, "playFX"}, {17, "quest"},
};

void expectCheckLines(const TestGame& t, const std::vector<std::string>& lines) {
    ASSERT_EQ(lines.size(), 19u);
    std::string openLabel = t.game->settings.get("check.open_label");
    for (const auto& [at, label] : playerLabels) {
        SCOPED_TRACE(at);
        EXPECT_EQ(lines[at + 1], starreef::testing::referenceCheck(*t.game, lines[at], label ? label : openLabel));
    }
}

TEST(PlayerFile, GenerateUserWritesANewPlayer) {
    struct Case {
        const char* clock;
        const char* minuteSecond;  // minute then second, no leading zeros
    };
    const Case cases[] = {
        {"2026-06-01T12:05:07", "57"},
        {"2026-06-01T12:40:30", "4030"},
        {"2026-06-01T09:00:00", "00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        TestGame t(c.clock, 7);
        auto& s = t.state();
        s.language = "en";
        starreef::loadLang(*t.game);
        starreef::generateUser(*t.game);

        // The guest number is the first draw from the fixture's seeded source.
        platform::SeededRandom draws(7);
        long long number = draws.whole(10, 99);
        ASSERT_GE(number, 10);
        ASSERT_LE(number, 99);
        EXPECT_EQ(s.Name, s.t_lang.at("guest") + "_" + std::to_string(number) + c.minuteSecond);

        EXPECT_EQ(s.Points, 350);
        EXPECT_EQ(s.realPoints, 350);
        EXPECT_EQ(s.open, 0);
        EXPECT_EQ(s.Aquas, 1);
        EXPECT_EQ(s.curAqua, 0);
        EXPECT_EQ(s.playSound, "on");
        EXPECT_EQ(s.playFX, "on");
        EXPECT_EQ(s.bgCollection, (std::vector<double>{0, 0}));
        EXPECT_TRUE(t.platform->storage.exists(starreef::backgroundFileName));
        EXPECT_TRUE(t.platform->storage.exists(starreef::questFileName));

        auto lines = t.file("user.txt");
        expectCheckLines(t, lines);
        const std::pair<std::size_t, std::string> values[] = {
            {0, s.Name}, {1, "350"}, {3, "350"}, {5, "en"}, {7, "1"}, {9, "1"},
            {11, "0"},   {13, "on"}, {15, "on"}, {17, starreef::numberText(s.questState)}};
        for (const auto& [at, value] : values) EXPECT_EQ(lines[at], value) << "line " << at + 1;
    }
}

TEST(PlayerFile, SaveLoadRoundTripRestoresEveryField) {
    TestGame t;
    auto& s = t.state();
    s.Name = "J\xC3\xBCrgen_Gr\xC3\xB6\xC3\x9F""e";  // German name with umlauts and sharp s
    s.realPoints = 123456;
    s.Points = 789;
    s.language = "de";
    s.open = 4;
    s.Aquas = 3;
    s.curAqua = 2;
    s.playSound = "off";
    s.playFX = "on";
    s.questState = 7;
    starreef::saveUser(*t.game);

    auto lines = t.file("user.txt");
    expectCheckLines(t, lines);
    EXPECT_EQ(lines[0], s.Name);  // UTF-8 bytes unchanged
    EXPECT_EQ(lines[7], "5");     // one more than open

    const auto saved = s;
    s = starreef::GameState{};
    starreef::loadUser(*t.game);
    EXPECT_EQ(s.Name, saved.Name);
    EXPECT_EQ(s.realPoints, saved.realPoints);
    EXPECT_EQ(s.Points, saved.Points);
    EXPECT_EQ(s.language, saved.language);
    EXPECT_EQ(s.open, saved.open + 1);
    EXPECT_EQ(s.Aquas, saved.Aquas);
    EXPECT_EQ(s.curAqua, saved.curAqua);
    EXPECT_EQ(s.playSound, saved.playSound);
    EXPECT_EQ(s.playFX, saved.playFX);
    EXPECT_EQ(s.questState, saved.questState);

    // Every save of the next run writes one more again.
    starreef::saveUser(*t.game);
    EXPECT_EQ(t.file("user.txt")[7], "6");
}

TEST(PlayerFile, LineBreaksInTextsKeepTheShape) {
    const std::string names[] = {"two\nlines", "cr\rname", "crlf\r\nname", "\n", "ends\n"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        TestGame t;
        auto& s = t.state();
        s.Name = name;
        s.language = "en\n";
        s.Points = 42;
        s.Aquas = 2;
        s.curAqua = 1;
        s.playSound = "on";
        s.playFX = "off";
        starreef::saveUser(*t.game);
        auto lines = t.file("user.txt");
        expectCheckLines(t, lines);

        s = starreef::GameState{};
        starreef::loadUser(*t.game);
        // Every line break, a lone carriage return too, is a blank in the saved text.
        std::string blanked = name;
        for (char& c : blanked)
            if (c == '\n' || c == '\r') c = ' ';
        EXPECT_EQ(lines.at(0), blanked);
        EXPECT_EQ(s.Name, blanked);
        EXPECT_EQ(s.Points, 42);
        EXPECT_EQ(s.Aquas, 2);
        EXPECT_EQ(s.curAqua, 1);
        EXPECT_EQ(s.playFX, "off");
    }
}

}  // namespace
