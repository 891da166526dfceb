// A crash at any moment of saving leaves the files of one commit all old or all new, never torn.
#include "core/save_test_helpers.h"

#include "app/game_session.h"
#include "platform/disk_commit.h"
#include "platform/file_storage.h"
#include "support/faulty_disk.h"
#include "support/returning_player.h"

#include <gtest/gtest.h>

#include <csignal>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::FileStorage;
using starreef::testing::filesIn;
using starreef::testing::readBytes;
namespace fs = std::filesystem;

// Every step of one commit, crashed at in turn: after the start-up that follows, the files hold the old set
// or the new set, and nothing else is left in the folder. The usual commit is two files (a collection's
// player and aquarium files); one with a deletion goes with them.
TEST(SaveCrash, EveryStepOfACommitLeavesTheOldOrTheNewSet) {
    struct Case {
        const char* what;
        std::vector<std::string> oldSet;
        platform::FileChanges changes;
        int fewestCrashes;  // the temporary files, the journal, the renames and the folder syncs
    };
    const Case cases[] = {
        {"player and aquarium", {"user.txt", "aqua0.txt"},
         {{"user.txt", "new user.txt\n"}, {"aqua0.txt", "new aqua0.txt\n"}}, 8},
        {"two files and a deletion", {"user.txt", "aqua0.txt", "bgs.txt"},
         {{"user.txt", "new user.txt\n"}, {"aqua0.txt", "new aqua0.txt\n"}, {"bgs.txt", std::nullopt}}, 8},
    };
    const std::string dir = starreef::testing::makeTempDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> newSet;
        for (const auto& [name, text] : c.changes)
            if (text) newSet.push_back(name);
        std::sort(newSet.begin(), newSet.end());
        bool finished = false;
        int crashes = 0;
        for (long step = 0; !finished && step < 100; ++step) {
            SCOPED_TRACE(step);
            fs::remove_all(dir);
            {
                FileStorage storage(dir);
                for (const auto& name : c.oldSet) storage.writeText(name, "old " + name + "\n");
            }
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                starreef::testing::FaultyDisk disk;
                disk.crashAfterSteps(step);
                FileStorage storage(dir, false, disk);
                storage.beginGroup();
                for (const auto& [name, text] : c.changes) {
                    if (text) storage.writeText(name, *text);
                    else storage.remove(name);
                }
                storage.endGroup();
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            finished = WEXITSTATUS(status) == 0;
            crashes += WEXITSTATUS(status) == 3;

            FileStorage after(dir);  // the next start
            const bool isNew = after.readText("user.txt") == "new user.txt\n";
            if (isNew) {
                for (const auto& [name, text] : c.changes) EXPECT_EQ(after.readText(name), text) << name;
                EXPECT_EQ(filesIn(dir), newSet);
            } else {
                for (const auto& name : c.oldSet) EXPECT_EQ(after.readText(name), "old " + name + "\n") << name;
                EXPECT_EQ(filesIn(dir).size(), c.oldSet.size());
            }
        }
        EXPECT_TRUE(finished);
        EXPECT_GE(crashes, c.fewestCrashes);
    }
    fs::remove_all(dir);
}

// A journal that is not complete was never committed: it and the temporary files go, the files stay.
TEST(SaveCrash, AnIncompleteJournalIsDropped) {
    const std::string dir = starreef::testing::makeTempDir();
    starreef::testing::writeBytes(dir + "/user.txt", "old\n");
    starreef::testing::writeBytes(dir + "/user.txt.tmp", "new\n");
    starreef::testing::writeBytes(dir + "/" + platform::journalName, "+user.txt\n");
    FileStorage storage(dir);
    EXPECT_EQ(storage.readText("user.txt"), "old\n");
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"user.txt"}));
    fs::remove_all(dir);
}

