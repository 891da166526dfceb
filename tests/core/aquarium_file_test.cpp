// The aquarium files aqua<N>.txt: new aquariums, layout, cool-downs after time away, bonuses, counting.
#include "core/save_test_helpers.h"

#include "core/aquarium_file.h"
#include "core/check_string.h"
#include "core/line_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using starreef::GameState;
using starreef::testing::TestGame;

// The next star is set to the full span, so a fish added here has just begun its wait. The count
// is taken from the name list after the push, which keeps it equal to the length of the lists.
void addFish(GameState& s, const std::string& name, double stars = 0, double rate = 5, double span = 60,
             double clicked = 0) {
    s.fishName.push_back(name);
    s.fishStars.push_back(stars);
    s.fishRate.push_back(rate);
    s.fishTimeSpan.push_back(span);
    s.fishClicked.push_back(clicked);
    s.fishNextStar.push_back(span);
    s.fishCount = static_cast<double>(s.fishName.size());
}

// Also adds the effect to the running totals, as saving a waiting fish depends on the time bonus
// in force. Only the exact type "points" raises addPoints; any other text goes to subTime.
void addDeco(GameState& s, const std::string& name, const std::string& type, double effect, double x = 700.5,
             double y = 1180.25) {
    s.decoName.push_back(name);
    s.decoEffectType.push_back(type);
    s.decoEffect.push_back(effect);
    s.decoX.push_back(x);
    s.decoY.push_back(y);
    // With the default y this is 690.25 / 900 = 0.76694..., a fraction that does not end, so the
    // exact comparison after a save and load also tests how precisely numbers are written.
    s.decoScale.push_back((y - 490) / 900);
    s.decoAdded.push_back(effect);
    s.decoCount = static_cast<double>(s.decoName.size());
    (type == "points" ? s.addPoints : s.subTime) += effect;
}

// Replaces everything but the number of aquariums and the current one with default values. A test
// calls it between save and load, so that whatever it then finds must have come from the file. The
// object itself stays the same, so references to it remain valid.
void freshStateKeepingAquarium(GameState& s) {
    GameState fresh;
    fresh.Aquas = s.Aquas;
    fresh.curAqua = s.curAqua;
    s = fresh;
}

// Every list of both groups holds exactly its count of entries.
void expectParallel(const GameState& s) {
    // The name list gives the reference length. The loading code and the tests use one index
    // across all lists of a group, so a single shorter list would pair values of different fish.
    std::size_t fish = s.fishName.size();
    EXPECT_EQ(s.fishCount, static_cast<double>(fish));
    EXPECT_EQ(s.fishStars.size(), fish);
    EXPECT_EQ(s.fishRate.size(), fish);
    EXPECT_EQ(s.fishTimeSpan.size(), fish);
    EXPECT_EQ(s.fishClicked.size(), fish);
    EXPECT_EQ(s.fishNextStar.size(), fish);
    std::size_t decos = s.decoName.size();
    EXPECT_EQ(s.decoCount, static_cast<double>(decos));
    EXPECT_EQ(s.decoEffectType.size(), decos);
    EXPECT_EQ(s.decoEffect.size(), decos);
    EXPECT_EQ(s.decoX.size(), decos);
    EXPECT_EQ(s.decoY.size(), decos);
    EXPECT_EQ(s.decoScale.size(), decos);
}

// Saves an aquarium `number` with these fish (names) and the given counts.
void writeAquarium(TestGame& t, int number, const std::vector<std::string>& fish,
                   const std::vector<std::string>& decos = {}) {
    auto& s = t.state();
    // Only the current aquarium number is put back at the end. The lists in memory stay those of
    // the aquarium just written, so a test that needs another one must load it, and anything
    // unsaved in the state is lost by calling this.
    double keep = s.curAqua;
    freshStateKeepingAquarium(s);
    s.curAqua = number;
    for (const auto& f : fish) addFish(s, f);
    for (const auto& d : decos) addDeco(s, d, "points", 1);
    starreef::saveAqua(*t.game);
    s.curAqua = keep;
}

