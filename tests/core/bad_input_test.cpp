// Damaged save and language files never crash or hang a loader, and what each yields stays usable.
#include "core/save_test_helpers.h"
#include "support/script_run.h"

#include "core/aquarium_file.h"
#include "core/line_file.h"
#include "core/player_file.h"
#include "flow/new_player.h"
#include "core/quest.h"
#include "shop/background_collection.h"
#include "text/language.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <random>

namespace {

using starreef::GameState;
using starreef::tableNumber;
using starreef::testing::TempAssets;
using starreef::testing::TestGame;

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(gen() & 0xFF);
    return out;
}

std::string repeated(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Valid files to damage, made by the game's own writers.
void makePlayer(TestGame& t) {
    auto& s = t.state();
    s.language = "en";
    starreef::loadLang(*t.game);
    starreef::generateUser(*t.game);
    s.curAqua = 0;
    starreef::generateAqua(*t.game);
}

bool finite(const std::vector<double>& list) {
    for (double v : list)
        if (!std::isfinite(v)) return false;
    return true;
}

void expectUsablePlayer(const GameState& s) {
    EXPECT_GE(s.Aquas, 1);
    EXPECT_LE(s.Aquas, 13);
    EXPECT_EQ(s.Aquas, std::floor(s.Aquas));
    EXPECT_GE(s.curAqua, 0);
    EXPECT_LT(s.curAqua, s.Aquas);
    EXPECT_EQ(s.curAqua, std::floor(s.curAqua));
    EXPECT_TRUE(std::isfinite(s.Points) && std::isfinite(s.realPoints) && std::isfinite(s.open) &&
                std::isfinite(s.questState));
}

void expectUsableAquarium(const GameState& s) {
    const std::size_t fish = s.fishName.size(), decos = s.decoName.size();
    EXPECT_EQ(s.fishCount, static_cast<double>(fish));
    EXPECT_EQ(s.decoCount, static_cast<double>(decos));
    for (const auto* list : {&s.fishStars, &s.fishRate, &s.fishTimeSpan, &s.fishClicked, &s.fishNextStar}) {
        EXPECT_EQ(list->size(), fish);
        EXPECT_TRUE(finite(*list));
    }
    EXPECT_EQ(s.decoEffectType.size(), decos);
    for (const auto* list : {&s.decoEffect, &s.decoX, &s.decoY, &s.decoScale}) {
        EXPECT_EQ(list->size(), decos);
        EXPECT_TRUE(finite(*list));
    }
    EXPECT_TRUE(std::isfinite(s.addPoints) && std::isfinite(s.subTime) && std::isfinite(s.background));
}

struct Damage {
    const char* what;
    std::function<std::string(const std::string& valid)> make;
};

const Damage damages[] = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"truncated mid-line", [](const std::string& v) { return v.substr(0, v.size() / 2 + 3); }},
    {"first line only", [](const std::string& v) { return v.substr(0, v.find('\n')); }},
    {"random bytes", [](const std::string&) { return randomBytes(4096, 11); }},
    {"random bytes after a valid start", [](const std::string& v) { return v.substr(0, 40) + randomBytes(2000, 12); }},
    {"NUL bytes", [](const std::string&) { return std::string(3000, '\0'); }},
    {"NUL bytes inside lines", [](const std::string& v) {
         std::string out = v;
         for (std::size_t i = 0; i < out.size(); i += 7)
             if (out[i] != '\n') out[i] = '\0';
         return out;
     }},
    {"over-long line (beyond the read limit)", [](const std::string&) { return std::string(5u << 20, '7'); }},
    {"over-long line after a valid start", [](const std::string& v) { return v + std::string(1u << 20, 'x'); }},
    {"huge counts on every line", [](const std::string&) { return repeated("1e300\n", 40); }},
    {"negative numbers on every line", [](const std::string&) { return repeated("-1e300\n", 40); }},
    {"many short lines", [](const std::string&) { return repeated("9\n", 300000); }},
    {"only line breaks", [](const std::string&) { return repeated("\r\n", 5000); }},
    {"nan and inf", [](const std::string&) { return repeated("nan\ninf\n-inf\n", 20); }},
};

