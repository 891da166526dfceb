// The ranking dialog: its sort arrows, the cache files and their ageing, and the table it draws.
#include "online/ranking_dialog.h"

#include "online/online_fixture.h"
#include "online/ranking_cache.h"
#include "text/language.h"
#include "ui/popup.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using Online = starreef::testing::Online;
using starreef::RankingRow;
using starreef::SortArrow;

// Row i holds rank i + 1, the name prefix + i, 100 - i stars, 3 clicks and 2 fishes, all as text:
// rows(3)[1] is {"2", "P1", "99", "3", "2"}. The prefix lets a test tell which list the rows it
// sees came from.
std::vector<RankingRow> rows(int n, const std::string& prefix = "P") {
    std::vector<RankingRow> out;
    for (int i = 0; i < n; ++i)
        out.push_back({std::to_string(i + 1), prefix + std::to_string(i), std::to_string(100 - i), "3", "2"});
    return out;
}

// The service's answer holding these rows.
std::string answerOf(const std::vector<RankingRow>& list) {
    // Rank, stars and fishes go out as JSON numbers but clicks as a string, so a test that
    // compares the result with rows() also checks that both kinds end up as the same text.
    nlohmann::json a = nlohmann::json::array();
    for (const RankingRow& r : list)
        a.push_back({{"rang", std::stoi(r[0])}, {"name", r[1]}, {"stars", std::stoi(r[2])}, {"clicks", r[3]},
                     {"fishes", std::stoi(r[4])}});
    return a.dump();
}

struct Ranking : Online {
    starreef::Popup& open() {
        // The one frame after opening is enough for the dialog's first request to go out, so a
        // test may call answerLast() straight after open().
        auto& dialog = starreef::openDialog(*t.game, "Score");
        frames();
        return dialog;
    }
    // Keeps the scene's order, which the opening test relies on: stars, clicks, fishes, each with
    // order 0 before order 1.
    std::vector<SortArrow*> arrows() {
        std::vector<SortArrow*> out;
        for (auto* e : scene().all("o_sortRanking")) out.push_back(dynamic_cast<SortArrow*>(e));
        return out;
    }
    // Throws when there is no such arrow, so the test fails there instead of using a null pointer.
    // Closing the dialog removes the arrows, so a reference must not be kept across a close.
    SortArrow& arrow(const std::string& column, int order) {
        for (SortArrow* a : arrows())
            if (a->val == column && a->sort == order) return *a;
        throw std::runtime_error("no arrow");
    }
    // A json that is absent and one that is empty both count as no table.
    bool tableShown() const { return t.game->state.json && !t.game->state.json->empty(); }
    // Gives an empty string when nothing was sent, so a search for a mode fails the expectation
    // instead of calling back() on an empty vector.
    std::string lastUrl() { return sent().empty() ? "" : sent().back().request.url; }
};