TEST(AquariumFile, GenerateFirstAndFurtherAquarium) {
    TestGame t;
    auto& s = t.state();
    s.Aquas = 2;
    s.curAqua = 0;
    // Leftover bonuses from before: the zeros expected below show that making an aquarium resets
    // them.
    s.addPoints = 3;
    s.subTime = 4;
    starreef::generateAqua(*t.game);
    EXPECT_EQ(s.background, 0);
    EXPECT_EQ(s.fishName, (std::vector<std::string>{"sp_fish_1"}));
    EXPECT_EQ(s.fishStars, (std::vector<double>{1}));
    EXPECT_EQ(s.fishRate, (std::vector<double>{5}));
    EXPECT_EQ(s.fishTimeSpan, (std::vector<double>{60}));
    EXPECT_EQ(s.fishClicked, (std::vector<double>{0}));
    EXPECT_EQ(s.fishNextStar, (std::vector<double>{60}));
    EXPECT_EQ(s.addPoints, 0);
    EXPECT_EQ(s.subTime, 0);
    expectParallel(s);
    // The header is three values and a fish is eleven, each followed by its check string: 3 * 2 =
    // 6 lines and 11 * 2 = 22 lines.
    EXPECT_EQ(t.file("aqua0.txt").size(), 6u + 22u);

    // The second aquarium, made after the first held decorations: nothing of the first remains.
    addDeco(s, "sp_deco_1", "points", 2);
    // These additions exist only in memory, after aqua0.txt was written. Reading aquarium 0 back
    // at the end must give sp_fish_1 alone, so making the second aquarium may not write them into
    // the first one's file.
    addFish(s, "sp_fish_2");
    s.curAqua = 1;
    starreef::generateAqua(*t.game);
    EXPECT_EQ(s.background, 1);
    EXPECT_EQ(s.fishCount, 0);
    EXPECT_EQ(s.decoCount, 0);
    EXPECT_EQ(s.addPoints, 0);
    EXPECT_EQ(s.subTime, 0);
    expectParallel(s);
    // An aquarium without fish or decorations is the header alone.
    EXPECT_EQ(t.file("aqua1.txt").size(), 6u);

    // Both read back as made.
    starreef::loadAqua(*t.game);
    EXPECT_EQ(s.background, 1);
    EXPECT_EQ(s.fishCount, 0);
    s.curAqua = 0;
    starreef::loadAqua(*t.game);
    EXPECT_EQ(s.background, 0);
    EXPECT_EQ(s.fishName, (std::vector<std::string>{"sp_fish_1"}));
    EXPECT_EQ(s.fishStars, (std::vector<double>{1}));
    EXPECT_EQ(s.fishNextStar, (std::vector<double>{0}));  // ready: the next wait is 0 right after loading
}