TEST(BadSaveInput, PlayerFile) {
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        TestGame t;
        makePlayer(t);
        std::string valid = starreef::testing::readBytes(t.storageDir + "/user.txt");
        t.writeFile("user.txt", d.make(valid));
        t.state() = GameState{};
        starreef::loadUser(*t.game);
        expectUsablePlayer(t.state());
    }
}

TEST(BadSaveInput, AquariumFile) {
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        TestGame t;
        makePlayer(t);
        auto& s = t.state();
        s.Aquas = 2;
        std::string valid = starreef::testing::readBytes(t.storageDir + "/aqua0.txt");
        t.writeFile("aqua0.txt", d.make(valid));
        t.writeFile("aqua1.txt", d.make(valid));
        starreef::loadAqua(*t.game);
        expectUsableAquarium(s);
        EXPECT_TRUE(std::isfinite(starreef::getFishAll(*t.game)));
        double limit = starreef::OwnedItems(*t.game).fish("sp_fish_1");
        EXPECT_GE(limit, 0);
        EXPECT_EQ(limit, std::floor(limit));
        EXPECT_EQ(s.curAqua, 0);
        expectUsableAquarium(s);
    }
}

TEST(BadSaveInput, BackgroundCollection) {
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        TestGame t;
        makePlayer(t);
        std::string valid = starreef::testing::readBytes(t.storageDir + "/bgs.txt");
        t.writeFile("bgs.txt", d.make(valid));
        starreef::loadBgs(*t.game);
        const auto& list = t.state().bgCollection;
        EXPECT_LE(list.size(), 64u);  // no player owns more backgrounds than the shop has
        EXPECT_TRUE(finite(list));
        EXPECT_LE(t.platform->messageBox.shown.size(), list.size());
        // Whatever was read, the file now holds what the game holds.
        t.platform->messageBox.shown.clear();
        auto kept = list;
        starreef::loadBgs(*t.game);
        EXPECT_EQ(t.state().bgCollection, kept);
        EXPECT_TRUE(t.platform->messageBox.shown.empty());
    }
}

TEST(BadSaveInput, QuestFile) {
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        TestGame t;
        makePlayer(t);
        std::string valid = starreef::testing::readBytes(t.storageDir + "/mv_quest.txt");
        t.writeFile("mv_quest.txt", d.make(valid));
        starreef::loadQuest(*t.game);
        const auto& q = t.state().quest;
        EXPECT_EQ(q.size(), 4u);
        EXPECT_TRUE(std::isfinite(tableNumber(q, "val")));
        EXPECT_TRUE(std::isfinite(tableNumber(q, "reward")));
        // Events against a damaged quest do not crash either.
        t.state().questAction = starreef::tableText(q, "mode");
        starreef::checkQuest(*t.game);
    }
}

TEST(BadSaveInput, LanguageFile) {
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        TempAssets assets;
        auto valid = starreef::testing::readBytes(assets.dir + "/lang_en.txt");
        assets.write("lang_zz.txt", d.make(valid));
        TestGame t("2026-06-01T12:00:00", 7, assets.dir);
        t.state().language = "zz";
        starreef::loadLang(*t.game);
        EXPECT_TRUE(t.platform->messageBox.shown.empty());
        EXPECT_LE(t.state().t_lang.size(), 300000u / 2 + 1);
        // Lookups on whatever was read still give texts.
        starreef::getString(*t.game, "amount", "shopDescAqua", 10);
    }
}