TEST_F(Ranking, OpeningMakesSixArrowsBesideTheHeadingsAndUploadsWithoutACacheFile) {
    // A list left over from before: opening has to empty it, or the old table would show until the
    // new one arrives.
    state().json = nlohmann::json::array({"old"});
    auto& dialog = open();
    EXPECT_FALSE(tableShown());
    ASSERT_EQ(arrows().size(), 6u);
    struct Expected {
        const char* column;
        int order;
        double angle, frame;
    };
    // Order 0 is turned to -90 and order 1 to 90. Frame 1 marks the selected list, which after
    // opening is stars 0.
    const Expected expected[] = {{"stars", 0, -90, 1},  {"stars", 1, 90, 0},  {"clicks", 0, -90, 0},
                                 {"clicks", 1, 90, 0},  {"fishes", 0, -90, 0}, {"fishes", 1, 90, 0}};
    engine::Canvas& canvas = t.engine->canvas();
    for (std::size_t i = 0; i < 6; ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.column + std::to_string(e.order));
        const SortArrow& a = *arrows()[i];
        EXPECT_EQ(a.val, e.column);
        EXPECT_EQ(a.sort, e.order);
        EXPECT_EQ(a.angle, e.angle);
        EXPECT_EQ(a.frame, e.frame);
        EXPECT_EQ(a.xscale, 0.75);
        EXPECT_EQ(a.y, dialog.y + 195);
        // Just right of the heading; the order-1 arrow 75 px further.
        const double headingX = dialog.x + starreef::rankingColumnX(static_cast<int>(i / 2) + 2, dialog.width());
        // Headings are centred on their column, hence half the width. The columns with arrows
        // start at 2: i = 0 and 1 give column 2, i = 4 and 5 give column 4.
        const double headingRight = headingX + canvas.measureText(starreef::getString(*t.game, "plain", e.column)).width / 2;
        if (e.order == 0) {
            EXPECT_GT(a.bounds().left, headingRight);
            EXPECT_LT(a.bounds().left, headingRight + 60);
        } else {
            // Order 1 stands at the odd places, so i - 1 is the order-0 arrow of the same heading.
            EXPECT_EQ(a.x, arrows()[i - 1]->x + 75);
        }
    }
    frames();
    // Only the upload is out after a second frame; the list is not asked for until the upload has
    // its answer.
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_NE(lastUrl().find("mode=setDataStars"), std::string::npos);
    // Closing removes the arrows.
    starreef::closeDialogs(*t.game);
    EXPECT_TRUE(arrows().empty());
}

TEST_F(Ranking, CachedListsAgeIndependentlyAndAreFetchedAgainAtTwentyMinutes) {
    struct Case {
        const char* column;
        int order;
        double minutes;
        bool fetched;
    };
    // 19.9 and 20 minutes stand on either side of the limit, which itself already counts as stale.
    const Case cases[] = {
        {"stars", 0, 19.9, false}, {"stars", 0, 20, true}, {"clicks", 1, 0, false}, {"clicks", 1, 25, true},
        {"fishes", 0, 60 * 24 * 3, true},
        {"stars", 1, -1, true},  // the clock set back: written "in the future"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + std::to_string(c.order) + " " + std::to_string(c.minutes));
        // Each case starts without a dialog, a pending request or any of the six cache files, so
        // nothing from the case before can serve or block its list.
        starreef::closeDialogs(*t.game);
        scene().removeAll("o_loadData");
        for (auto* column : {"stars", "clicks", "fishes"})
            for (int order : {0, 1}) t.platform->storage.remove(starreef::rankingCacheFile(column, order));
        // The order matters: this file is written before the clock moves and the other list's file
        // after it, so only this one ages. For 19.9 minutes the clock moves 1194 seconds; for -1
        // it goes back 60 and the stamp lies ahead of it.
        starreef::writeRankingCache(*t.game, c.column, c.order, rows(3, c.column));
        t.platform->clock.advance(c.minutes * 60);
        // Another list written just now: it ages on its own.
        const bool isDefault = c.column == std::string("stars") && c.order == 0;
        starreef::writeRankingCache(*t.game, isDefault ? "fishes" : "stars", 0, rows(1));
        open();
        if (!isDefault) {
            // Open from the fresh default list; then press this list's arrow.
            ASSERT_TRUE(tableShown());
            // Only this path clears the requests. The stars 0 cases count from the start of the
            // test, so they have to stand first in the table, the one that sends nothing before
            // the one that sends.
            sent().clear();
            press(arrow(c.column, c.order));
        }
        frames();
        const std::string file = starreef::rankingCacheFile(c.column, c.order);
        // A stale file is deleted when its list is asked for. No answer is given here, so nothing
        // writes it again.
        EXPECT_EQ(t.platform->storage.exists(file), !c.fetched);
        EXPECT_EQ(tableShown(), !c.fetched);
        if (c.fetched) {
            ASSERT_EQ(sent().size(), 1u);
            // The default list comes through an upload; the others are fetched directly.
            EXPECT_NE(lastUrl().find(isDefault ? "mode=setDataStars"
                                               : "mode=getData&sort=" + std::to_string(c.order)),
                      std::string::npos);
        } else {
            EXPECT_TRUE(sent().empty());
            // The names carry the column as prefix, so rows of the other list, named P0, would not
            // pass.
            EXPECT_EQ(state().stats_values, rows(3, c.column));
            EXPECT_EQ(*state().json, nlohmann::json::array({"cache"}));
        }
    }
}