// Builds the expected file by hand as pairs of value and field name, compares it line by line with
// what was saved, then loads the file into a fresh state and compares that with a copy of the old
// one.
TEST(AquariumFile, LayoutAndCheckStrings) {
    // No blocks at all, each kind alone, a mix, and ten of each, where names and values reach two
    // digits.
    const std::pair<int, int> shapes[] = {{0, 0}, {1, 0}, {0, 1}, {3, 4}, {10, 10}};
    for (const auto& [decos, fish] : shapes) {
        SCOPED_TRACE(std::to_string(decos) + " decorations, " + std::to_string(fish) + " fish");
        // Month, day, hour, minute and second all have one digit, so the expected "3", "9", "8",
        // "7" and "6" show that no leading zeros are written.
        TestGame t("2026-03-09T08:07:06");
        auto& s = t.state();
        s.Aquas = 1;
        s.background = 4;
        // Even indexes give star bonuses and odd ones time bonuses, so both types occur from two
        // decorations on.
        for (int i = 0; i < decos; ++i) addDeco(s, "sp_deco_" + std::to_string(i + 1), i % 2 ? "time" : "points", i);
        // The values differ from field to field so that swapped lines show up: the fish with i = 3
        // has 1 star, rate 8, span 240 and 3 clicks.
        for (int i = 0; i < fish; ++i) addFish(s, "sp_fish_" + std::to_string(i + 1), i % 2, 5 + i, 60 * (i + 1), i);
        starreef::saveAqua(*t.game);
        auto lines = t.file("aqua0.txt");
        ASSERT_EQ(lines.size(), 6u + 12u * decos + 22u * fish);  // 3 decorations and 4 fish: 130

        // The header puts the fish count before the decoration count, though the decoration blocks
        // come before the fish blocks. The second member of a pair is not written to the file; it
        // is the field name that goes into the check string.
        std::vector<std::pair<std::string, std::string>> expected = {
            {"4", "Background"}, {std::to_string(fish), "fishCount"}, {std::to_string(decos), "decoCount"}};
        for (int i = 0; i < decos; ++i) {
            expected.insert(expected.end(), {{s.decoName[i], "decoName"},
                                             {s.decoEffectType[i], "decoEffectType"},
                                             {std::to_string(i), "decoEffect"},
                                             {starreef::numberText(s.decoX[i]), "decoX"},
                                             {starreef::numberText(s.decoY[i]), "decoY"},
                                             {starreef::numberText(s.decoScale[i]), "decoScale"}});
        }
        // The six time lines hold the moment the wait began. These fish have their full span left,
        // so that is the clock's current time. A time bonus does not move it into the future: with
        // 3 decorations subTime is 1, and the second is still "6".
        for (int i = 0; i < fish; ++i) {
            expected.insert(expected.end(), {{s.fishName[i], "fishName"},
                                             {std::to_string(i % 2), "fishStars"},
                                             {std::to_string(5 + i), "fishRate"},
                                             {std::to_string(60 * (i + 1)), "fishTimeSpan"},
                                             {std::to_string(i), "fishClicked"},
                                             {"2026", "year"},
                                             {"3", "month"},
                                             {"9", "day"},
                                             {"8", "hour"},
                                             {"7", "minute"},
                                             {"6", "second"}});
        }
        // Must hold before the loop, which indexes lines by twice the position in the expected
        // list.
        ASSERT_EQ(expected.size() * 2, lines.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(2 * i + 1));
            EXPECT_EQ(lines[2 * i], expected[i].first);
            // The check string is worked out by the test helper from the text in the file and the
            // field name, so the same text under another field name would be a mismatch.
            EXPECT_EQ(lines[2 * i + 1], starreef::testing::referenceCheck(*t.game, lines[2 * i], expected[i].second));
        }

        // Read back: every saved value returns.
        const GameState saved = s;
        freshStateKeepingAquarium(s);
        const starreef::AquariumCheck check = starreef::loadAqua(*t.game);
        expectParallel(s);
        EXPECT_EQ(s.background, 4);
        EXPECT_EQ(s.decoName, saved.decoName);
        EXPECT_EQ(s.decoEffectType, saved.decoEffectType);
        EXPECT_EQ(s.decoEffect, saved.decoEffect);
        EXPECT_EQ(s.decoX, saved.decoX);
        EXPECT_EQ(s.decoY, saved.decoY);
        EXPECT_EQ(s.decoScale, saved.decoScale);
        EXPECT_EQ(s.fishName, saved.fishName);
        EXPECT_EQ(s.fishStars, saved.fishStars);
        EXPECT_EQ(s.fishRate, saved.fishRate);
        EXPECT_EQ(s.fishTimeSpan, saved.fishTimeSpan);
        EXPECT_EQ(s.fishClicked, saved.fishClicked);
        EXPECT_FALSE(check.decorationFailed);
        EXPECT_FALSE(check.fishFailed);
    }
}