// Named damages and what each yields.
TEST(BadSaveInput, WhatDamagedFilesYield) {
    TestGame t;
    makePlayer(t);
    auto& s = t.state();

    // An empty player file: empty texts, no stars, one aquarium, the first one on screen.
    t.writeFile("user.txt", "");
    starreef::loadUser(*t.game);
    EXPECT_EQ(s.Name, "");
    EXPECT_EQ(s.Points, 0);
    EXPECT_EQ(s.language, "");
    EXPECT_EQ(s.Aquas, 1);
    EXPECT_EQ(s.curAqua, 0);

    // Aquarium count and number of 1e300: held to the 13 aquariums a player can own.
    starreef::saveUser(*t.game);
    auto user = t.file("user.txt");
    user[9] = "1e300";
    user[11] = "1e300";
    t.writeFile("user.txt", starreef::testing::joinLines(user));
    starreef::loadUser(*t.game);
    EXPECT_EQ(s.Aquas, 13);
    EXPECT_EQ(s.curAqua, 12);
    // Stars of 1e300 (or 1.7e308, which overflowed to infinity with the next collection and was saved as 0)
    // are held to the largest amount the game keeps, so sums stay finite and exact.
    for (const char* huge : {"1e300", "170000000000000000000000000000000000000000000000000"}) {
        user[1] = huge;
        user[3] = std::string("-") + huge;
        t.writeFile("user.txt", starreef::testing::joinLines(user));
        starreef::loadUser(*t.game);
        EXPECT_EQ(s.realPoints, starreef::largestAmount);
        EXPECT_EQ(s.Points, -starreef::largestAmount);
    }

    // "fishCount 1e300" over a file with one fish block: that one fish.
    s.Aquas = 1;
    s.curAqua = 0;
    auto aqua = t.file("aqua0.txt");
    aqua[2] = "1e300";
    t.writeFile("aqua0.txt", starreef::testing::joinLines(aqua));
    starreef::loadAqua(*t.game);
    EXPECT_EQ(s.fishCount, 1);
    EXPECT_EQ(s.fishName, (std::vector<std::string>{"sp_fish_1"}));
    // getFishAll agrees with loading: the one fish block, not 1e300; a negative count is no fish.
    EXPECT_EQ(starreef::getFishAll(*t.game), 1);
    aqua[2] = "-5";
    t.writeFile("aqua0.txt", starreef::testing::joinLines(aqua));
    EXPECT_EQ(starreef::getFishAll(*t.game), 0);

    // A background collection of 1e300 lines' worth: the first 64 entries, each reset with a message.
    t.writeFile("bgs.txt", repeated("1e300\nbad\n", 1000));
    starreef::loadBgs(*t.game);
    EXPECT_EQ(s.bgCollection, std::vector<double>(64, 0));
    EXPECT_EQ(t.platform->messageBox.shown.size(), 64u);

    // A quest asking for 1e300: held to the largest amount.
    t.writeFile("mv_quest.txt", "stars\nx\nfalling\nx\n1e300\nx\n1e300\nx\n");
    starreef::loadQuest(*t.game);
    EXPECT_EQ(tableNumber(s.quest, "val"), starreef::largestAmount);
    EXPECT_EQ(tableNumber(s.quest, "reward"), starreef::largestAmount);

    // A quest file cut after its mode: no target, no reward.
    t.writeFile("mv_quest.txt", "fish\nx\nclick");
    starreef::loadQuest(*t.game);
    EXPECT_EQ(starreef::tableText(s.quest, "mode"), "click");
    EXPECT_EQ(tableNumber(s.quest, "val", -1), 0);
    EXPECT_EQ(tableNumber(s.quest, "reward", -1), 0);
}

}  // namespace

