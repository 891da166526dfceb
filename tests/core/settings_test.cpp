// Settings that would make every check string fail are refused, naming the key.
#include "core/settings.h"
#include "platform/file_storage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using starreef::Settings;

TEST(BuildSettings, TheShippedSettingsWillDo) {
    const auto text = platform::readFile(std::string(STARREEF_SOURCE_DIR) + "/data/settings.ini");
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(Settings::parse(*text).problems().empty());
}

// Each case spoils the three sound lines in some way and gives the key that a problem must
// mention. Only the key is matched, so the messages can be reworded freely.
TEST(BuildSettings, UnusableChecksAreNamedByTheirKey) {
    const std::string good = "check.salt = s\ncheck.repeat = 3\ncheck.open_label = o\n";
    struct Case {
        std::string text, key;
    };
    // The length passed with the binary text matters: without it the string would end at its
    // leading zero byte and merely repeat the empty case.
    const Case cases[] = {
        {"", "check.salt"},
        {std::string("\x00\xff\x01\x89PNG", 8), "check.salt"},
        {"check.salt =\ncheck.repeat = 3\ncheck.open_label = o\n", "check.salt"},
        {"check.salt = s\ncheck.repeat = 3\n", "check.open_label"},
        {"check.salt = s\ncheck.repeat = 0\ncheck.open_label = o\n", "check.repeat"},
        {"check.salt = s\ncheck.repeat = 1000000000\ncheck.open_label = o\n", "check.repeat"},
        {"check.salt = s\ncheck.repeat = 2.5\ncheck.open_label = o\n", "check.repeat"},
        {"check.salt = s\ncheck.repeat = three\ncheck.open_label = o\n", "check.repeat"},
    };
    EXPECT_TRUE(Settings::parse(good).problems().empty());
    // A repeat count of 1000 is accepted and 1000000000 is refused, so the upper limit lies
    // between them.
    EXPECT_TRUE(Settings::parse("check.salt = s\ncheck.repeat = 1000\ncheck.open_label = o\n").problems().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto problems = Settings::parse(c.text).problems();
        ASSERT_FALSE(problems.empty());
        bool named = false;
        // One text can bring several problems, so the key may be named in any of them.
        for (const auto& p : problems) named = named || p.find(c.key) != std::string::npos;
        EXPECT_TRUE(named) << problems.front();
    }
}

}  // namespace