// Saves one fish with a full wait, moves the clock, loads, and compares the star and the remaining
// wait. The fish's span is 60 in each case; only its star, the bonus and the time away vary.
TEST(AquariumFile, CoolDownAfterTimeAway) {
    struct Case {
        const char* what;
        double stars;    // saved state of a fish with a 60-second cool-down
        double subTime;  // time bonus of a decoration in the same aquarium
        double away;     // seconds between save and load
        double readyAfter;
        double nextStar;
    };
    // A waiting fish has span - subTime - away left: 60 - 20 - 45 = -5. The star at loading is
    // decided by the time away against the full span, with the fraction dropped, so 61 s gives a
    // star while 60.5 s leaves none and a wait of -0.5. A ready fish keeps its star with wait 0. A
    // clock put back counts as no time away: 60, or 40 with the bonus.
    const Case cases[] = {
        {"30 s away", 0, 0, 30, 0, 30},
        {"61 s away", 0, 0, 61, 1, 0},
        {"60.5 s away: 60 is not greater than 60", 0, 0, 60.5, 0, -0.5},
        {"45 s away with 20 s bonus", 0, 20, 45, 0, -5},
        {"exactly the cool-down", 0, 0, 60, 0, 0},
        {"no time away", 0, 0, 0, 0, 60},
        {"ready fish, a moment", 1, 0, 0.25, 1, 0},
        {"ready fish, a year", 1, 20, 365 * 86400.0, 1, 0},
        {"clock put back an hour", 0, 0, -3600, 0, 60},
        {"clock put back, with bonus", 0, 20, -3600, 0, 40},
        {"clock put back, ready fish", 1, 0, -3600, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame t;
        auto& s = t.state();
        s.Aquas = 1;
        if (c.subTime > 0) addDeco(s, "sp_deco_2", "time", c.subTime);
        addFish(s, "sp_fish_3", c.stars, 18, 60);
        starreef::saveAqua(*t.game);
        // Moves the test clock without real waiting; a negative value puts it back.
        t.platform->clock.advance(c.away);
        freshStateKeepingAquarium(s);
        starreef::loadAqua(*t.game);
        // Stops this test if no fish was read, as index 0 below would then be out of range.
        ASSERT_EQ(s.fishCount, 1);
        EXPECT_EQ(s.subTime, c.subTime);
        EXPECT_EQ(s.fishStars[0], c.readyAfter);
        EXPECT_NEAR(s.fishNextStar[0], c.nextStar, 1e-9);
        // Never longer than the cool-down itself, whatever the clock did.
        EXPECT_LE(s.fishNextStar[0], s.fishTimeSpan[0]);
    }
}

TEST(AquariumFile, DecorationBonuses) {
    TestGame t;
    auto& s = t.state();
    s.Aquas = 2;
    addDeco(s, "sp_deco_1", "points", 2);
    addDeco(s, "sp_deco_2", "time", 10);
    addDeco(s, "sp_deco_4", "points", 3);
    addDeco(s, "sp_deco_5", "Points", 7);  // only the exact text "points" is a star bonus
    addFish(s, "sp_fish_1");
    // Must come before writeAquarium, which clears the state these decorations were added to.
    starreef::saveAqua(*t.game);
    writeAquarium(t, 1, {"sp_fish_2", "sp_fish_3"});

    freshStateKeepingAquarium(s);
    starreef::loadAqua(*t.game);
    // The state was cleared, so both sums come from loading: 2 + 3 = 5 points, and 10 + 7 = 17
    // seconds, because "Points" with a capital counts as a time bonus.
    EXPECT_EQ(s.addPoints, 5);
    EXPECT_EQ(s.subTime, 17);

    // Switching to an aquarium without decorations: both 0, and only its two fish remain in the lists.
    s.curAqua = 1;
    starreef::loadAqua(*t.game);
    EXPECT_EQ(s.addPoints, 0);
    EXPECT_EQ(s.subTime, 0);
    EXPECT_EQ(s.fishName, (std::vector<std::string>{"sp_fish_2", "sp_fish_3"}));
    expectParallel(s);
}

// Changes one line of a saved file, loads it, and looks at both bonuses and the failure mark. A
// type that does not match its check string gives no bonus of either kind, while a changed effect
// value is still added and only marked.
TEST(AquariumFile, EffectTypeCheckStringDecidesTheBonus) {
    // Line of the first decoration block to alter (0-based within the file), and what to write.
    struct Case {
        const char* what;
        std::size_t line;
        std::string text;
        double addPoints, subTime;
        bool decorationFailed;
    };
    // Two decorations: points 2 (lines 6..17), time 10 (lines 18..29).
    const Case cases[] = {
        {"untouched", 0, "", 2, 10, false},
        {"effect type check string damaged", 9, "00000000000000000000000000000000", 0, 10, true},
        {"effect type rewritten to time without its check", 8, "time", 0, 10, true},
        {"second one rewritten to points without its check", 20, "points", 2, 0, true},
        {"effect value raised without its check: still counted", 10, "50", 50, 10, true},
        {"position check damaged: passed over", 13, "x", 2, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame t;
        auto& s = t.state();
        s.Aquas = 1;
        addDeco(s, "sp_deco_1", "points", 2);
        addDeco(s, "sp_deco_2", "time", 10);
        starreef::saveAqua(*t.game);
        auto lines = t.file("aqua0.txt");
        ASSERT_EQ(lines.size(), 30u);
        // An empty text stands for "change nothing", so the untouched case goes through the same
        // steps.
        if (!c.text.empty()) lines[c.line] = c.text;
        t.writeFile("aqua0.txt", starreef::testing::joinLines(lines));
        freshStateKeepingAquarium(s);
        const starreef::AquariumCheck check = starreef::loadAqua(*t.game);
        EXPECT_EQ(s.addPoints, c.addPoints);
        EXPECT_EQ(s.subTime, c.subTime);
        // A failed check costs the bonus, but the decoration itself stays in the lists.
        EXPECT_EQ(s.decoCount, 2);
        EXPECT_EQ(check.decorationFailed, c.decorationFailed);
        EXPECT_FALSE(check.fishFailed);
    }
}

TEST(AquariumFile, FishCheckFailuresAreNotedButValuesUsed) {
    TestGame t;
    auto& s = t.state();
    s.Aquas = 1;
    addFish(s, "sp_fish_4", 0, 35, 300, 2);
    starreef::saveAqua(*t.game);
    auto lines = t.file("aqua0.txt");
    // Without decorations the fish block starts right after the 6 header lines; name and stars
    // take four lines, so the rate is at offset 4.
    lines[6 + 4] = "999";  // fishRate, check string left as it was
    t.writeFile("aqua0.txt", starreef::testing::joinLines(lines));
    freshStateKeepingAquarium(s);
    const starreef::AquariumCheck check = starreef::loadAqua(*t.game);
    EXPECT_EQ(s.fishRate, (std::vector<double>{999}));
    EXPECT_TRUE(check.fishFailed);
    EXPECT_FALSE(check.decorationFailed);
}

// Saves real blocks, then overwrites the two counts in the header and cuts lines off the end. The
// check strings of the counts stay as they were, so the counts are used although they no longer
// match.
TEST(AquariumFile, CountsBeyondTheBlocksPresent) {
    // A header that claims more than the file holds: only whole blocks are read, lists stay parallel.
    struct Case {
        const char* what;
        int realDecos, realFish;
        std::string fishCount, decoCount;
        std::size_t dropLines;  // lines cut off the end
        std::size_t decosRead, fishRead;
    };
    // Two fish make 6 + 44 = 50 lines; cutting 7 leaves 37 after the header, one whole block of 22
    // and a remainder that is dropped. A count of 1.9 reads as 1; negative counts and text read as
    // 0. In the last case 28 lines follow the header: two decorations take 24, and the 4 left are
    // too few for a fish.
    const Case cases[] = {
        {"fish count 5, two fish blocks", 0, 2, "5", "0", 0, 0, 2},
        {"fish count 3, second block cut short", 0, 2, "3", "0", 7, 0, 1},
        {"deco count 4, one block, no fish", 1, 0, "0", "4", 0, 1, 0},
        {"deco count 2, block cut short", 1, 0, "0", "2", 1, 0, 0},
        {"fish count 1e300", 0, 1, "1e300", "0", 0, 0, 1},
        {"negative counts", 1, 1, "-3", "-1", 0, 0, 0},
        {"fractional fish count", 0, 2, "1.9", "0", 0, 0, 1},
        {"counts that are text", 1, 1, "many", "some", 0, 0, 0},
        // The decoration count decides where the fish begin: the fish's lines read as a second decoration.
        {"deco count 2, one decoration and one fish", 1, 1, "1", "2", 0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame t;
        auto& s = t.state();
        s.Aquas = 1;
        for (int i = 0; i < c.realDecos; ++i) addDeco(s, "sp_deco_1", "time", 1);
        for (int i = 0; i < c.realFish; ++i) addFish(s, "sp_fish_" + std::to_string(i + 1));
        starreef::saveAqua(*t.game);
        auto lines = t.file("aqua0.txt");
        lines[2] = c.fishCount;
        lines[4] = c.decoCount;
        lines.resize(lines.size() - c.dropLines);
        t.writeFile("aqua0.txt", starreef::testing::joinLines(lines));
        freshStateKeepingAquarium(s);
        starreef::loadAqua(*t.game);
        expectParallel(s);
        EXPECT_EQ(s.decoName.size(), c.decosRead);
        EXPECT_EQ(s.fishName.size(), c.fishRead);
        // The names show that reading began at the right line, which the number of blocks alone
        // would not.
        for (std::size_t i = 0; i < c.fishRead; ++i) EXPECT_EQ(s.fishName[i], "sp_fish_" + std::to_string(i + 1));
    }
}

TEST(AquariumFile, GetFishAllCountsOwnedAquariumsOnly) {
    TestGame t;
    auto& s = t.state();
    // Decorations stand beside the fish: they are not fish, whatever their count.
    writeAquarium(t, 0, {"sp_fish_1"}, {"sp_deco_1", "sp_deco_2"});
    // The sums run over aquariums 0 to Aquas - 1: 1, then 1 + 3 = 4, then 4 + 5 = 9. The missing
    // aqua3.txt adds nothing and does not end the count, so five aquariums give 9 + 2 = 11.
    writeAquarium(t, 1, {"sp_fish_1", "sp_fish_2", "sp_fish_3"}, {"sp_deco_3"});
    writeAquarium(t, 2, {"sp_fish_1", "sp_fish_2", "sp_fish_3", "sp_fish_4", "sp_fish_5"});  // an earlier player's
    writeAquarium(t, 4, {"sp_fish_1", "sp_fish_2"}, {"sp_deco_1", "sp_deco_1", "sp_deco_1"});

    const std::pair<double, double> cases[] = {{1, 1}, {2, 4}, {3, 9}, {4, 9}, {5, 11}};
    for (const auto& [aquas, fish] : cases) {
        s.Aquas = aquas;
        EXPECT_EQ(starreef::getFishAll(*t.game), fish) << aquas << " aquariums";  // aqua3.txt is missing
    }
    // The count is read from the header without comparing check strings, held to the blocks present.
    auto lines = t.file("aqua1.txt");
    lines[2] = "2";
    t.writeFile("aqua1.txt", starreef::testing::joinLines(lines));
    s.Aquas = 2;
    // The header now says 2 for three real blocks: 1 + 2 = 3.
    EXPECT_EQ(starreef::getFishAll(*t.game), 3);
    lines[2] = "7";
    t.writeFile("aqua1.txt", starreef::testing::joinLines(lines));
    // A header of 7 is held to the three blocks in the file: 1 + 3 = 4.
    EXPECT_EQ(starreef::getFishAll(*t.game), 4);
}

TEST(AquariumFile, GetLimitCountsOverAquariumsAndRestoresTheCurrentOne) {
    TestGame t;
    auto& s = t.state();
    s.Aquas = 3;
    writeAquarium(t, 0, {"sp_fish_2", "sp_fish_1", "sp_fish_2"}, {"sp_deco_1"});
    writeAquarium(t, 1, {"sp_fish_5"}, {"sp_deco_1", "sp_deco_1", "sp_deco_9"});
    writeAquarium(t, 2, {"sp_fish_2"});

    using Count = double (starreef::OwnedItems::*)(const std::string&) const;
    constexpr Count fish = &starreef::OwnedItems::fish, deco = &starreef::OwnedItems::decorations;
    struct Case {
        Count count;
        const char* picture;
        double copies;
    };
    // sp_fish_2 is twice in aquarium 0 and once in 2, which makes 3; sp_deco_1 is once in 0 and
    // twice in 1. A fish name asked for as a decoration gives 0, so the two kinds are counted
    // apart.
    const Case cases[] = {
        {fish, "sp_fish_2", 3}, {fish, "sp_fish_5", 1}, {fish, "sp_fish_9", 0},
        {deco, "sp_deco_1", 3}, {deco, "sp_deco_9", 1}, {deco, "sp_fish_2", 0},
    };
    std::vector<std::string> files;
    for (int n = 0; n < 3; ++n) files.push_back(starreef::testing::readBytes(t.storageDir + "/aqua" + std::to_string(n) + ".txt"));
    t.platform->clock.advance(100);  // a save during counting would now write another time
    for (double current : {0.0, 1.0, 2.0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.picture) + " on aquarium " + std::to_string(int(current)));
            s.curAqua = current;
            starreef::loadAqua(*t.game);
            // Counting looks at every aquarium, so the state loaded for the current one is copied
            // first and compared afterwards, with each aquarium in turn as the current one.
            const GameState before = s;
            EXPECT_EQ((starreef::OwnedItems(*t.game).*c.count)(c.picture), c.copies);
            EXPECT_EQ(s.curAqua, current);
            EXPECT_EQ(s.fishName, before.fishName);
            EXPECT_EQ(s.decoName, before.decoName);
            EXPECT_EQ(s.addPoints, before.addPoints);
            expectParallel(s);
        }
    }
    // Nothing is saved by counting.
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(starreef::testing::readBytes(t.storageDir + "/aqua" + std::to_string(n) + ".txt"), files[n]);
}

// Loads both aquariums in turn and counts the names found in the lists, then asks OwnedItems for
// the same names. The expected number is never written down: the two ways of reading must agree,
// so a change to how loading handles damaged files has to be made in the counting too.
TEST(AquariumFile, OwnedItemsCountTheNamesThatLoadingReadsFromDamagedFiles) {
    // The count reads every file once without loading it; whatever a file holds, it counts what loading
    // that aquarium would show.
    struct Case {
        const char* what;
        std::vector<std::pair<std::size_t, std::string>> edits;  // line -> new text
        std::size_t keepLines;                                    // 0: all
    };
    const Case cases[] = {
        {"sound", {}, 0},
        {"name check strings changed", {{7, "x"}, {6 + 12 + 1, "0"}, {6 + 24 + 1, "y"}}, 0},
        {"a name edited", {{6 + 24, "sp_fish_7"}}, 0},
        {"fish count above the blocks", {{2, "9"}}, 0},
        {"deco count reaching into the fish", {{4, "3"}}, 0},
        {"counts that are text", {{2, "many"}, {4, "some"}}, 0},
        {"cut inside the second fish", {}, 6 + 24 + 22 + 5},
        {"only half a header", {}, 3},
        {"empty", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame t;
        auto& s = t.state();
        s.Aquas = 2;
        writeAquarium(t, 0, {"sp_fish_2", "sp_fish_1", "sp_fish_2"}, {"sp_deco_1", "sp_deco_2"});
        writeAquarium(t, 1, {"sp_fish_2"}, {"sp_deco_1"});
        auto lines = t.file("aqua0.txt");
        for (const auto& [line, text] : c.edits) lines[line] = text;
        // Zero means no cut, so the shortest file tried here keeps one line.
        if (c.keepLines) lines.resize(c.keepLines);
        t.writeFile("aqua0.txt", starreef::testing::joinLines(lines));
        for (const char* picture : {"sp_fish_2", "sp_fish_7", "sp_deco_1", "sp_deco_2"}) {
            const std::string kind = std::string(picture).starts_with("sp_fish") ? "fish" : "deco";
            double loaded = 0;
            for (double a : {0.0, 1.0}) {
                s.curAqua = a;
                starreef::loadAqua(*t.game);
                const auto& names = kind == "fish" ? s.fishName : s.decoName;
                loaded += static_cast<double>(std::count(names.begin(), names.end(), picture));
            }
            // Aquarium 1 is the one in memory now, so the names of the damaged aquarium 0 can only
            // come from its file.
            s.curAqua = 1;
            const starreef::OwnedItems owned(*t.game);
            EXPECT_EQ(kind == "fish" ? owned.fish(picture) : owned.decorations(picture), loaded) << picture;
        }
    }
}

}  // namespace

namespace {

// A waiting fish comes back with the wait it had left, whatever reloads the aquarium and whenever: the file
// keeps the moment its wait began, not the moment of the save.
TEST(AquariumFile, AWaitingFishKeepsItsWaitAcrossSaveAndLoad) {
    struct Case {
        double span, shortening, left, away, leftAfter;
    };
    // Saving puts the wait's start span - shortening - left seconds back. With 600, 50 and 298
    // that is 252, and loading gives 600 - 50 - 252 = 298; leaving the 50 out when saving would
    // give 248. With 298 left and 100 s away, 302 + 100 = 402 s have passed and 198 remain. With
    // 10 left and 30 away, 620 s exceed the span and the star is ready.
    const Case cases[] = {
        {600, 0, 298, 0, 298},    // reloaded at once (closing the shop, a swipe, a one-frame pause)
        {600, 0, 298, 100, 198},  // time away counts from the wait's start
        {600, 50, 298, 0, 298},   // decorations' shortening is counted once
        {600, 0, 10, 30, 0},      // ready while away
        {600, 0, 600, 0, 600},    // a wait that has just begun
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " s left, " + std::to_string(c.away) + " s away");
        TestGame t;
        auto& s = t.state();
        s.Aquas = 1;
        addFish(s, "sp_fish_20", 0, 5, c.span);
        addDeco(s, "sp_deco_1", "time", c.shortening);
        // Replaces the full wait set by addFish with one partly over. The shortening must already
        // be in subTime at this point, because the save that follows uses both.
        s.fishNextStar[0] = c.left;
        starreef::saveAqua(*t.game);
        t.platform->clock.advance(c.away);
        freshStateKeepingAquarium(s);
        starreef::loadAqua(*t.game);
        ASSERT_EQ(s.fishNextStar.size(), 1u);
        EXPECT_EQ(s.fishStars[0], c.leftAfter == 0 ? 1 : 0);
        EXPECT_EQ(s.fishNextStar[0], c.leftAfter);
        // Saved again without change, it reads back the same.
        starreef::saveAqua(*t.game);
        starreef::loadAqua(*t.game);
        EXPECT_EQ(s.fishNextStar[0], c.leftAfter);
    }
}

}  // namespace