TEST_F(Ranking, ACacheFileWithAStampNoClockWroteIsStale) {
    for (const char* stamp : {"1e300", "-5", "nan", "", "20605.5x"}) {
        SCOPED_TRACE(stamp);
        t.writeFile("mv_ranking_clicks_0.txt", std::string(stamp) + "\n0\n0\n1\n");
        // A nan age would make the comparison false and pass for fresh, so it must not come
        // through. In the last stamp the number is read and the x after it ignored: day 20605 at
        // 12:00, which is fresh.
        EXPECT_EQ(starreef::rankingCacheAge(*t.game, "clicks", 0) >= starreef::rankingCacheMinutes,
                  std::string(stamp) != "20605.5x");
    }
}

TEST_F(Ranking, ArrowsSelectTheirOwnListAndTheSelectedOneIgnoresPresses) {
    open();
    answerLast("OK");  // the upload; the stars list is fetched next
    frames();
    answerLast(answerOf(rows(2)));
    const std::vector<std::string> lists{"stars0", "clicks1", "stars0"};
    for (const std::string& list : lists) {
        SCOPED_TRACE(list);
        // "clicks1" splits into the column "clicks" and the order 1.
        const std::string column = list.substr(0, list.size() - 1);
        const int order = list.back() - '0';
        SortArrow& a = arrow(column, order);
        const int before = clicks();
        press(a);
        // Compares addresses because "stars0" occurs twice: only the first is already selected,
        // while the third press comes after clicks 1 and must act. This needs the loop to take
        // list by reference.
        if (list == "stars0" && &list == &lists.front()) {
            // Already selected: nothing happens.
            EXPECT_EQ(clicks(), before);
            EXPECT_TRUE(tableShown());
            continue;
        }
        EXPECT_EQ(clicks(), before + 1);
        for (SortArrow* other : arrows()) EXPECT_EQ(other->frame, other == &a ? 1 : 0);
    }
    // clicks 1 was fetched (no cache file); stars 0 came back from its fresh cache file.
    ASSERT_EQ(sent().size(), 3u);
    EXPECT_EQ(sent()[2].request.url, base() + "mode=getData&sort=1&ident=Tester&val=clicks");
    // The clicks request was never answered, so these rows can only come from the file written
    // when the stars list arrived.
    EXPECT_EQ(state().stats_values, rows(2));
}

TEST_F(Ranking, ACacheFileGivesAtMostElevenRowsAndAShortOneAsManyAsItHolds) {
    for (int n : {13, 11, 4, 0}) {
        SCOPED_TRACE(n);
        starreef::writeRankingCache(*t.game, "fishes", 1, rows(n));
        // The writer keeps every row, one line for the stamp and 15 for each row: 13 rows make 196
        // lines. The limit of eleven applies on reading.
        EXPECT_EQ(t.file("mv_ranking_fishes_1.txt").size(), 1u + 15 * n);
        starreef::readRankingCache(*t.game, "fishes", 1);
        const auto expected = rows(std::min(n, 11));
        EXPECT_EQ(state().stats_values, expected);
        EXPECT_EQ(state().stats_index, std::min(n, 11));
    }
    // A fetched list of more rows is shown whole.
    open();
    answerLast("OK");
    frames();
    answerLast(answerOf(rows(14)));
    EXPECT_EQ(state().stats_index, 14);
}