// A collection pays into the player file and marks the fish in the aquarium file: both in one commit.
TEST(SaveCrash, ACollectionIsOneCommitOfBothFiles) {
    starreef::testing::ReturningPlayer player({{{starreef::testing::FishEntry{}}, {}}}, {}, 1000);
    auto& storage = player.t.platform->storage;
    starreef::GameSession session(player.t.platform->services(), {starreef::testing::sourceDataDir(), "", ""});
    auto tap = [&](const std::string& kind) {
        auto all = session.game().scene().all(kind);
        ASSERT_FALSE(all.empty()) << kind;
        const auto box = all.front()->bounds();
        const double x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
        session.frame({{platform::PointerEvent::Type::press, x, y}});
        session.frame({{platform::PointerEvent::Type::release, x, y}});
    };
    tap("o_start");
    for (int i = 0; i < 30; ++i) session.frame({});
    std::vector<platform::FileChanges> commits;
    player.t.disk.beforeEachCommit([&](const platform::FileChanges& c) { commits.push_back(c); });
    tap("o_fish");
    storage.flush();
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].size(), 2u);
    EXPECT_TRUE(commits[0].count("user.txt"));
    EXPECT_TRUE(commits[0].count("aqua0.txt"));
    EXPECT_EQ(session.game().state.realPoints, 1005);
}

// The real game, killed at random moments of a scripted game of collections: the player file and the
// aquarium file always agree (every collection paid in the one is counted in the other). The moment is a
// count of renames seen in the save folder, so the kill always lands in play, however slow the machine.
TEST(SaveCrash, KilledGameLeavesPlayerAndAquariumInStep) {
    std::mt19937 random(7);
    int kills = 0;
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        starreef::testing::ReturningPlayer player({{{starreef::testing::FishEntry{}}, {}}}, {}, 1000);
        const std::string dir = player.t.storageDir;
        const std::string script = dir + "/../" + fs::path(dir).filename().string() + ".script";
        {
            std::ofstream out(script);
            out << "frames 2\ntap-kind o_start\nframes 30\n";
            for (int i = 0; i < 3000; ++i)
                out << "tap-kind o_fish\nframes 2\nclock +61\npause\nframes 2\ntap-kind o_pause\nframes 3\n";
        }
        const int renames = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(renames, 0);
        ASSERT_GE(::inotify_add_watch(renames, dir.c_str(), IN_MOVED_TO), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::execl(STARREEF_GAME_EXE, STARREEF_GAME_EXE, "--headless", "--script", script.c_str(), "--data-dir",
                    dir.c_str(), "--assets", starreef::testing::sourceDataDir().c_str(), "--seed", "3", "--clock",
                    "2026-06-01T12:00:00", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Told when the game ends on its own, which it must not do before the kill.
        const int ended = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
        ASSERT_GE(ended, 0);
        const long killAfter = 1 + static_cast<long>(random() % 150);
        long seen = 0;
        bool endedEarly = false;
        char events[4096];
        while (seen < killAfter && !endedEarly) {
            pollfd fds[2] = {{renames, POLLIN, 0}, {ended, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents) endedEarly = true;
            if (!(fds[0].revents & POLLIN)) continue;
            const ssize_t n = ::read(renames, events, sizeof events);
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                seen += 1;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        ::kill(child, SIGKILL);
        ::close(ended);
        ::close(renames);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_FALSE(endedEarly) << "the game ended after " << seen << " renames";
        kills += WIFSIGNALED(status);
        fs::remove(script);

        FileStorage nextStart(dir);
        const auto user = nextStart.readLines("user.txt").value_or(std::vector<std::string>{});
        const auto aqua = nextStart.readLines("aqua0.txt").value_or(std::vector<std::string>{});
        ASSERT_EQ(user.size(), 19u);
        ASSERT_EQ(aqua.size(), 6u + 22u);
        const double realPoints = std::stod(user[1]);
        const double collections = std::stod(aqua[14]);
        EXPECT_EQ(realPoints, 1000 + 5 * collections) << "collections " << collections;
        // The saves and the install key, nothing torn left behind.
        EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"aqua0.txt", "bgs.txt", "install.key", "mv_quest.txt",
                                                          "user.txt"}));
    }
    EXPECT_EQ(kills, 10);  // the game was still playing when it was killed
}

}  // namespace
