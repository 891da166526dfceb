// The background collection bgs.txt.
#include "core/save_test_helpers.h"

#include "core/line_file.h"
#include "shop/background_collection.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using starreef::loadBgs;
using starreef::saveBgs;
using starreef::testing::TestGame;

// The literal is split after \xBC because a hex escape takes in every hex digit that follows it,
// and the c of the next piece is one.
const std::string resetMessage =
    "Es gab Unregelm\xC3\xA4\xC3\x9Figkeiten in der BackgroundCollection, zur Sicherheit wurden sie "
    "zur\xC3\xBC""ckgesetzt!";

TEST(BackgroundCollection, RoundTripWithALabelPerEntry) {
    TestGame t;
    auto& s = t.state();
    s.bgCollection = {0, 0, 3, 5, 12};
    saveBgs(*t.game);
    auto lines = t.file("bgs.txt");
    // Two lines per entry, the value and then its check string.
    ASSERT_EQ(lines.size(), 10u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[2 * i], starreef::numberText(s.bgCollection[i]));
        // The label holds the index, so the two zeros at the front are checked under different
        // names, bgCollection0 and bgCollection1.
        EXPECT_EQ(lines[2 * i + 1],
                  starreef::testing::referenceCheck(*t.game, lines[2 * i], "bgCollection" + std::to_string(i)));
    }
    s.bgCollection.clear();
    loadBgs(*t.game);
    EXPECT_EQ(s.bgCollection, (std::vector<double>{0, 0, 3, 5, 12}));
    EXPECT_TRUE(t.platform->messageBox.shown.empty());
}

TEST(BackgroundCollection, TamperedEntriesAreResetEachWithAMessage) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void(Lines&)> edit;
        std::vector<double> after;
        std::size_t messages;
    };
    // Saved collection: 0, 0, 3, 5 (lines 4 to 7 hold the last two entries and their check strings).
    const Case cases[] = {
        {"two values raised", [](Lines& l) { l[4] = std::string("4"); l[6] = std::string("9"); }, {0, 0, 0, 0}, 2},
        {"one check string damaged", [](Lines& l) { l[3] = std::string(32, 'f'); }, {0, 0, 3, 5}, 1},
        {"entries swapped with their check strings: each label names its position",
         [](Lines& l) { std::swap(l[4], l[6]); std::swap(l[5], l[7]); }, {0, 0, 0, 0}, 2},
        {"value as text", [](Lines& l) { l[6] = "five"; }, {0, 0, 3, 0}, 1},
        {"an entry added by hand", [](Lines& l) { l.push_back("8"); l.push_back(std::string(32, '0')); },
         {0, 0, 3, 5, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame t;
        auto& s = t.state();
        s.bgCollection = {0, 0, 3, 5};
        saveBgs(*t.game);
        auto lines = t.file("bgs.txt");
        c.edit(lines);
        t.writeFile("bgs.txt", starreef::testing::joinLines(lines));

        loadBgs(*t.game);
        EXPECT_EQ(s.bgCollection, c.after);
        // Compares number and wording at once, against a list of c.messages copies of the text.
        EXPECT_EQ(t.platform->messageBox.shown, std::vector<std::string>(c.messages, resetMessage));

        // The file was rewritten: it now reads clean.
        t.platform->messageBox.shown.clear();
        s.bgCollection.clear();
        loadBgs(*t.game);
        EXPECT_EQ(s.bgCollection, c.after);
        EXPECT_TRUE(t.platform->messageBox.shown.empty());
        // An appended entry that failed stays in the file as a 0, so the last case ends with five
        // entries on ten lines.
        EXPECT_EQ(t.file("bgs.txt").size(), 2 * c.after.size());
    }
}

TEST(BackgroundCollection, MissingFileReadsAsANewPlayersCollection) {
    TestGame t;
    auto& s = t.state();
    // Differs from the expected result, so a load that left the state untouched would be noticed.
    s.bgCollection = {4, 4, 4};
    loadBgs(*t.game);
    EXPECT_EQ(s.bgCollection, (std::vector<double>{0, 0}));
    EXPECT_TRUE(t.platform->messageBox.shown.empty());
    EXPECT_EQ(t.file("bgs.txt").size(), 4u);  // and it is written, so the next start finds it
}

// The file keeps three lines: 0 with its check string and 7 without one. The 7 must not be
// accepted, so the collection reads as two zeros and one message appears.
TEST(BackgroundCollection, ValueWithoutItsCheckLine) {
    TestGame t;
    auto& s = t.state();
    s.bgCollection = {0, 7};
    saveBgs(*t.game);
    auto lines = t.file("bgs.txt");
    lines.pop_back();
    t.writeFile("bgs.txt", starreef::testing::joinLines(lines));
    loadBgs(*t.game);
    EXPECT_EQ(s.bgCollection, (std::vector<double>{0, 0}));
    EXPECT_EQ(t.platform->messageBox.shown.size(), 1u);
}

}  // namespace
