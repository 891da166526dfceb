// Saves written behind the frame: a thread of their own writes them, in order, the newest content of a
// file winning over content still waiting, every read seeing the newest content at once, and nothing
// left unwritten when the storage goes.
#include "core/save_test_helpers.h"

#include "platform/file_storage.h"
#include "support/faulty_disk.h"

#include <gtest/gtest.h>

#include <future>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

using platform::FileChanges;
using platform::FileStorage;
using starreef::testing::FaultyDisk;
using starreef::testing::filesIn;
using starreef::testing::readBytes;

struct Folder {
    Folder() : path(starreef::testing::makeTempDir()) {}
    ~Folder() { std::filesystem::remove_all(path); }
    std::string file(const std::string& name) const { return readBytes(path + "/" + name); }
    std::string path;
};

// A disk that writes only while it is open, and keeps a list of the commits it was given.
class GatedDisk {
public:
    explicit GatedDisk(FaultyDisk& disk) {
        disk.beforeEachCommit([this](const FileChanges& changes) {
            std::unique_lock<std::mutex> lock(mutex_);
            commits_.push_back(changes);
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
        });
    }
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Waits until the thread has taken `n` commits.
    void waitForCommits(std::size_t n) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return commits_.size() >= n; });
    }
    std::vector<FileChanges> commits() {
        std::lock_guard<std::mutex> lock(mutex_);
        return commits_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    std::vector<FileChanges> commits_;
};

TEST(WriteBehind, WaitingWritesAreMergedReadAtOnceAndWrittenInOrder) {
    Folder folder;
    {
        FaultyDisk faulty;
        FileStorage storage(folder.path, true, faulty);
        GatedDisk disk(faulty);
        ASSERT_TRUE(storage.writeText("user.txt", "v1\n"));
        disk.waitForCommits(1);  // v1 is being written, and the disk holds it up
        storage.writeText("user.txt", "v2\n");
        storage.writeText("aqua0.txt", "a2\n");
        storage.writeText("user.txt", "v3\n");
        ASSERT_TRUE(storage.remove("aqua0.txt"));
        storage.writeText("bgs.txt", "b\n");

        // Reads see the newest content while none of it is on the disk.
        EXPECT_EQ(storage.readText("user.txt"), "v3\n");
        EXPECT_EQ(storage.readLines("user.txt"), (std::vector<std::string>{"v3"}));
        EXPECT_FALSE(storage.exists("aqua0.txt"));
        EXPECT_FALSE(storage.readText("aqua0.txt"));
        EXPECT_TRUE(storage.exists("bgs.txt"));
        EXPECT_FALSE(std::filesystem::exists(folder.path + "/user.txt"));

        disk.open();
        EXPECT_TRUE(storage.flush());
        const auto commits = disk.commits();
        ASSERT_EQ(commits.size(), 2u);
        EXPECT_EQ(commits[0], (FileChanges{{"user.txt", "v1\n"}}));
        // v2 was replaced while it waited: never written, and never after v3.
        EXPECT_EQ(commits[1], (FileChanges{{"aqua0.txt", std::nullopt}, {"bgs.txt", "b\n"}, {"user.txt", "v3\n"}}));
        EXPECT_EQ(folder.file("user.txt"), "v3\n");
        EXPECT_EQ(storage.readText("user.txt"), "v3\n");
    }
    EXPECT_EQ(filesIn(folder.path), (std::vector<std::string>{"bgs.txt", "user.txt"}));
}

TEST(WriteBehind, EverythingWaitingIsWrittenWhenTheStorageGoes) {
    Folder folder;
    {
        FaultyDisk disk;
        FileStorage storage(folder.path, true, disk);
        // A slow disk: the first commit is held until every write has been handed over, so the rest wait.
        std::promise<void> handedOver;
        std::shared_future<void> allHandedOver = handedOver.get_future().share();
        disk.beforeEachCommit([allHandedOver](const FileChanges&) { allHandedOver.wait(); });
        for (int i = 0; i < 5; ++i)
            for (const char* name : {"user.txt", "aqua0.txt", "mv_quest.txt"})
                storage.writeText(name, std::string(name) + " " + std::to_string(i) + "\n");
        handedOver.set_value();
    }
    for (const char* name : {"user.txt", "aqua0.txt", "mv_quest.txt"})
        EXPECT_EQ(folder.file(name), std::string(name) + " 4\n");
    EXPECT_EQ(filesIn(folder.path).size(), 3u);  // no temporary file, no journal
}

