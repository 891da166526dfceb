// Requests to the ranking service: what each one sends, when, and what its answer changes.
#include "online/load_data.h"

#include "aquarium/fish.h"
#include "core/aquarium_file.h"
#include "online/online_fixture.h"
#include "online/ranking_cache.h"
#include "text/language.h"
#include "ui/popup.h"

#include <nlohmann/json.hpp>

namespace {

using starreef::LoadData;
using starreef::RankingRow;
using starreef::rankingCacheAge;
using starreef::writeRankingCache;
using starreef::startNameChange;
using starreef::startRequest;
using Online = starreef::testing::Online;

// Follows a request from startRequest, which only creates it with send at 0, to the frame that
// posts it. The fish are laid out so that the upload's two sums differ: clicks come from the fish
// in the scene, the fish count from the lists of both aquariums.
TEST_F(Online, EachModeSendsItsQueryOneFrameLaterWithTheUploadsBodyEqualToItsQuery) {
    starreef::GameState& s = state();
    // The name holds characters that would split or end a query if sent raw, so the expected URLs
    // carry them percent-encoded: & as %26, a space as %20, = as %3D, ? as %3F and the quote as
    // %27.
    s.Name = "A&B =?'";
    s.realPoints = 1234;
    // Three fish in the lists, two of them in the scene: only those count their collections.
    s.Aquas = 2;
    s.curAqua = 1;
    // Aquarium 1 gets two fish with 100 collections each and goes to disk. They raise the fish
    // count only: had they been counted as clicks too, the sum would be 213 instead of 13.
    starreef::appendFish(s, "sp_fish_1", 0, 5, 60, 100, 0);
    starreef::appendFish(s, "sp_fish_1", 0, 5, 60, 100, 0);
    starreef::saveAqua(*t.game);
    // The lists hold one aquarium at a time, so they are emptied before aquarium 0 is filled;
    // otherwise the two fish just saved would be written into it as well.
    starreef::clearAquarium(s);
    s.curAqua = 0;
    for (double clicked : {4.0, 7.0, 9.0}) starreef::appendFish(s, "sp_fish_1", 0, 5, 60, clicked, 0);
    starreef::saveAqua(*t.game);
    // The last argument picks the list entry: entries 0 and 2 are in the scene, giving 4 + 9 = 13
    // clicks, and the 7 of entry 1 is left out. The fish count is 3 here plus 2 in aquarium 1, so
    // 5.
    starreef::Fish::spawn(*t.game, 300, 300, 0);
    starreef::Fish::spawn(*t.game, 600, 300, 2);

    struct Case {
        const char* mode;
        const char* column;
        int order;
        std::string query;
        // True for the upload, which repeats its query as the POST body; getData posts an empty
        // body.
        bool bodyIsQuery;
    };
    const Case cases[] = {
        {"getData", "clicks", 1, "mode=getData&sort=1&ident=A%26B%20%3D%3F%27&val=clicks", false},
        {"setDataStars", "", 0, "mode=setDataStars&ident=A%26B%20%3D%3F%27&val=1234&clicks=13&fishes=5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        sent().clear();
        LoadData& request = startRequest(*t.game, c.mode, c.column, c.order);
        EXPECT_TRUE(sent().empty());
        EXPECT_EQ(request.send, 0);
        frames();
        ASSERT_EQ(sent().size(), 1u);
        EXPECT_EQ(sent()[0].request.method, "POST");
        EXPECT_EQ(sent()[0].request.url, base() + c.query);
        EXPECT_EQ(sent()[0].request.body, c.bodyIsQuery ? c.query : "");
        EXPECT_EQ(request.send, 1);
        // The id given by the HTTP layer is kept in the request, which is how an answer is later
        // matched to it.
        EXPECT_EQ(request.requestId, sent()[0].id);
    }
    // The upload also leaves its sum of collections in the state, the same 13 that went out as
    // clicks.
    EXPECT_EQ(s.allClicks, 13);

    // A name change sends the current name and the new one, a frame after the name was entered.
    sent().clear();
    // A name change takes one step more than the other modes: the prompt opens first, the first
    // frames() after the confirmation takes the text with nothing sent yet, and the second one
    // sends it.
    startNameChange(*t.game);
    frames();
    ASSERT_TRUE(t.platform->textInput.confirm("Zoë & Co"));
    frames();
    EXPECT_TRUE(sent().empty());
    frames();
    ASSERT_EQ(sent().size(), 1u);
    // Encoding works on UTF-8 bytes, so the single letter ë becomes the two escapes %C3%AB.
    EXPECT_EQ(sent()[0].request.url, base() + "mode=changeName&ident=A%26B%20%3D%3F%27&val=Zo%C3%AB%20%26%20Co");
    EXPECT_EQ(sent()[0].request.body, "");
}

TEST_F(Online, TwoRequestsInFlightEachTakeOnlyTheirOwnAnswer) {
    state().Name = "Me";
    startRequest(*t.game, "getData", "stars", 0);
    startRequest(*t.game, "getData", "fishes", 1);
    frames();
    ASSERT_EQ(sent().size(), 2u);
    // The later request is answered first; the earlier one stays waiting for its own.
    t.platform->http.answer(sent()[1].id, 200, R"([{"rang":1,"name":"Fin","stars":3,"clicks":4,"fishes":90}])");
    frames();
    EXPECT_EQ(scene().count("o_loadData"), 1);
    EXPECT_TRUE(t.platform->storage.exists("mv_ranking_fishes_1.txt"));
    EXPECT_FALSE(t.platform->storage.exists("mv_ranking_stars_0.txt"));
    // This answer wraps its rows in an object under "default", while the one before was a bare
    // array; both forms are accepted. A cell may be a number or a string: "1" and 2 both end up as
    // text.
    t.platform->http.answer(sent()[0].id, 200, R"({"default":[{"rang":"1","name":"Me","stars":12.5,"clicks":2,"fishes":1},
        {"rang":2,"name":"Y\nou","stars":7,"clicks":1,"fishes":1}]})");
    frames();
    EXPECT_EQ(scene().count("o_loadData"), 0);
    EXPECT_EQ(state().stats_index, 2);
    // A line break in a cell would break the cache file apart: it is kept as a space.
    const std::vector<starreef::RankingRow> rows{{"1", "Me", "12.5", "2", "1"}, {"2", "Y ou", "7", "1", "1"}};
    EXPECT_EQ(state().stats_values, rows);
    // A cache file has one line of its own and 15 for each row: 31 lines for these two rows, 16
    // for the single row of the other list.
    EXPECT_EQ(t.file("mv_ranking_stars_0.txt").size(), 1u + 15 * 2);
    starreef::readRankingCache(*t.game, "stars", 0);
    EXPECT_EQ(state().stats_values, rows);
    EXPECT_EQ(t.file("mv_ranking_fishes_1.txt").size(), 1u + 15);
}

