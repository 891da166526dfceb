// The game installed as a desktop game: into a fresh prefix with `cmake --install`, and as the .deb that CPack
// makes. The installed game finds its data from where it was installed and runs from any folder.
#include "app/game_process.h"
#include "core/save_test_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using starreef::testing::ProcessResult;
using starreef::testing::runProcess;

const std::string appId = STARREEF_APP_ID;

// The shell's own lookup answers: command -v exits with 0 when it finds the tool, and its output
// is thrown away.
bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The program must be given as a path, since the child is started with execv, which doesn't search
// PATH. The work folder is the tool's current folder and receives its output files, which the next
// run there overwrites; the result holds its own copy of the text.
ProcessResult runTool(const std::string& program, std::vector<std::string> args, const std::string& work) {
    return runProcess({program, std::move(args), work, {}});
}

// What must be under an installed prefix.
void expectInstalledFiles(const fs::path& prefix) {
    // EXPECT rather than ASSERT, so one run lists every missing file.
    for (const std::string& file : std::vector<std::string>{"bin/starreef", "bin/starreef-ranking", "share/starreef/settings.ini", "share/starreef/lang_de.txt",
          "share/starreef/art/sprites.json", "share/applications/" + appId + ".desktop",
          "share/metainfo/" + appId + ".metainfo.xml", "share/icons/hicolor/scalable/apps/" + appId + ".svg",
          "share/man/man6/starreef.6", "share/man/man1/starreef-ranking.1"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string png = "share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                                "/apps/" + appId + ".png";
        // Fatal, because the header is read next; it leaves only this helper, and the calling test
        // goes on.
        ASSERT_TRUE(fs::is_regular_file(prefix / png)) << png;
        // A PNG of that size: width and height in the header's IHDR chunk.
        const std::string bytes = starreef::testing::readBytes((prefix / png).string());
        // The size fields below end at byte 23.
        ASSERT_GT(bytes.size(), 24u);
        // Byte 0 of a PNG is not a letter; the three letters follow it.
        EXPECT_EQ(bytes.substr(1, 3), "PNG");
        // Unsigned, because a plain char may be signed: the 0x80 of a 128 pixel icon would turn
        // negative and spoil the sum.
        auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
        // Four bytes, highest first: 512 is stored as 0, 0, 2, 0, and 2 << 8 gives 512.
        EXPECT_EQ((at(16) << 24) | (at(17) << 16) | (at(18) << 8) | at(19), size) << png;
        EXPECT_EQ((at(20) << 24) | (at(21) << 16) | (at(22) << 8) | at(23), size) << png;
    }
    EXPECT_FALSE(fs::exists(prefix / "share/starreef/ECONOMY.md"));  // notes for developers stay behind
}

// The installed game, started from a folder with no data of its own in reach, plays a few frames headless.
void expectTheGameRuns(const fs::path& game, const std::string& work) {
    // This becomes the game's current folder, so the relative script name is found here and the
    // dump is expected here too.
    const std::string elsewhere = work + "/elsewhere";
    fs::create_directories(elsewhere);
    starreef::testing::writeBytes(elsewhere + "/script.txt",
                                  "frames 3\ntap-kind o_start\nframes 10\ntap-kind o_fish\nframes 2\ndump state.json\n");
    const ProcessResult r = runProcess({game.string(),
                                        {"--headless", "--script", "script.txt", "--data-dir", elsewhere + "/save"},
                                        elsewhere,
                                        {}});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string dump = starreef::testing::readBytes(elsewhere + "/state.json");
    // The dump is taken after the tap on o_start, so the room's name in it shows that the game got
    // past its start. A failure prints only the first 300 characters.
    EXPECT_NE(dump.find("\"rm_game\""), std::string::npos) << dump.substr(0, 300);
    EXPECT_TRUE(fs::exists(elsewhere + "/save/user.txt"));
}

TEST(Install, IntoAFreshPrefixEverythingIsThereAndTheGameRunsFromAnyFolder) {
    const std::string work = starreef::testing::makeTempDir();
    // The space checks that installing and starting work with a path that needs care in quoting.
    const fs::path prefix = fs::path(work) / "prefix with space";
    const ProcessResult installed =
        runTool(STARREEF_CMAKE, {"--install", STARREEF_BUILD_DIR, "--prefix", prefix.string()}, work);
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    expectInstalledFiles(prefix);
    expectTheGameRuns(prefix / "bin/starreef", work);

    // The validators are optional: without them on the machine these checks are left out and the
    // test can still pass.
    if (onPath("desktop-file-validate")) {
        // env does the PATH search that runProcess doesn't.
        const auto r = runTool("/usr/bin/env",
                               {"desktop-file-validate", (prefix / "share/applications" / (appId + ".desktop")).string()},
                               work);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        // The validator can exit with 0 and still print hints, so its output must be empty as
        // well.
        EXPECT_EQ(r.out + r.err, "");  // not even a hint
    }
    if (onPath("appstreamcli")) {
        const auto r = runTool("/usr/bin/env",
                               {"appstreamcli", "validate", "--no-net", "--explain",
                                (prefix / "share/metainfo" / (appId + ".metainfo.xml")).string()},
                               work);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        // Checks the installed tree as a whole, where the call above looks at the metainfo file
        // alone.
        const auto tree = runTool("/usr/bin/env", {"appstreamcli", "validate-tree", "--no-net", prefix.string()}, work);
        EXPECT_EQ(tree.status, 0) << tree.out << tree.err;
    }
    fs::remove_all(work);
}

// The .deb: its dependencies found by dpkg-shlibdeps, and its files, unpacked anywhere, a working game.
TEST(Install, TheDebianPackageHoldsAGameThatRuns) {
    if (!onPath("dpkg-deb") || !onPath("dpkg-shlibdeps")) GTEST_SKIP() << "no dpkg tools on this machine";
    const std::string work = starreef::testing::makeTempDir();
    // With -B the package is written to the work folder, where the loop below looks for it.
    const ProcessResult packed = runTool(
        STARREEF_CPACK, {"--config", std::string(STARREEF_BUILD_DIR) + "/CPackConfig.cmake", "-B", work}, work);
    ASSERT_EQ(packed.status, 0) << packed.out << packed.err;
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(work))
        if (entry.path().extension() == ".deb") deb = entry.path();
    // Still empty when the folder holds no .deb, even though CPack reported success.
    ASSERT_FALSE(deb.empty()) << packed.out;

    const auto depends = runTool("/usr/bin/env", {"dpkg-deb", "--field", deb.string(), "Depends"}, work);
    ASSERT_EQ(depends.status, 0) << depends.err;
    // Looked for as substrings, so version bounds in the field don't matter.
    for (const char* library : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0",
                                "libcurl4", "libsqlite3-0", "fonts-dejavu-core"})
        EXPECT_NE(depends.out.find(library), std::string::npos) << library << " not in " << depends.out;

    // Unpacked, not installed, so the system's package database is left alone. The package's files
    // lie under usr, which therefore serves as the prefix.
    const fs::path root = fs::path(work) / "root";
    const auto unpacked = runTool("/usr/bin/env", {"dpkg-deb", "--extract", deb.string(), root.string()}, work);
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    expectInstalledFiles(root / "usr");
    expectTheGameRuns(root / "usr/bin/starreef", work);
    fs::remove_all(work);
}

}  // namespace
