// Quests: drawing a new one, progress and completion, the quest file.
#include "core/save_test_helpers.h"

#include "core/aquarium_file.h"
#include "core/game_entity.h"
#include "core/line_file.h"
#include "core/player_file.h"
#include "platform/seeded_random.h"
#include "core/quest.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using starreef::tableNumber;
using starreef::tableText;
using starreef::testing::TestGame;

// A player with `aquas` aquariums holding these many fish each.
void setUpPlayer(TestGame& t, const std::vector<int>& fishPerAquarium) {
    auto& s = t.state();
    s.Name = "Tester";
    s.language = "en";
    // Both counters start at 350, the base for the later checks: one reward of 30 gives 380, a
    // second gives 410.
    s.Points = s.realPoints = 350;
    s.playSound = s.playFX = "on";
    s.Aquas = static_cast<double>(fishPerAquarium.size());
    for (std::size_t a = 0; a < fishPerAquarium.size(); ++a) {
        // The state holds one aquarium at a time, so each is selected, emptied, filled and saved
        // before the next one takes its place.
        s.curAqua = static_cast<double>(a);
        starreef::clearAquarium(s);
        for (int f = 0; f < fishPerAquarium[a]; ++f) starreef::appendFish(s, "sp_fish_1", 0, 5, 60, 0, 60);
        starreef::saveAqua(*t.game);
    }
    // Selects the first aquarium again without loading it, so the fish just built for the last one
    // do not belong to this index. A total over all aquariums therefore has to come from the saved
    // files.
    s.curAqua = 0;
    starreef::saveUser(*t.game);
}

// Turns the mode text into its index in the list, or -1 for a text that matches none. The order is
// a contract: the switch in the first test and the mode list in NeverThePreviousKind rely on the
// same numbers.
int kindOf(const starreef::Table& quest) {
    const std::string mode = tableText(quest, "mode");
    const char* modes[] = {"collect", "click", "normal", "falling"};
    for (int k = 0; k < 4; ++k)
        if (mode == modes[k]) return k;
    return -1;
}

void expectQuestFile(const TestGame& t) {
    const auto& q = t.game->state.quest;
    auto lines = t.file("mv_quest.txt");
    // A wrong line count leaves this helper at once, which keeps the indexes below in range, but
    // the calling test goes on.
    ASSERT_EQ(lines.size(), 8u);
    const std::pair<std::string, const char*> values[] = {{tableText(q, "type"), "type"},
                                                          {tableText(q, "mode"), "mode"},
                                                          {starreef::numberText(tableNumber(q, "val")), "val"},
                                                          {starreef::numberText(tableNumber(q, "reward")), "reward"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[2 * i], values[i].first);
        EXPECT_EQ(lines[2 * i + 1], starreef::testing::referenceCheck(*t.game, lines[2 * i], values[i].second));
    }
}

