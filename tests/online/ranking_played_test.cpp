// The game played headless against the real ranking service on loopback: uploads, the ranking dialog,
// names and their owners, the cache's ageing, a stopped service and a missing network.
#include "core/player_file.h"
#include "support/returning_player.h"
#include "support/script_run.h"
#include "support/service_process.h"
#include "support/test_game.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace {

using nlohmann::json;
using ranking::testing::ServiceProcess;
using starreef::testing::runScript;

// A returning player with one fish that is ready again two frames after each collection.
struct Install : starreef::testing::ReturningPlayer {
    Install(const std::string& name, const ServiceProcess& service)
        : ReturningPlayer({starreef::testing::AquariumLayout{{{"sp_fish_1", 5, 1, 0}}, {}}}) {
        t.state().Name = name;
        starreef::saveUser(*t.game);
        options.rankingUrl = service.url();
    }
    starreef::testing::ScriptResult play(std::vector<std::string> lines) {
        lines.insert(lines.begin(), {"tap-kind o_start", "frames 3"});
        // Waiting on the answers, not on the clock: the bound is only there so a lost answer ends the run.
        for (auto& line : lines)
            if (line == "wait-http") line = "wait-http 300";
        auto r = runScript(lines, options);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        if (r.exitCode != 0) r.dumps.clear();
        return r;
    }
    bool has(const std::string& file) const { return std::filesystem::exists(options.storageDir + "/" + file); }
};

const std::vector<std::string> openRanking{"tap-kind o_showButtons", "frames 20", "tap-kind o_highscores",
                                           "wait-http"};
const std::vector<std::string> openRankingAgain{"tap-kind o_highscores", "wait-http"};  // the menu is open
const std::vector<std::string> closeDialog{"tap-kind o_popupClose", "frames 2"};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::string> changeName(const std::string& name) {
    return {"tap-kind o_name", "frames 2", "text " + name, "wait-http"};
}

std::size_t count(const json& dump, const std::string& kind) {
    std::size_t n = 0;
    for (const auto& e : dump["entities"]) n += e["kind"] == kind;
    return n;
}

std::vector<std::string> modes(const json& dump) {
    std::vector<std::string> out;
    for (const auto& h : dump["http"]) {
        const std::string url = h["url"];
        const auto at = url.find("mode=") + 5;
        out.push_back(url.substr(at, url.find('&', at) - at));
    }
    return out;
}

// The row of the ranking table that holds this name; null when none does.
json rowOf(const json& dump, const std::string& name) {
    const json& rows = dump["state"]["stats_values"];
    if (rows.is_array())
        for (const auto& row : rows)
            if (row[1] == name) return row;
    return nullptr;
}

// Pixels of the player's blue (the text of the own row) in a band of rows of a screenshot.
int bluePixels(const std::string& png, int top, int bottom) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    int n = 0;
    for (int y = top; y < bottom && y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            n += ((p >> 16) & 0xFF) < 40 && ((p >> 8) & 0xFF) < 40 && (p & 0xFF) > 215;
        }
    }
    SDL_FreeSurface(s);
    return n;
}

struct Played : ::testing::Test {
    std::string dir = starreef::testing::makeTempDir();
    ServiceProcess service{{"--database", dir + "/ranking.db"}};
    ~Played() override { std::filesystem::remove_all(dir); }
};

TEST_F(Played, TwentyCollectionsAndAPressUploadTheScoreAndTheRankingShowsThePlayersRow) {
    Install anna("Anna", service);
    std::vector<std::string> lines;
    for (int i = 0; i < 20; ++i) lines.insert(lines.end(), {"tap-kind o_fish", "frames 4"});
    lines = lines + std::vector<std::string>{"wait-http", "dump", "tap-kind o_points", "wait-http", "dump"} +
            openRanking + std::vector<std::string>{"dump", "screenshot " + dir + "/ranking.png"};
    auto r = anna.play(lines);
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_EQ(r.dumps[0]["state"]["counterTest"], 20);
    EXPECT_TRUE(r.dumps[0]["http"].empty());  // the twentieth collection itself uploads nothing
    ASSERT_EQ(modes(r.dumps[1]), std::vector<std::string>{"setDataStars"});
    const json& upload = r.dumps[1]["http"][0];
    EXPECT_EQ(upload["body"], "mode=setDataStars&ident=Anna&val=1100&clicks=20&fishes=1");
    EXPECT_EQ(upload["headers"]["X-Install-Key"].get<std::string>().size(), 32u);
    EXPECT_EQ(r.dumps[1]["state"]["counterTest"], 0);

    const json& shown = r.dumps[2];
    EXPECT_EQ(modes(shown), (std::vector<std::string>{"setDataStars", "getData"}));
    EXPECT_EQ(shown["state"]["dialogType"], "Score");
    EXPECT_FALSE(shown["state"]["json"].empty());
    EXPECT_EQ(rowOf(shown, "Anna"), json::array({"1", "Anna", "1100", "20", "1"}));
    EXPECT_TRUE(anna.has("mv_ranking_stars_0.txt"));
    // Her row, the first of the table (275 px below the dialog's top), is drawn in blue; the next row is empty.
    const int dialogTop = (1536 - 1320) / 2, rowTop = dialogTop + 275;
    EXPECT_GT(bluePixels(dir + "/ranking.png", rowTop, rowTop + 60), 100);
    EXPECT_EQ(bluePixels(dir + "/ranking.png", rowTop + 85, rowTop + 145), 0);
}