TEST_F(Ranking, TheStampIsLocalDaysWithTheTimeOfDayAndReadsBackToTheSecond) {
    const double now = t.platform->clock.now();
    const double stamp = starreef::rankingStamp(*t.game, now);
    const platform::DateTime parts = t.platform->clock.localParts(now);
    // The fraction is the share of the day gone by: 12:00:00 gives 43200 / 86400 = 0.5. The
    // tolerance of 1e-9 days is under a tenth of a millisecond.
    EXPECT_NEAR(stamp - std::floor(stamp), (parts.hour * 3600 + parts.minute * 60 + parts.second) / 86400.0, 1e-9);
    EXPECT_EQ(std::floor(stamp), 20605);  // 2026-06-01
    // The stamp holds whole seconds, so the fraction of a second in now is lost.
    EXPECT_EQ(starreef::momentOfRankingStamp(*t.game, stamp), std::floor(now));
}

// What the dialog draws.
struct Drawn : platform::Renderer {
    struct Text {
        std::string text;
        double x, y;
        platform::Color color;
        double xscale;
    };
    void beginFrame(platform::Color) override {}
    void endFrame() override {}
    void drawImage(const platform::ImageRef& image, double x, double y, double, double, double xscale, double,
                   double, platform::Color, double) override {
        // Keeps only the marker of the own row; other pictures the dialog draws are not counted.
        if (image.file.find("arrow_right") != std::string::npos) arrows.push_back({x, y, xscale});
    }
    void drawText(const platform::FontRef&, const std::string& text, double x, double y,
                  const platform::TextStyle& style) override {
        texts.push_back({text, x, y, style.color, style.xscale});
    }
    // 40 px a byte.
    platform::TextSize measureText(const platform::FontRef&, const std::string& text, double, double) override {
        return {40.0 * static_cast<double>(text.size()), 50};
    }
    void fillRect(double, double, double, double, platform::Color, double) override {}
    void fillRoundRect(double, double, double, double, double, platform::Color, double) override {}
    bool savePng(const std::string&) override { return false; }
    struct Picture {
        double x, y, scale;
    };
    std::vector<Text> texts;
    std::vector<Picture> arrows;
};

TEST_F(Ranking, TheTableDrawsThePlayersRowInBlueWithTheArrow) {
    auto& dialog = open();
    state().stats_values = rows(3);
    state().stats_index = 3;
    struct Case {
        std::string name;
        int ownRow;  // -1: none
        bool hasData;
    };
    // The last case leaves the rows in place and empties only json, which shows that json decides
    // whether a table is drawn.
    for (const Case& c : {Case{"P1", 1, true}, Case{"Nobody", -1, true}, Case{"P1", 1, false}}) {
        SCOPED_TRACE(c.name);
        state().Name = c.name;
        state().json = c.hasData ? nlohmann::json::array({"cache"}) : nlohmann::json::array();
        Drawn drawn;
        engine::Canvas canvas(drawn, t.engine->sprites());
        starreef::drawRankingTable(dialog, canvas);
        if (!c.hasData) {
            EXPECT_TRUE(drawn.texts.empty());
            continue;
        }
        ASSERT_EQ(drawn.texts.size(), 5u + 15);
        for (int col = 0; col < 5; ++col) {
            EXPECT_EQ(drawn.texts[col].y, dialog.y + 170);
            EXPECT_EQ(drawn.texts[col].x, dialog.x + (col == 0 ? 225 : 60 + 0.2 * col * dialog.width()));
        }
        for (int n = 0; n < 3; ++n) {
            for (int col = 0; col < 5; ++col) {
                // The five headings come first, then the cells row by row: row 2, column 3 is text
                // 5 + 10 + 3 = 18.
                const auto& text = drawn.texts[5 + n * 5 + col];
                EXPECT_EQ(text.text, rows(3)[n][col]);
                EXPECT_EQ(text.y, dialog.y + 275 + 85 * n);
                EXPECT_EQ(text.x, drawn.texts[col].x);
                const bool blue = text.color.r == 0 && text.color.g == 0 && text.color.b == 255;
                EXPECT_EQ(blue, n == c.ownRow);
            }
        }
        ASSERT_EQ(drawn.arrows.size(), c.ownRow < 0 ? 0u : 1u);
        if (c.ownRow >= 0) {
            EXPECT_EQ(drawn.arrows[0].x, dialog.x + 125);
            EXPECT_EQ(drawn.arrows[0].scale, 0.3);
            // The arrow may stand anywhere within the 85 px of its row: for row 1 from 360 up to
            // 445 below the dialog's top.
            EXPECT_GE(drawn.arrows[0].y, dialog.y + 275 + 85 * c.ownRow);
            EXPECT_LT(drawn.arrows[0].y, dialog.y + 275 + 85 * (c.ownRow + 1));
        }
    }
}