namespace {

// Values of an aquarium file are held to what can be drawn and counted before anything uses them.
TEST(BadSaveInput, AquariumValuesAreHeldToWhatTheGameCanUse) {
    struct Case {
        const char* what;
        std::size_t line;  // in a file of one decoration and one fish
        const char* value;
        std::function<double(const GameState&)> read;
        double expected;
    };
    using S = const GameState&;
    const Case cases[] = {
        {"background", 0, "1e20", [](S s) { return s.background; }, 999},
        {"background", 0, "-3", [](S s) { return s.background; }, 0},
        {"decoration effect", 10, "-50", [](S s) { return s.decoEffect[0]; }, 0},
        {"fish ready", 20, "7", [](S s) { return s.fishStars[0]; }, 1},
        {"decoration x", 12, "1e308", [](S s) { return s.decoX[0]; }, 2048},
        {"decoration y", 14, "-1e308", [](S s) { return s.decoY[0]; }, 0},
        {"decoration scale", 16, "120", [](S s) { return s.decoScale[0]; }, 3},
        {"fish rate", 22, "1e308", [](S s) { return s.fishRate[0]; }, starreef::largestAmount},
        {"fish rate", 22, "-1e308", [](S s) { return s.fishRate[0]; }, 0},
        {"fish cool-down", 24, "1e308", [](S s) { return s.fishTimeSpan[0]; }, 1e8},
        {"fish collections", 26, "-7", [](S s) { return s.fishClicked[0]; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.value);
        TestGame t;
        GameState& s = t.state();
        s.Aquas = 1;
        starreef::appendDecoration(s, "sp_deco_1", "points", 2, 500, 1200, 0.8);
        starreef::appendFish(s, "sp_fish_1", 0, 5, 60, 3, 30);
        starreef::saveAqua(*t.game);
        auto aqua = t.file("aqua0.txt");
        aqua[c.line] = c.value;
        t.writeFile("aqua0.txt", starreef::testing::joinLines(aqua));
        starreef::loadAqua(*t.game);
        ASSERT_EQ(s.fishName.size(), 1u);
        ASSERT_EQ(s.decoName.size(), 1u);
        EXPECT_EQ(c.read(s), c.expected);
        EXPECT_TRUE(std::isfinite(s.addPoints));
    }
}

}  // namespace

namespace {

// Save files that are not regular files are not files of the game: a FIFO is never opened to wait for a
// writer, a folder is no player.
TEST(BadSaveInput, SpecialFilesAreNoSaveFiles) {
    TestGame t;
    const std::string dir = t.storageDir;
    ASSERT_EQ(::mkfifo((dir + "/bgs.txt").c_str(), 0600), 0);
    std::filesystem::create_directory(dir + "/user.txt");
    auto& storage = t.platform->storage;
    EXPECT_FALSE(storage.exists("bgs.txt"));
    EXPECT_FALSE(storage.readText("bgs.txt").has_value());  // returns at once
    EXPECT_FALSE(storage.exists("user.txt"));
    EXPECT_FALSE(storage.readLines("user.txt").has_value());
    EXPECT_FALSE(platform::readFile("/dev/zero").has_value());
}

}  // namespace

namespace {

// A folder where the player file belongs: no player can be made, so the game says once that it cannot save and
// why, stays on the title (every play a first run again, not a loop), and leaves no temporary file behind.
TEST(BadSaveInput, AFolderNamedLikeThePlayerFileIsAFailedSaveNotALoop) {
    starreef::testing::ScriptOptions o;
    o.storageDir = starreef::testing::makeTempDir();
    std::filesystem::create_directory(o.storageDir + "/user.txt");
    // The pause writes everything waiting, so the failure is known by the next frame.
    auto r = starreef::testing::runScript({"frames 2", "tap-kind o_start", "frames 2", "dump", "pause", "frames 2",
                                           "tap-kind o_start", "frames 2", "dump"},
                                          o);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const auto& d : r.dumps) {
        EXPECT_EQ(d["scene"], "rm_init");
        EXPECT_TRUE(d["analytics"]["events"].empty());
    }
    // The message comes with the frame after the failed write: before the first dump or after the pause.
    std::vector<std::string> messages;
    for (const auto& d : r.dumps)
        for (const auto& m : d["messages"]) messages.push_back(m.get<std::string>());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Is a directory"), std::string::npos);
    for (const auto& name : starreef::testing::filesIn(o.storageDir))
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

}  // namespace
