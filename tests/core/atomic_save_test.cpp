// Save files are replaced whole: a write that fails part-way leaves the previous file as it was.
#include "core/save_test_helpers.h"

#include "core/aquarium_file.h"
#include "core/player_file.h"

#include "platform/disk_commit.h"
#include "platform/file_storage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using starreef::testing::readBytes;
using starreef::testing::TestGame;

void expectNoTemporaryFiles(const TestGame& t) {
    for (const auto& name : starreef::testing::filesIn(t.storageDir))
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST(AtomicSave, FailedWriteKeepsThePreviousFile) {
    TestGame t;
    auto& storage = t.platform->storage;
    auto& disk = t.disk;
    const std::string before = "first line\nsecond line\n";
    ASSERT_TRUE(storage.writeText("bgs.txt", before));
    const std::string after = "a longer replacement\nwith\nseveral\nlines\n";
    for (std::size_t failAt : {std::size_t(0), std::size_t(1), after.size() / 2, after.size() - 1}) {
        SCOPED_TRACE(failAt);
        disk.failNextWriteAfter(failAt);
        EXPECT_FALSE(storage.writeLines("bgs.txt", {"a longer replacement", "with", "several", "lines"}));
        EXPECT_EQ(readBytes(t.storageDir + "/bgs.txt"), before);
        expectNoTemporaryFiles(t);
    }
    // The hook is spent on one write: the next one goes through.
    ASSERT_TRUE(storage.writeText("bgs.txt", after));
    EXPECT_EQ(readBytes(t.storageDir + "/bgs.txt"), after);
    // A limit the text does not reach does not fail it.
    disk.failNextWriteAfter(before.size());
    EXPECT_TRUE(storage.writeText("bgs.txt", before));
    EXPECT_EQ(readBytes(t.storageDir + "/bgs.txt"), before);
    expectNoTemporaryFiles(t);
}

TEST(AtomicSave, FailedFirstWriteLeavesNoFile) {
    TestGame t;
    t.disk.failNextWriteAfter(3);
    EXPECT_FALSE(t.platform->storage.writeText("mv_quest.txt", "fish\nabc\n"));
    EXPECT_FALSE(t.platform->storage.exists("mv_quest.txt"));
    expectNoTemporaryFiles(t);
}

TEST(AtomicSave, GameSavesSurviveAFailedWrite) {
    TestGame t;
    auto& s = t.state();
    s.Name = "Reef";
    s.Points = 100;
    s.language = "en";
    s.Aquas = 1;
    s.playSound = s.playFX = "on";
    starreef::saveUser(*t.game);
    starreef::generateAqua(*t.game);
    const std::string user = readBytes(t.storageDir + "/user.txt");
    const std::string aqua = readBytes(t.storageDir + "/aqua0.txt");

    s.Points = 999999;
    t.disk.failNextWriteAfter(user.size() / 2);
    starreef::saveUser(*t.game);
    EXPECT_EQ(readBytes(t.storageDir + "/user.txt"), user);

    s.fishStars[0] = 0;
    t.disk.failNextWriteAfter(10);
    starreef::saveAqua(*t.game);
    EXPECT_EQ(readBytes(t.storageDir + "/aqua0.txt"), aqua);
    expectNoTemporaryFiles(t);

    // And the file still reads as before.
    starreef::loadUser(*t.game);
    EXPECT_EQ(s.Points, 100);
}

// A link planted at a temporary file's name while the game runs is replaced, never written through to its
// target; the save still goes to its own file.
TEST(AtomicSave, ALinkAtTheTemporaryNameIsNotWrittenThrough) {
    TestGame t;
    const std::string outside = starreef::testing::makeTempDir() + "/target";
    starreef::testing::writeBytes(outside, "not the game's\n");
    ASSERT_EQ(::symlink(outside.c_str(), (t.storageDir + "/user.txt.tmp").c_str()), 0);
    ASSERT_TRUE(t.platform->storage.writeText("user.txt", "saved\n"));
    ASSERT_TRUE(t.platform->storage.flush());
    EXPECT_EQ(readBytes(outside), "not the game's\n");
    EXPECT_EQ(readBytes(t.storageDir + "/user.txt"), "saved\n");
    EXPECT_FALSE(std::filesystem::is_symlink(t.storageDir + "/user.txt"));
    expectNoTemporaryFiles(t);
    std::filesystem::remove_all(std::filesystem::path(outside).parent_path());
}

// A FIFO at the journal's name would block the start for ever if it were opened as a file: it is no
// commit of ours and goes, and the save files stay as they were.
TEST(AtomicSave, AJournalThatIsNoRegularFileIsDroppedAtStart) {
    const std::string dir = starreef::testing::makeTempDir();
    starreef::testing::writeBytes(dir + "/user.txt", "old\n");
    ASSERT_EQ(::mkfifo((dir + "/" + platform::journalName).c_str(), 0600), 0);
    platform::FileStorage storage(dir);
    EXPECT_EQ(storage.readText("user.txt"), "old\n");
    EXPECT_EQ(starreef::testing::filesIn(dir), (std::vector<std::string>{"user.txt"}));
    std::filesystem::remove_all(dir);
}

}  // namespace