// A long name is drawn narrower, clear of the rank's digits; a short one keeps its width.
TEST_F(Ranking, ALongNameIsDrawnNarrowerClearOfTheRank) {
    auto& dialog = open();
    state().stats_values = std::vector<RankingRow>{{"10", "WWWWWWWWWWWW", "5", "1", "1"}, {"11", "Kim", "5", "1", "1"}};
    state().stats_index = 2;
    state().json = nlohmann::json::array({"cache"});
    Drawn drawn;
    engine::Canvas canvas(drawn, t.engine->sprites());
    starreef::drawRankingTable(dialog, canvas);
    ASSERT_EQ(drawn.texts.size(), 5u + 10);
    const auto& longName = drawn.texts[5 + 1];
    const auto& rank = drawn.texts[5 + 0];
    ASSERT_EQ(longName.text, "WWWWWWWWWWWW");
    EXPECT_LT(longName.xscale, 1);
    // The name's left edge against the right edge of the two-digit rank, both centred on their x.
    // At full width the name would be 480 px wide and reach 240 px to the left.
    EXPECT_GT(longName.x - 40 * 12 * longName.xscale / 2, rank.x + 40 * 2 / 2.0);
    EXPECT_EQ(drawn.texts[5 + 5 + 1].xscale, 1);
}

// A list that cannot be had (no answer, the service unable to serve, no network) leaves the dialog saying
// so instead of standing empty; a list on its way or arrived clears it.
TEST_F(Ranking, AListThatCannotBeHadSaysSoInTheDialog) {
    const std::string noConnection = starreef::getString(*t.game, "plain", "noConnection");
    struct Case {
        const char* what;
        int status;  // 0: no answer came
        bool network;
        const char* column;  // an arrow whose list is fetched afterwards
    };
    // The arrow differs from case to case because an answered list gets a cache file, and a list
    // read from there would send no request for answerLast() to answer.
    for (const Case& c : {Case{"no answer", 0, true, "clicks"}, Case{"service unable", 503, true, "fishes"},
                          Case{"no network", 0, false, "stars"}}) {
        SCOPED_TRACE(c.what);
        starreef::closeDialogs(*t.game);
        frames();
        sent().clear();
        network(c.network);
        state().dialogType = "Score";
        auto& dialog = open();
        if (c.network) {
            EXPECT_EQ(dialog.status, "");
            frames();
            ASSERT_EQ(sent().size(), 1u);
            answerLast("", c.status);
        }
        // Without a network no request is needed: the message stands after the frame that open()
        // runs.
        EXPECT_EQ(dialog.status, noConnection);
        Drawn drawn;
        engine::Canvas canvas(drawn, t.engine->sprites());
        starreef::drawRankingTable(dialog, canvas);
        ASSERT_EQ(drawn.texts.size(), 1u);
        EXPECT_EQ(drawn.texts[0].text, noConnection);
        EXPECT_GT(drawn.texts[0].y, dialog.y + 275);  // below the arrows, where the table would stand
        network(true);
        // Called directly, so the status can be checked before any frame runs: the click itself
        // clears the message, not the answer. The network has to be back by then, or this fetch
        // would fail as well.
        arrow(c.column, 1).onClick();
        EXPECT_EQ(dialog.status, "");
        frames(2);
        answerLast(answerOf(rows(2)));
        EXPECT_TRUE(tableShown());
        EXPECT_EQ(dialog.status, "");
    }
}

}  // namespace