TEST(Quest, GenerateQuestFillsEachKindFromItsRow) {
    // Fish on disk over three aquariums: none at all (counts as 1), and 4.
    for (const std::vector<int>& fish : {std::vector<int>{0, 0, 0}, std::vector<int>{1, 0, 3}}) {
        int total = 0;
        for (int f : fish) total += f;
        const double F = total == 0 ? 1 : total;
        SCOPED_TRACE("fish " + std::to_string(total));
        TestGame t;
        setUpPlayer(t, fish);
        auto& s = t.state();
        std::map<int, int> seen;
        std::set<double> fallingTargets;
        // Fixed seeds make every run draw the same quests. 400 draws leave room for all four kinds
        // and for each of the eleven falling targets to turn up.
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            t.platform->random = platform::SeededRandom(seed);
            s.quest.clear();  // no previous quest: any kind may come
            // The 9 is a marker that differs from 0 and from both values of F (1 and 4), so a
            // field that was written can be told from one that was left alone.
            s.questState = 9;
            s.questCollect = 9;
            starreef::generateQuest(*t.game);
            const auto& q = s.quest;
            int k = kindOf(q);
            ASSERT_GE(k, 0) << tableText(q, "mode");
            ++seen[k];
            // The default of -1 separates a missing "done" entry from one that is present and 0.
            EXPECT_EQ(tableNumber(q, "done", -1), 0);
            double val = tableNumber(q, "val"), reward = tableNumber(q, "reward");
            switch (k) {
                case 0:  // collect-fish: progress starts at F and is saved
                    EXPECT_EQ(tableText(q, "type"), "fish");
                    // With 4 fish the target is 7 and the reward 35; with none, F is 1 and they
                    // are 4 and 20.
                    EXPECT_EQ(val, F + 3);
                    EXPECT_EQ(reward, (F + 3) * 5);
                    EXPECT_EQ(s.questCollect, F);
                    EXPECT_EQ(s.questState, F);
                    // Index 17 of the player file holds questState, so this shows that the
                    // starting progress reached the disk and not just memory.
                    EXPECT_EQ(t.file("user.txt")[17], starreef::numberText(F));
                    break;
                case 1:  // tap quest: 3 aquariums ask for 15 and pay 30
                    EXPECT_EQ(tableText(q, "type"), "fish");
                    // The fish count plays no part here: both rounds have three aquariums and
                    // expect the same numbers.
                    EXPECT_EQ(val, 15);
                    EXPECT_EQ(reward, 30);
                    break;
                case 2:  // gather stars
                    EXPECT_EQ(tableText(q, "type"), "stars");
                    EXPECT_EQ(val, F * 5);
                    EXPECT_EQ(reward, F);
                    break;
                case 3:  // catch falling stars
                    EXPECT_EQ(tableText(q, "type"), "stars");
                    EXPECT_GE(val, 10);
                    EXPECT_LE(val, 20);
                    // The target is stored as a double, so its being a whole number needs a check
                    // of its own.
                    EXPECT_EQ(val, std::floor(val));
                    EXPECT_EQ(reward, val * 5);
                    fallingTargets.insert(val);
                    break;
            }
            if (k != 0) {
                EXPECT_EQ(s.questCollect, 0);
                EXPECT_EQ(s.questState, 9);  // left as it was
            }
            expectQuestFile(t);
        }
        EXPECT_EQ(seen.size(), 4u);
        EXPECT_EQ(fallingTargets.size(), 11u);  // 10 to 20, both ends included
    }
}

TEST(Quest, NeverThePreviousKind) {
    TestGame t;
    setUpPlayer(t, {2});
    auto& s = t.state();
    const char* modes[] = {"collect", "click", "normal", "falling"};
    for (int previous = 0; previous < 4; ++previous) {
        SCOPED_TRACE(modes[previous]);
        std::map<int, int> seen;
        const int draws = 600;
        for (int seed = 0; seed < draws; ++seed) {
            // Every previous kind is tried with the same seeds, 1000 to 1599, so the four rounds
            // differ only in the quest that came before.
            t.platform->random = platform::SeededRandom(1000 + seed);
            s.quest = {{"mode", std::string(modes[previous])}, {"done", 1.0}};
            starreef::generateQuest(*t.game);
            ++seen[kindOf(s.quest)];
        }
        EXPECT_EQ(seen.count(previous), 0u);
        ASSERT_EQ(seen.size(), 3u);
        // Each of the other three about equally often (a third of 600 is 200).
        for (const auto& [kind, count] : seen) {
            // The spread of such a count is about 11.5 (the root of 600 · 1/3 · 2/3), so a margin
            // of 50 is more than four times that. The seeds are fixed, so the result does not
            // change from run to run.
            EXPECT_GT(count, 150) << modes[kind];
            EXPECT_LT(count, 250) << modes[kind];
        }
    }
}

// Counts the quest completions it is told of.
class CompletionCounter : public starreef::GameEntity {
public:
    explicit CompletionCounter(starreef::Game& game) : GameEntity(game, "o_test_counter") {}
    void onQuestCompleted() override { ++completions; }
    int completions = 0;
};

