// The install key: made once per storage folder from the system's random source, kept to the user.
#include "platform/install_key.h"

#include "support/test_game.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using starreef::testing::makeTempDir;

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

unsigned mode(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

TEST(InstallKey, MadeAtTheFirstStartKeptAfterwardsAndReadableByTheUserOnly) {
    const std::string a = makeTempDir(), b = makeTempDir() + "/not/yet/there";
    const auto key = platform::installKey(a);
    ASSERT_TRUE(key);
    EXPECT_TRUE(platform::isInstallKey(*key));
    const std::string path = a + "/install.key";
    EXPECT_EQ(fileText(path), *key + "\n");
    EXPECT_EQ(mode(path), 0600u);
    EXPECT_EQ(platform::installKey(a), key);
    // Another install, another key.
    const auto other = platform::installKey(b);
    ASSERT_TRUE(other);
    EXPECT_NE(*other, *key);
    // A key file opened to others is closed to them again.
    ::chmod(path.c_str(), 0644);
    EXPECT_EQ(platform::installKey(a), key);
    EXPECT_EQ(mode(path), 0600u);
    fs::remove_all(a);
    fs::remove_all(fs::path(b).parent_path().parent_path());
}

TEST(InstallKey, AFileThatHoldsNoKeyIsReplaced) {
    for (const std::string text : {"", "short\n", "0123456789ABCDEF0123456789ABCDEF\n",
                                   "0123456789abcdef0123456789abcdefff\n", "0123456789abcdef0123456789abcde\n"}) {
        SCOPED_TRACE(text);
        const std::string dir = makeTempDir();
        std::ofstream(dir + "/install.key") << text;
        const auto key = platform::installKey(dir);
        ASSERT_TRUE(key);
        EXPECT_TRUE(platform::isInstallKey(*key));
        EXPECT_EQ(fileText(dir + "/install.key"), *key + "\n");
        EXPECT_EQ(mode(dir + "/install.key"), 0600u);
        fs::remove_all(dir);
    }
    // A key written without its line end is still the key.
    const std::string dir = makeTempDir();
    std::ofstream(dir + "/install.key") << "00112233445566778899aabbccddeeff";
    EXPECT_EQ(platform::installKey(dir), "00112233445566778899aabbccddeeff");
    fs::remove_all(dir);
}

}  // namespace