TEST_F(Played, ANameBelongsToTheInstallThatTookItFirst) {
    Install first("First", service), second("Second", service);
    auto r = first.play(changeName("Nemo") + std::vector<std::string>{"dump"});
    EXPECT_EQ(r.dumps[0]["state"]["Name"], "Nemo");
    const json firstKey = r.dumps[0]["http"][0]["headers"]["X-Install-Key"];
    EXPECT_EQ(first.t.file("user.txt").at(0), "Nemo");

    r = second.play(changeName("Nemo") + std::vector<std::string>{"dump"});
    const json& refused = r.dumps[0];
    EXPECT_EQ(refused["state"]["Name"], "Second");
    EXPECT_EQ(refused["state"]["dialogType"], "nameTaken");
    EXPECT_EQ(count(refused, "o_popup"), 1u);
    EXPECT_EQ(count(refused, "o_sellButton"), 1u);  // its change-name button
    EXPECT_NE(refused["http"][0]["headers"]["X-Install-Key"], firstKey);
    EXPECT_EQ(second.t.file("user.txt").at(0), "Second");
}

TEST_F(Played, NamesWithQueryCharactersQuotesAndSqlComeBackExactly) {
    const std::vector<std::string> names{"A&B=C?D", "sp ace \"q\"", "';DROP TABLE", "Zoë"};
    json last;
    for (std::size_t i = 0; i < names.size(); ++i) {
        Install install("Player" + std::to_string(i), service);
        auto r = install.play(changeName(names[i]) + (i + 1 == names.size() ? openRanking : std::vector<std::string>{}) +
                              std::vector<std::string>{"dump"});
        EXPECT_EQ(r.dumps[0]["state"]["Name"], names[i]);
        last = r.dumps[0];
    }
    for (const std::string& name : names) EXPECT_FALSE(rowOf(last, name).is_null()) << name;
}

TEST_F(Played, CachedListsAgeWithTheClockAStoppedServiceShowsNothingAndNoNetworkShowsTheMessageScreen) {
    Install install("Clocky", service);
    auto r = install.play(openRanking + std::vector<std::string>{"dump"} + closeDialog +
                          std::vector<std::string>{"clock +1140"} + openRankingAgain + std::vector<std::string>{"dump"} +
                          closeDialog + std::vector<std::string>{"clock +60"} + openRankingAgain +
                          std::vector<std::string>{"dump"});
    ASSERT_EQ(r.dumps.size(), 3u);
    EXPECT_EQ(modes(r.dumps[0]), (std::vector<std::string>{"setDataStars", "getData"}));
    EXPECT_TRUE(modes(r.dumps[1]).empty());  // 19 minutes: from the cache file
    EXPECT_EQ(r.dumps[1]["state"]["json"], json::array({"cache"}));
    EXPECT_FALSE(rowOf(r.dumps[1], "Clocky").is_null());
    EXPECT_EQ(modes(r.dumps[2]), (std::vector<std::string>{"setDataStars", "getData"}));  // 20: fetched again

    // The service stops: the upload fails, and the dialog stays without a table.
    service.stop(SIGTERM);
    install.options.clock = "2026-06-01T13:00:00";  // an hour on: the list has to be fetched
    r = install.play(openRanking + std::vector<std::string>{"dump"});
    const json& failed = r.dumps[0];
    EXPECT_EQ(modes(failed), std::vector<std::string>{"setDataStars"});
    EXPECT_TRUE(failed["state"]["json"].empty());
    EXPECT_EQ(count(failed, "o_popup"), 1u);
    EXPECT_EQ(count(failed, "o_loadData"), 0u);
    EXPECT_FALSE(install.has("mv_ranking_stars_0.txt"));

    // No network: a list to fetch shows the message screen; pressed, it restarts the aquarium scene.
    r = install.play(std::vector<std::string>{"network off"} + openRanking +
                     std::vector<std::string>{"tap-kind o_sortRanking 3", "frames 2", "dump", "tap-kind o_pause",
                                              "frames 3", "dump"});
    EXPECT_TRUE(r.dumps[0]["http"].empty());
    ASSERT_EQ(count(r.dumps[0], "o_pause"), 1u);
    for (const auto& e : r.dumps[0]["entities"]) {
        if (e["kind"] == "o_pause") {
            EXPECT_EQ(e["fields"]["msg"], "No connection");
        }
    }
    EXPECT_EQ(r.dumps[1]["scene"], "rm_game");
    EXPECT_EQ(count(r.dumps[1], "o_pause"), 0u);
    EXPECT_EQ(count(r.dumps[1], "o_popup"), 0u);
    EXPECT_EQ(count(r.dumps[1], "o_name"), 1u);
}

}  // namespace