// Six bodies with two statuses make twelve runs. The bodies are empty, no JSON, an object without
// "default", a row lacking columns, and an array whose elements are no rows. With status 0 the
// transfer itself failed.
TEST_F(Online, AFailedTransferOrAnAnswerThatIsNoListChangesNothing) {
    for (const char* body : {"", "OK", "not json", R"({"rows":[]})", R"([{"rang":1,"name":"x"}])", "[1,2]"}) {
        for (int status : {0, 200}) {
            SCOPED_TRACE(std::string(body) + " " + std::to_string(status));
            // Marker values, set anew in each run, so that any write by the rejected answer shows
            // up in the checks below.
            state().json = nlohmann::json::array({"before"});
            state().stats_index = 3;
            startRequest(*t.game, "getData", "clicks", 0);
            frames();
            answerLast(body, status);
            EXPECT_EQ(scene().count("o_loadData"), 0);
            EXPECT_EQ(*state().json, nlohmann::json::array({"before"}));
            EXPECT_EQ(state().stats_index, 3);
            EXPECT_FALSE(t.platform->storage.exists("mv_ranking_clicks_0.txt"));
            EXPECT_FALSE(scene().exists("o_popup"));
        }
    }
}

// An upload's reaction depends on its answer, on state().dialogType and on whether a dialog is
// open. The type outlives its dialog, so "Score" with nothing open still makes a successful upload
// fetch the star list.
TEST_F(Online, AnswersToUploadsAndNameChanges) {
    struct Case {
        const char* mode;
        const char* dialogTypeBefore;
        bool dialogOpen;
        const char* answer;
        bool fetchesStars;     // a getData of stars in order 0 follows
        const char* dialogAfter;  // "" when no dialog is open afterwards
        int status = 200;         // 0: no answer came
    };
    const Case cases[] = {
        {"setDataStars", "Score", false, "OK", true, ""},  // the ranking dialog was closed meanwhile
        {"setDataStars", "settings", false, "OK", false, ""},
        {"setDataStars", "", false, "name taken", false, "nameTaken"},
        {"setDataStars", "Score", true, "refused", false, "Score"},  // an open dialog: nothing more is shown
        {"changeName", "", false, "taken", false, "nameTaken"},
        // A failed transfer is no refusal: nothing is shown.
        {"setDataStars", "Score", false, "", false, "", 0},
        {"changeName", "", false, "", false, "", 0},
        // Nor is a service that could not serve the request (its database away).
        {"changeName", "", false, "unavailable", false, "", 503},
        {"setDataStars", "", false, "unavailable", false, "", 503},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.answer + " " + c.dialogTypeBefore + " " + std::to_string(c.status));
        starreef::closeDialogs(*t.game);
        frames();
        // Set after the closing and its frame, so that this is the value the answer meets. Without
        // dialogOpen only the type is set and no popup exists.
        state().dialogType = c.dialogTypeBefore;
        if (c.dialogOpen) {
            starreef::openDialog(*t.game, c.dialogTypeBefore);
            scene().removeAll("o_loadData");  // the ranking dialog's own upload: this test sends its own
        }
        sent().clear();
        if (std::string(c.mode) == "changeName") {
            // Brings the name change to the point where startRequest leaves an upload: ready, but
            // not sent. The frames() after the branch then sends either of them.
            startNameChange(*t.game);
            frames();
            t.platform->textInput.confirm("New");
            frames();
        } else {
            startRequest(*t.game, c.mode);
        }
        frames();
        answerLast(c.answer, c.status);
        frames();
        // Entry 0 is the request of the case itself, so a list fetched because of its answer can
        // only be entry 1.
        const bool fetched = sent().size() == 2 && sent()[1].request.url == base() + "mode=getData&sort=0&ident=Tester&val=stars";
        EXPECT_EQ(fetched, c.fetchesStars);
        EXPECT_EQ(sent().size(), c.fetchesStars ? 2u : 1u);
        EXPECT_EQ(scene().count("o_popup"), *c.dialogAfter ? 1 : 0);
        if (*c.dialogAfter) {
            EXPECT_EQ(state().dialogType, c.dialogAfter);
        }
        if (std::string(c.dialogAfter) == "nameTaken") {
            EXPECT_EQ(scene().firstAs<starreef::Popup>("o_popup")->text, starreef::getString(*t.game, "plain", "nameTaken"));
            EXPECT_TRUE(scene().exists("o_sellButton"));
        }
        EXPECT_EQ(state().Name, "Tester");
    }

    // A name granted is taken and saved at once.
    startNameChange(*t.game);
    frames();
    t.platform->textInput.confirm("Nemo");
    frames(2);
    answerLast("OK");
    EXPECT_EQ(state().Name, "Nemo");
    // The first line of the player file is the name. The test calls no save itself, so the granted
    // answer must have written it.
    EXPECT_EQ(t.file("user.txt").at(0), "Nemo");
}

