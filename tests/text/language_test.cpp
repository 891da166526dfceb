// Language files and the string lookup.
#include "core/save_test_helpers.h"

#include "platform/file_storage.h"
#include "text/language.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using starreef::getString;
using starreef::loadLang;
using starreef::testing::TempAssets;
using starreef::testing::TestGame;

// Every key the game looks up.
const char* const gameKeys[] = {
    "play", "agb", "data", "imprint", "lk_agb", "lk_privacy", "lk_imprint",                       // title, info
    "welcome",                                                                                     // resume
    "guest",                                                                                       // player
    "site", "buy", "shopDescDecoStars", "shopDescDecoTime", "shopDescAqua", "shopDescFish",        // shop
    "noMoreSpace", "needMoreSpace",                                                                // purchases
    "sell", "changeName",                                                                          // dialogs
    "settings", "info", "howToSell",                                                               // side menu
    "sellFish", "wantSellFish", "sellDeco", "wantSellDeco", "warning", "cantSellFish",             // selling
    "quest", "yourReward", "q_have", "q_collect", "q_click",                                       // quests
    "setName", "nameTaken", "noConnection",                                                        // names
    "ranking", "rank", "name", "stars", "clicks", "fishes",                                        // ranking
    "rating_text", "rating_yes", "rating_no",                                                      // rating
};

// Keys the game adds of its own.
const char* const ownKeys[] = {"shopPer"};

// Loads each shipped language through the game itself and checks the table it fills, then the file
// behind it. A text missing in one language fails here under that language's code.
TEST(Language, ShippedFilesHoldEveryKey) {
    // A guard on the list above: a key added or dropped there needs this count changed with it.
    ASSERT_EQ(std::size(gameKeys), 45u);
    for (const char* code : {"en", "de"}) {
        SCOPED_TRACE(code);
        TestGame t;
        t.state().language = code;
        loadLang(*t.game);
        // loadLang reports a missing file in a message box, so none shown means the file was
        // found.
        EXPECT_TRUE(t.platform->messageBox.shown.empty());
        const auto& table = t.state().t_lang;
        // Short enough for one line on the continue button: no plain space to break at.
        if (std::string(code) == "en") EXPECT_EQ(table.at("welcome").find(' '), std::string::npos);
        // The count comes first so that at is called only for a key that is there; it would throw
        // otherwise.
        for (const char* key : ownKeys) EXPECT_FALSE(table.count(key) == 0 || table.at(key).empty()) << key;
        for (const char* key : gameKeys) {
            auto it = table.find(key);
            // Ends the test on a missing key, because the next check reads through the iterator.
            ASSERT_NE(it, table.end()) << key;
            EXPECT_FALSE(it->second.empty()) << key;
        }
        // rfind with position 0 tries the prefix at the very start only, so a result of 0 means
        // the text begins with it.
        for (const char* link : {"lk_agb", "lk_privacy", "lk_imprint"})
            EXPECT_EQ(table.at(link).rfind("https://", 0), 0u) << link;
        // Placeholders where the callers fill numbers in.
        for (const char* key : {"shopDescDecoStars", "shopDescDecoTime", "shopDescAqua", "wantSellFish", "wantSellDeco"})
            EXPECT_NE(table.at(key).find("*AMOUNT*"), std::string::npos) << key;
        EXPECT_NE(table.at("shopDescFish").find("*STARS*"), std::string::npos);
        EXPECT_NE(table.at("shopDescFish").find("*TIME*"), std::string::npos);
        // Keys and texts pair up: the file has an even number of lines.
        auto text = platform::readFile(starreef::testing::sourceDataDir() + "/lang_" + code + ".txt");
        ASSERT_TRUE(text);
        // A line too many or too few would shift the pairs after it, and texts would be read as
        // keys.
        EXPECT_EQ(platform::splitLines(*text).size() % 2, 0u);
    }
}