TEST(Quest, CheckQuestCountsOnlyItsOwnEvent) {
    TestGame t;
    setUpPlayer(t, {1});
    auto& s = t.state();
    // The completion reaches the entities of the scene.
    auto& shower = t.engine->scene().create<CompletionCounter>(0, 0, *t.game);
    const int& completions = shower.completions;
    s.quest = {{"type", std::string("fish")}, {"mode", std::string("click")}, {"val", 3.0}, {"reward", 30.0},
               {"done", 0.0}};
    s.questCollect = 0;
    s.questState = 0;

    // One event with the state expected after it. The steps share one game and build on each
    // other, so their order matters.
    struct Step {
        const char* action;
        double collect;      // questCollect after the step
        double questState;   // saved progress
        double points;
        bool done;
    };
    // "Click" shows that the comparison minds upper and lower case. At the third "click"
    // questCollect reaches the target and stays at 3, the saved progress goes back to 0, and 350 +
    // 30 gives 380.
    const Step steps[] = {
        {"collect", 0, 0, 350, false}, {"normal", 0, 0, 350, false}, {"falling", 0, 0, 350, false},
        {"", 0, 0, 350, false},        {"Click", 0, 0, 350, false},  {"click", 1, 1, 350, false},
        {"normal", 1, 1, 350, false},  {"click", 2, 2, 350, false},  {"click", 3, 0, 380, true},
        {"click", 3, 0, 380, true},    // completed: further events change nothing
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.action);
        s.questAction = step.action;
        starreef::checkQuest(*t.game);
        EXPECT_EQ(s.questCollect, step.collect);
        EXPECT_EQ(s.questState, step.questState);
        EXPECT_EQ(s.Points, step.points);
        EXPECT_EQ(s.realPoints, step.points);
        EXPECT_EQ(tableNumber(s.quest, "done"), step.done ? 1 : 0);
        // Every counted step is saved in the player file.
        EXPECT_EQ(t.file("user.txt")[17], starreef::numberText(step.questState));
    }
    // Two events arrived at or after the target, yet only the one that reached it was announced.
    EXPECT_EQ(completions, 1);
    auto user = t.file("user.txt");
    // Indexes 1 and 3 of the player file both show the points after the reward, so the payment was
    // saved too.
    EXPECT_EQ(user[1], "380");
    EXPECT_EQ(user[3], "380");

    // An entity that has gone (a scene change) hears of no later completion, which still pays.
    shower.remove();
    // Reopens the finished quest one event short of its target of 3, so a single "click" completes
    // it again and pays another 30.
    s.quest["done"] = 0.0;
    s.questCollect = 2;
    s.questAction = "click";
    starreef::checkQuest(*t.game);
    EXPECT_EQ(s.Points, 410);
    EXPECT_EQ(completions, 1);
}

TEST(Quest, LoadedQuestRunsAndRoundTrips) {
    TestGame t;
    setUpPlayer(t, {3, 1});
    auto& s = t.state();
    // The quest of one pass is still in the state when the next is drawn, so successive passes
    // work with different kinds.
    for (std::uint64_t seed : {3u, 4u, 5u, 6u, 7u, 8u}) {
        t.platform->random = platform::SeededRandom(seed);
        starreef::generateQuest(*t.game);
        // Must be a copy, because the quest in the state is overwritten before the two are
        // compared.
        const auto made = s.quest;
        // A table with a foreign entry shows that loading replaces the whole quest instead of
        // merging into it.
        s.quest = {{"junk", 1.0}};
        starreef::loadQuest(*t.game);
        EXPECT_EQ(s.quest.count("done"), 0u);
        EXPECT_EQ(s.quest.count("junk"), 0u);
        for (const char* key : {"type", "mode"}) EXPECT_EQ(tableText(s.quest, key), tableText(made, key));
        for (const char* key : {"val", "reward"}) EXPECT_EQ(tableNumber(s.quest, key), tableNumber(made, key));

        // No "done" entry: the quest counts as running.
        s.questCollect = tableNumber(s.quest, "val") - 1;
        s.questAction = tableText(s.quest, "mode");
        starreef::checkQuest(*t.game);
        EXPECT_EQ(tableNumber(s.quest, "done"), 1);
    }
}

TEST(Quest, MismatchedCheckStringsChangeNothing) {
    TestGame t;
    setUpPlayer(t, {1});
    // Eight lines in the layout that expectQuestFile describes, with a check text after each value
    // that does not match it. The values are still expected to load as written.
    t.writeFile("mv_quest.txt", "stars\nbad\nfalling\nbad\n12\nbad\n60\nbad\n");
    starreef::loadQuest(*t.game);
    const auto& q = t.state().quest;
    EXPECT_EQ(tableText(q, "type"), "stars");
    EXPECT_EQ(tableText(q, "mode"), "falling");
    EXPECT_EQ(tableNumber(q, "val"), 12);
    EXPECT_EQ(tableNumber(q, "reward"), 60);
}

}  // namespace