// The cached lists hold the old name: after a rename granted they are fetched again (and the player's row is
// found by the new name); a refused rename keeps them.
TEST_F(Online, AGrantedRenameMakesEveryCachedListStale) {
    // Three columns in two orders make six lists. They are written again before each answer, and
    // the refusal runs first, while the player is still called Tester.
    const std::vector<RankingRow> rows{{"1", "Tester", "500", "10", "3"}};
    for (const char* answer : {"refused", "OK"}) {
        SCOPED_TRACE(answer);
        for (const char* column : {"stars", "clicks", "fishes"})
            for (int order : {0, 1}) writeRankingCache(*t.game, column, order, rows);
        // The refusal of the first pass leaves the nameTaken dialog open; it is closed before the
        // next name change.
        starreef::closeDialogs(*t.game);
        startNameChange(*t.game);
        frames();
        t.platform->textInput.confirm("Nemo");
        frames(2);
        answerLast(answer);
        const bool granted = std::string(answer) == "OK";
        for (const char* column : {"stars", "clicks", "fishes"})
            for (int order : {0, 1})
                EXPECT_EQ(rankingCacheAge(*t.game, column, order).has_value(), !granted) << column << order;
    }
}

TEST_F(Online, TheNameDialogTakesOneToTwelveCharactersOfOneLine) {
    struct Case {
        std::string text;
        bool taken;
    };
    // Length is counted in characters, not bytes: the twelve accented letters take 24 bytes and
    // still pass, while "thirteen char" has 13 characters and fails. Control characters are
    // refused, including DEL and U+009F, the last of the C1 range; U+00A0 right after it is taken.
    const Case cases[] = {
        {"Zoë", true},          {"ÄÖÜäöüßéèçñø", true}, {"twelve chars", true}, {"thirteen char", false},
        {"", false},            {"two\nlines", false},  {"tab\there", false},   {"bell\a", false},
        {"c1\u009f", false},     {"nbsp\u00a0", true},  {"del\x7f", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        sent().clear();
        LoadData& request = startNameChange(*t.game);
        frames();
        ASSERT_EQ(t.platform->textInput.openPrompt(), starreef::getString(*t.game, "plain", "setName"));
        t.platform->textInput.confirm(c.text);
        frames(2);
        if (c.taken) {
            ASSERT_EQ(sent().size(), 1u);
            EXPECT_EQ(request.val, c.text);
            // Refusing ends the request without changing the player's name, but opens the
            // nameTaken dialog, which has to be closed before the next case.
            answerLast("refused");
            starreef::closeDialogs(*t.game);
        } else {
            // Asked again, with nothing sent.
            EXPECT_TRUE(sent().empty());
            EXPECT_TRUE(t.platform->textInput.openPrompt().has_value());
            // Unacceptable text keeps the request alive and asking; cancelling is what ends it, so
            // that no o_loadData is left at the end of either branch.
            t.platform->textInput.cancel();
            frames();
            EXPECT_FALSE(t.platform->textInput.openPrompt().has_value());
        }
        frames();
        EXPECT_EQ(scene().count("o_loadData"), 0);
    }
}

// The same missing network is handled by mode: an upload vanishes, a list fetch puts up a full
// message screen, and a name change answers with a dialog before any prompt opens.
TEST_F(Online, WithoutNetwork) {
    network(false);
    // An upload goes silently.
    startRequest(*t.game, "setDataStars");
    frames();
    EXPECT_EQ(scene().count("o_loadData"), 0);
    EXPECT_FALSE(scene().exists("o_pause"));

    // A list fetched shows the message screen, which reloads the aquarium and restarts the scene when pressed.
    startRequest(*t.game, "getData", "stars", 0);
    frames();
    // The sent list is not cleared in between, so this covers the upload above as well.
    EXPECT_TRUE(sent().empty());
    auto* screen = scene().first("o_pause");
    ASSERT_NE(screen, nullptr);
    nlohmann::json fields;
    screen->describe(fields);
    EXPECT_EQ(fields["msg"], starreef::getString(*t.game, "plain", "noConnection"));

    // A name change closes the open dialog and opens the no-connection dialog instead.
    screen->remove();
    starreef::openDialog(*t.game, "settings");
    frames();
    // Read after the settings dialog is open, so the one click counted below comes from closing
    // it.
    const int before = clicks();
    startNameChange(*t.game);
    frames();
    EXPECT_EQ(clicks(), before + 1);
    ASSERT_EQ(scene().count("o_popup"), 1);
    EXPECT_EQ(state().dialogType, "noConnection");
    EXPECT_FALSE(scene().exists("o_language"));
    EXPECT_FALSE(t.platform->textInput.openPrompt().has_value());
    EXPECT_EQ(scene().count("o_loadData"), 0);
}

TEST_F(Online, TheUploadStartsWithThePressAfterEverySendDataCountCollections) {
    state().sendDataCount = 20;
    for (double count : {19.0, 20.0, 40.0}) {
        SCOPED_TRACE(count);
        state().counterTest = count;
        // A single frame with the press alone: the upload has to exist when that frame ends, with
        // no release needed. At 19 nothing starts and the counter stays 19; at 20 and 40 it starts
        // and the counter returns to 0.
        t.engine->runFrame({{platform::PointerEvent::Type::press, 700, 700}});
        const bool started = scene().count("o_loadData") == 1;
        EXPECT_EQ(started, count != 19);
        EXPECT_EQ(state().counterTest, started ? 0 : count);
        // Removed before the next frame, so the upload is not left over to be counted in the
        // following pass.
        for (auto* e : scene().all("o_loadData")) e->remove();
        frames();
    }
}

// The answer is a complete, valid list, so only the loss of the request in the restart keeps it
// from being cached and shown.
TEST_F(Online, ARequestGoesWithTheScene) {
    startRequest(*t.game, "getData", "stars", 0);
    frames();
    scene().restart();
    frames();
    answerLast(R"([{"rang":1,"name":"x","stars":1,"clicks":1,"fishes":1}])");
    EXPECT_FALSE(t.platform->storage.exists("mv_ranking_stars_0.txt"));
    EXPECT_FALSE(state().stats_index.has_value());
}

}  // namespace

namespace {

TEST_F(Online, TheChangeNameButtonsOfTheDialogsCloseThemAndAskForAName) {
    for (const char* type : {"nameTaken", "settings"}) {
        SCOPED_TRACE(type);
        starreef::openDialog(*t.game, type);
        frames();
        auto* button = scene().firstAs<starreef::ActionButton>("o_sellButton");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->type, "changeName");
        EXPECT_EQ(button->text, starreef::getString(*t.game, "plain", "changeName"));
        const int before = clicks();
        press(*button);
        // The press removes the whole dialog, the pressed button included, so the button pointer
        // must not be used from here on.
        EXPECT_FALSE(scene().exists("o_popup"));
        EXPECT_FALSE(scene().exists("o_sellButton"));
        EXPECT_FALSE(scene().exists("o_language"));
        EXPECT_EQ(clicks(), before + 2);  // the closing's click and the button's own
        EXPECT_EQ(t.platform->textInput.openPrompt(), starreef::getString(*t.game, "plain", "setName"));
        // Ends the name change, so the second dialog type starts with no prompt and no request
        // left.
        t.platform->textInput.cancel();
        frames();
        EXPECT_EQ(scene().count("o_loadData"), 0);
    }
}

}  // namespace