// Each case is the whole content of a language file and the exact table it must give. A last key
// left without a text still gets an entry, with an empty text.
TEST(Language, LoadLangReadsPairsOfLines) {
    struct Case {
        const char* what;
        std::string file;
        std::map<std::string, std::string> table;
    };
    const Case cases[] = {
        {"plain pairs", "play\nPlay\nbuy\nBuy\n", {{"play", "Play"}, {"buy", "Buy"}}},
        {"last text without a line break", "play\nPlay\nbuy\nBuy now", {{"play", "Play"}, {"buy", "Buy now"}}},
        {"duplicate key keeps its first text", "k\nfirst\nk\nsecond\n", {{"k", "first"}}},
        {"empty text", "k\n\nj\nJ\n", {{"k", ""}, {"j", "J"}}},
        {"CRLF line ends", "k\r\nK\r\n", {{"k", "K"}}},
        {"a key without its text line", "k\nK\nlonely\n", {{"k", "K"}, {"lonely", ""}}},
        {"UTF-8 text", "sell\nVerkaufen f\xC3\xBCr *AMOUNT* Sterne\n", {{"sell", "Verkaufen f\xC3\xBCr *AMOUNT* Sterne"}}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempAssets assets;
        assets.write("lang_zz.txt", c.file);
        TestGame t("2026-06-01T12:00:00", 7, assets.dir);
        t.state().language = "zz";
        // An entry from an earlier language must be gone after loading: the comparison below is
        // with the whole table, so merging the new texts into the old would fail.
        t.state().t_lang = {{"stale", "from before"}};
        loadLang(*t.game);
        EXPECT_EQ(t.state().t_lang, c.table);
        EXPECT_TRUE(t.platform->messageBox.shown.empty());
    }
}

// A failed load does not keep the old table: it ends up empty, and the message names the code that
// was asked for.
TEST(Language, MissingFileShowsAMessageAndEmptiesTheTable) {
    TestGame t;
    t.state().language = "xx";
    t.state().t_lang = {{"play", "Play"}};
    loadLang(*t.game);
    EXPECT_TRUE(t.state().t_lang.empty());
    EXPECT_EQ(t.platform->messageBox.shown, (std::vector<std::string>{"Language xx does not exists"}));
    // A code that names no plain file is missing too, never a path outside the data folder.
    t.platform->messageBox.shown.clear();
    // Put between lang_ and .txt this would give lang_/../settings.txt, which has path separators
    // in it.
    t.state().language = "/../settings";
    loadLang(*t.game);
    EXPECT_TRUE(t.state().t_lang.empty());
    EXPECT_EQ(t.platform->messageBox.shown.size(), 1u);
}

// The table is set by hand, so the results depend on getString and not on the shipped texts. The
// form decides how the numbers are used: plain ignores both, amount puts the first in *AMOUNT*,
// and shopFish puts the first in *STARS* and the second in *TIME*.
TEST(Language, GetStringForms) {
    TestGame t;
    t.state().t_lang = {
        {"plain", "Buy"},
        {"twice", "*AMOUNT* and *AMOUNT*"},
        {"fish", "*STARS* stars every *TIME* min."},
        {"fish2", "*TIME*/*STARS*/*STARS*/*TIME*"},
        {"none", "no placeholder"},
    };
    struct Case {
        const char* form;
        const char* key;
        double first, second;
        std::string expected;
    };
    const Case cases[] = {
        {"plain", "plain", 0, 0, "Buy"},
        {"plain", "twice", 5, 0, "*AMOUNT* and *AMOUNT*"},  // plain fills nothing
        {"amount", "twice", 7, 0, "7 and *AMOUNT*"},         // only the first placeholder
        {"amount", "twice", 350, 0, "350 and *AMOUNT*"},     // whole numbers without a fraction
        {"amount", "twice", -4, 0, "-4 and *AMOUNT*"},
        {"amount", "none", 3, 0, "no placeholder"},
        {"shopFish", "fish", 5, 2, "5 stars every 2 min."},
        {"shopFish", "fish2", 5, 2, "2/5/*STARS*/*TIME*"},
        {"amount", "fish", 5, 0, "*STARS* stars every *TIME* min."},
        {"shouting", "plain", 0, 0, ""},                     // unknown form
        {"", "plain", 0, 0, ""},
        {"Plain", "plain", 0, 0, ""},
        {"plain", "missingKey", 0, 0, "missingKey"},         // missing key: the key itself
        {"amount", "missingKey", 9, 0, "missingKey"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.key);
        EXPECT_EQ(getString(*t.game, c.form, c.key, c.first, c.second), c.expected);
    }
}

// Joins the two halves tested above: the shipped text of each language, filled in by shopFish.
TEST(Language, ShippedFishTextForTwoMinutes) {
    for (const char* code : {"en", "de"}) {
        TestGame t;
        t.state().language = code;
        loadLang(*t.game);
        std::string text = getString(*t.game, "shopFish", "shopDescFish", 5, 2);
        // Since a placeholder is filled once, a text that repeated one would leave it standing and
        // fail here.
        EXPECT_EQ(text.find("*STARS*"), std::string::npos) << code;
        EXPECT_EQ(text.find("*TIME*"), std::string::npos) << code;
        // The numbers must have arrived as well; removing the placeholders alone is not enough.
        EXPECT_NE(text.find('5'), std::string::npos) << code;
        EXPECT_NE(text.find('2'), std::string::npos) << code;
    }
}

}  // namespace