TEST(WriteBehind, AGroupIsOneCommitHandedOverWhenItEnds) {
    for (bool behind : {false, true}) {
        SCOPED_TRACE(behind);
        Folder folder;
        FaultyDisk disk;
        FileStorage storage(folder.path, behind, disk);
        std::mutex mutex;
        std::vector<FileChanges> commits;
        disk.beforeEachCommit([&](const FileChanges& c) {
            std::lock_guard<std::mutex> lock(mutex);
            commits.push_back(c);
        });
        storage.writeText("aqua0.txt", "a1\n");
        storage.flush();
        storage.beginGroup();
        storage.writeText("user.txt", "u1\n");
        storage.beginGroup();  // groups nest: only the outermost end hands them over
        storage.writeText("user.txt", "u2\n");
        storage.writeText("aqua0.txt", "a2\n");
        storage.endGroup();
        EXPECT_EQ(storage.readText("aqua0.txt"), "a2\n");
        storage.flush();
        EXPECT_EQ(folder.file("aqua0.txt"), "a1\n");  // not yet handed over
        storage.endGroup();
        storage.flush();
        EXPECT_EQ(folder.file("user.txt"), "u2\n");
        EXPECT_EQ(folder.file("aqua0.txt"), "a2\n");
        if (behind) {
            ASSERT_EQ(commits.size(), 2u);
            EXPECT_EQ(commits[1], (FileChanges{{"aqua0.txt", "a2\n"}, {"user.txt", "u2\n"}}));
        }
    }
}

TEST(WriteBehind, AFailureIsReportedOnceUntilASaveSucceedsAndIsTriedAgainWithTheNextSave) {
    for (bool behind : {false, true}) {
        SCOPED_TRACE(behind);
        Folder folder;
        FaultyDisk disk;
        FileStorage storage(folder.path, behind, disk);
        storage.writeText("user.txt", "u0\n");
        storage.flush();

        disk.failNextWriteAfter(1);
        storage.writeText("user.txt", "u1\n");
        EXPECT_FALSE(storage.flush());
        const auto failure = storage.takeFailure();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->folder, folder.path);
        EXPECT_FALSE(failure->reason.empty());
        EXPECT_FALSE(storage.takeFailure());  // once
        EXPECT_EQ(folder.file("user.txt"), "u0\n");

        disk.failNextWriteAfter(0);
        storage.writeText("aqua0.txt", "a1\n");  // fails again: no second report
        EXPECT_FALSE(storage.flush());
        EXPECT_FALSE(storage.takeFailure());

        storage.writeText("bgs.txt", "b1\n");  // goes through, and takes what failed with it
        EXPECT_TRUE(storage.flush());
        EXPECT_EQ(folder.file("user.txt"), "u1\n");
        EXPECT_EQ(folder.file("aqua0.txt"), "a1\n");
        EXPECT_EQ(folder.file("bgs.txt"), "b1\n");
        EXPECT_FALSE(storage.takeFailure());

        disk.failNextWriteAfter(0);  // a new failure after a success is reported again
        storage.writeText("user.txt", "u2\n");
        storage.flush();
        EXPECT_TRUE(storage.takeFailure());
    }
}

TEST(WriteBehind, AFolderThatCannotBeMadeFailsEverySaveWithItsReason) {
    Folder folder;
    starreef::testing::writeBytes(folder.path + "/plain-file", "x");
    FileStorage storage(folder.path + "/plain-file", true);
    storage.writeText("user.txt", "u\n");
    EXPECT_EQ(storage.readText("user.txt"), "u\n");  // the game plays on with what it holds
    EXPECT_FALSE(storage.flush());
    const auto failure = storage.takeFailure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->folder, folder.path + "/plain-file");
    EXPECT_EQ(failure->reason, "Not a directory");
}

}  // namespace
