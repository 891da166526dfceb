// A broken install (its settings or its art) refuses to start with a message naming the file and the key, and
// writes nothing: no save folder is made, no player's purchases are reset.
#include "app/headless_run.h"
#include "core/save_test_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using starreef::testing::TempAssets;

TEST(BrokenInstall, RefusesToStartNamingTheFileAndKeyAndWritesNothing) {
    struct Case {
        // Goes into the failure trace, so a failed check tells which case of the table it belongs
        // to.
        const char* what;
        std::function<void(const TempAssets&)> breakIt;
        // Looked for as a substring of standard error, so a case can pin the file, the key or just
        // the offending value, such as 40000.
        const char* named;
    };
    // The binary settings pass their length, 10, because the bytes end in two NULs, and a string
    // built from the bare literal would stop at the first.
    const Case cases[] = {
        {"no settings", [](const TempAssets& a) { a.remove("settings.ini"); }, "settings.ini is missing"},
        {"empty salt", [](const TempAssets& a) { a.write("settings.ini", "check.salt =\ncheck.repeat = 3\ncheck.open_label = o\n"); },
         "settings.ini: check.salt"},
        {"a repeat count of 10^9", [](const TempAssets& a) { a.write("settings.ini", "check.salt = s\ncheck.repeat = 1000000000\ncheck.open_label = o\n"); },
         "settings.ini: check.repeat"},
        {"binary settings", [](const TempAssets& a) { a.write("settings.ini", std::string("\x89PNG\r\n\x1a\n\0\0", 10)); },
         "check.salt"},
        {"no rules", [](const TempAssets& a) { a.remove("rules.ini"); }, "rules.ini is missing"},
        {"a rule without its value",
         [](const TempAssets& a) {
             auto text = starreef::testing::readBytes(a.dir + "/rules.ini");
             // If the rule is no longer spelled this way, find gives npos and replace throws, so
             // the case fails instead of running with intact rules.
             const auto at = text.find("aquarium.fish = 10");
             text.replace(at, std::string("aquarium.fish = 10").size(), "aquarium.fish =");
             a.write("rules.ini", text);
         },
         "rules.ini: aquarium.fish"},
        {"no sprite manifest", [](const TempAssets& a) { fs::remove(a.dir + "/art/sprites.json"); }, "sprite manifest"},
        {"a picture missing", [](const TempAssets& a) { fs::remove(a.dir + "/art/ui/button_start_0.svg"); },
         "button_start_0.svg is missing"},
        {"an absurd picture size",
         [](const TempAssets& a) {
             auto text = starreef::testing::readBytes(a.dir + "/art/sprites.json");
             const auto at = text.find("\"size\": [");
             // The length runs from the opening quote of the first size entry through its closing
             // bracket, hence the + 1; the rest of the manifest stays as it was.
             text.replace(at, text.find(']', at) - at + 1, "\"size\": [40000, 40000]");
             a.write("art/sprites.json", text);
         },
         "40000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh assets for each case, so one case's damage can't cause the next one's refusal.
        TempAssets assets;
        // The art is a real copy because cases delete and rewrite files in it. Fonts and sounds
        // are only linked to the source data, so a case that changes those would need a copy too.
        fs::copy(starreef::testing::sourceDataDir() + "/art", assets.dir + "/art", fs::copy_options::recursive);
        fs::create_directory_symlink(starreef::testing::sourceDataDir() + "/fonts", assets.dir + "/fonts");
        fs::create_directory_symlink(starreef::testing::sourceDataDir() + "/sounds", assets.dir + "/sounds");
        c.breakIt(assets);
        // The test only names this folder and never makes it, so finding it after the run means
        // the game did.
        const std::string storage = assets.dir + "/never-made";
        starreef::testing::writeBytes(assets.dir + "/script.txt", "frames 2\ntap-kind o_start\nframes 2\n");
        starreef::HeadlessRunOptions o;
        o.script = assets.dir + "/script.txt";
        o.storageDir = storage;
        o.assetsDir = assets.dir;
        std::ostringstream out, err;
        EXPECT_EQ(starreef::runHeadless(o, out, err), 1);
        EXPECT_NE(err.str().find("cannot start"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.named), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(storage));
    }
}

}  // namespace
