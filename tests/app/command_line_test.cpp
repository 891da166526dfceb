// The command line: every option that names something impossible gets a clear message and status 2.
#include "core/save_test_helpers.h"
#include "platform/folder_lock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct GameRun {
    int status = -1;
    std::string err;
};

// Runs the game with these arguments; standard error goes to a file that is read back.
GameRun runGame(const std::vector<std::string>& args, const std::string& work) {
    const std::string errFile = work + "/stderr.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(STARREEF_GAME_EXE)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!std::freopen(errFile.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout)) ::_exit(126);
        ::execv(STARREEF_GAME_EXE, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, starreef::testing::readBytes(errFile)};
}

TEST(CommandLine, ImpossibleOptionsGetAMessageAndStatusTwo) {
    const std::string work = starreef::testing::makeTempDir();
    const std::string script = work + "/script.txt", fifo = work + "/fifo", file = work + "/plain.txt";
    starreef::testing::writeBytes(script, "frames 1\n");
    starreef::testing::writeBytes(file, "not a folder\n");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string data = work + "/data";
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const Case cases[] = {
        {{"--clock", "2026-02-30T10:00:00"}, "--clock 2026-02-30T10:00:00"},
        {{"--clock", "0000-01-01T00:00:00"}, "--clock 0000-01-01"},
        {{"--clock", "2026-13-01T00:00:00"}, "--clock"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--seed", "99999999999999999999999"}, "--seed takes a whole number"},
        {{"--data-dir", file}, "is not a folder"},
        {{"--data-dir", ""}, "--data-dir takes a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        std::vector<std::string> args{"--headless", "--script", script};
        if (c.args[0] != "--data-dir") args.insert(args.end(), {"--data-dir", data});
        args.insert(args.end(), c.args.begin(), c.args.end());
        const GameRun r = runGame(args, work);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_LT(r.err.size(), 200u) << r.err;  // one clear line, not a page of ranges
    }
    for (const std::string& notAFile : {work, fifo}) {
        const GameRun r = runGame({"--headless", "--script", notAFile, "--data-dir", data}, work);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("is not a file"), std::string::npos) << r.err;
    }
    // A leap day and a plain seed are fine.
    EXPECT_EQ(runGame({"--headless", "--script", script, "--data-dir", data, "--clock", "2028-02-29T23:59:59",
                       "--seed", "18446744073709551615"},
                      work)
                  .status,
              0);
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
}

}  // namespace

namespace {

// Two games on one save folder would tear each other's files: the second says so and leaves.
TEST(CommandLine, ASecondGameOnTheSameFolderSaysSoAndExits) {
    const std::string work = starreef::testing::makeTempDir();
    const std::string data = work + "/data", script = work + "/script.txt";
    std::filesystem::create_directory(data);
    starreef::testing::writeBytes(script, "frames 1\n");
    {
        const auto first = platform::FolderLock::take(data);
        ASSERT_TRUE(first.has_value());
        const GameRun second = runGame({"--headless", "--script", script, "--data-dir", data}, work);
        EXPECT_EQ(second.status, 1);
        EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
        EXPECT_TRUE(starreef::testing::filesIn(data).empty());  // it wrote nothing
    }
    // Once the first has gone, the folder is free again.
    EXPECT_EQ(runGame({"--headless", "--script", script, "--data-dir", data}, work).status, 0);
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
}

}  // namespace
