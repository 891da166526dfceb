// Check strings: an MD5 chain over value + label + salt.
#include "core/save_test_helpers.h"

#include "core/check_string.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

using starreef::checkString;
using starreef::hashIt;
using starreef::testing::referenceCheck;
using starreef::testing::referenceMd5;
using starreef::testing::TestGame;

// Checks the game's check strings against a second implementation from the test helpers. That
// reference is first held to known MD5 digests, since a wrong reference would make the later
// comparisons worthless. checkString is then compared with it over explicit salts and repeat
// counts, and hashIt over a game built with its own settings. Between these, one test changes the
// inputs one at a time to show that each of them counts.
TEST(CheckString, ReferenceDigestMatchesPublishedVectors) {
    // Guards the reference itself (RFC 1321 appendix A.5).
    EXPECT_EQ(referenceMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(referenceMd5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(referenceMd5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST(CheckString, MatchesIndependentDigestChain) {
    struct Case {
        std::string value, label, salt;
        int repeat;
    };
    const Case cases[] = {
        {"350", "Points", "qRtAzW", 0},
        {"350", "Points", "qRtAzW", 1},
        {"350", "Points", "qRtAzW", 3},
        {"350", "Points", "AbCdEf", 3},
        {"J\xC3\xBCrgen M\xC3\xBCller", "Name", "qRtAzW", 2},  // digested over its UTF-8 bytes
        {"", "language", "qRtAzW", 3},                          // label and salt alone
        {"-4", "fishRate", "xYzXyZ", 7},
        {"sp_fish_1", "fishName", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value + "|" + c.label + "|" + c.salt + "|" + std::to_string(c.repeat));
        std::string got = checkString(c.value, c.label, c.salt, c.repeat);
        EXPECT_EQ(got, referenceCheck(c.value, c.label, c.salt, c.repeat));
        // An MD5 digest has 16 bytes, so its hex text has 32 characters. The loop below also fixes
        // the letters as lower case, which matters wherever check strings are compared as text.
        ASSERT_EQ(got.size(), 32u);
        for (char ch : got) EXPECT_TRUE(std::isdigit(ch) || (ch >= 'a' && ch <= 'f')) << got;
    }
}

TEST(CheckString, EmptyValueIsLabelAndSaltAlone) {
    EXPECT_EQ(checkString("", "Points", "qRtAzW", 0), referenceMd5("PointsqRtAzW"));
    // Nothing stands between value and label when they are joined: both calls digest the same
    // text, PointsqRtAzW.
    EXPECT_EQ(checkString("", "Points", "qRtAzW", 0), checkString("Points", "", "qRtAzW", 0));
}

TEST(CheckString, RepeatCountAndLabelChangeTheResult) {
    // Each line below differs from this base in exactly one input, so a failure names the input
    // that no longer reaches the digest.
    std::string base = checkString("5", "fishCount", "qRtAzW", 3);
    EXPECT_NE(base, checkString("5", "fishCount", "qRtAzW", 2));
    EXPECT_NE(base, checkString("5", "fishCount", "qRtAzW", 4));
    EXPECT_NE(base, checkString("5", "decoCount", "qRtAzW", 3));   // a value moved to another field's line
    // Only the last letter of the salt differs.
    EXPECT_NE(base, checkString("5", "fishCount", "qRtAzX", 3));
    EXPECT_NE(base, checkString("6", "fishCount", "qRtAzW", 3));
}

TEST(CheckString, HashItUsesTheBuildSettings) {
    TestGame t;
    const auto& settings = t.game->settings;
    // The build's values have the documented shape.
    std::string salt = settings.get("check.salt");
    std::string openLabel = settings.get("check.open_label");
    ASSERT_EQ(salt.size(), 6u);
    for (char c : salt) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c)));
    ASSERT_EQ(openLabel.size(), 12u);
    for (char c : openLabel) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
    // The fallback of -1 lies below the allowed range, so an absent setting fails here instead of
    // passing as a repeat count of 0.
    ASSERT_GE(settings.getInt("check.repeat", -1), 0);

    const starreef::Game& game = *t.game;
    EXPECT_EQ(hashIt(game, std::string("sp_fish_1"), "fishName"), referenceCheck(game, "sp_fish_1", "fishName"));
    EXPECT_EQ(hashIt(game, std::string("5"), "fishCount"), referenceCheck(game, "5", "fishCount"));
}

TEST(CheckString, NumberAndItsDecimalTextAgree) {
    TestGame t;
    const starreef::Game& game = *t.game;
    // 1234567 has seven digits on purpose: default stream formatting keeps six and would digest
    // 1.23457e+06 instead.
    const std::pair<double, std::string> cases[] = {{5, "5"}, {350, "350"}, {-4, "-4"}, {0, "0"}, {1234567, "1234567"}};
    for (const auto& [number, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(hashIt(game, number, "Points"), hashIt(game, text, "Points"));
        // Agreement between the two forms is not enough, as both could be wrong in the same way;
        // this ties them to the reference too.
        EXPECT_EQ(hashIt(game, number, "Points"), referenceCheck(game, text, "Points"));
    }
    // Not "5.0": a whole number carries no fraction.
    EXPECT_NE(hashIt(game, 5.0, "Points"), hashIt(game, std::string("5.0"), "Points"));
}

}  // namespace
