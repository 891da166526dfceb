// The window takes the headless driver's options where they make sense, refuses the others by name, and never
// passes over an option it does not know.
#include "app/command_line.h"
#include "app/game_process.h"
#include "app/told_services.h"
#include "core/save_test_helpers.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/null_renderer.h"
#include "platform/seeded_random.h"
#include "platform/system_clock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using starreef::CommandLine;

// What one call of the parser gave. An empty `status` means the options were accepted and the run
// can go on; otherwise it is the exit status to stop with.
struct Parsed {
    std::optional<int> status;
    std::string err;
    CommandLine line;
};

// Puts the program's name in front, as main would receive it. The pointers in argv point into the
// strings of `args`, so the insertion has to come before they are collected, and `args` must not
// change until the parser returns.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "starreef");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    Parsed p;
    std::ostringstream out, err;
    p.status = starreef::parseCommandLine(static_cast<int>(argv.size()), argv.data(), p.line, out, err);
    p.err = err.str();
    return p;
}

TEST(WindowOptions, EachOptionInEachMode) {
    const std::string work = starreef::testing::makeTempDir();
    const std::string script = work + "/script.txt";
    starreef::testing::writeBytes(script, "frames 1\n");
    struct Case {
        std::vector<std::string> args;
        bool headlessTakes, windowTakes;
        // Compared only where windowTakes is false, so the accepted rows leave it empty. It is
        // looked for as a part of the message: where both modes refuse, naming the option or the
        // value is enough.
        std::string windowSays;  // the refusal in the window
    };
    const Case cases[] = {
        {{"--data-dir", work + "/save"}, true, true, ""},
        {{"--assets", work}, true, true, ""},
        {{"--seed", "12"}, true, true, ""},
        {{"--clock", "2030-05-06T07:08:09"}, true, true, ""},
        {{"--language", "de"}, true, true, ""},
        {{"--network", "off"}, true, true, ""},
        {{"--ranking-url", "http://127.0.0.1:9/"}, true, true, ""},
        {{"--os", "ios"}, true, false, "--os is only for --headless"},
        {{"--os-version", "12"}, true, false, "--os-version is only for --headless"},
        {{"--script", script}, true, false, "--script is only for --headless"},
        {{"--speed", "3"}, false, false, "--speed"},
        {{"leftover"}, false, false, "leftover"},
        {{"--language", ""}, false, false, "--language"},
        {{"--network", "maybe"}, false, false, "--network"},
        {{"--seed", ""}, false, false, "--seed"},
    };
    for (const Case& c : cases) {
        // A stray word such as "leftover" is a row with a single argument, so args[1] is read only
        // when it exists.
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        std::vector<std::string> headless{"--headless"};
        // Each headless run gets a script, except in the row that tests --script, which brings its
        // own; adding one there would give the option twice.
        if (c.args[0] != "--script") headless.insert(headless.end(), {"--script", script});
        headless.insert(headless.end(), c.args.begin(), c.args.end());
        const Parsed h = parse(headless);
        // A status is there exactly when the options are refused, hence the negation.
        EXPECT_EQ(h.status.has_value(), !c.headlessTakes) << h.err;
        if (!c.headlessTakes) EXPECT_EQ(h.status, 2);
        // The same arguments without --headless select the window.
        const Parsed w = parse(c.args);
        EXPECT_EQ(w.status.has_value(), !c.windowTakes) << w.err;
        if (!c.windowTakes) {
            EXPECT_EQ(w.status, 2);
            EXPECT_NE(w.err.find(c.windowSays), std::string::npos) << w.err;
        }
    }
    fs::remove_all(work);
}

TEST(WindowOptions, TheWindowGetsWhatItWasToldAndNothingElse) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit number. It does not fit a signed one, and
    // a double would round it to 2^64, so it shows that the value is read at full width.
    Parsed p = parse({"--ranking-url", "http://127.0.0.1:9/", "--language", "de", "--network", "off", "--seed",
                      "18446744073709551615", "--clock", "2030-05-06T07:08:09", "--data-dir", "/tmp/x"});
    ASSERT_FALSE(p.status) << p.err;
    ASSERT_FALSE(p.line.headless);
    const starreef::WindowRunOptions& o = p.line.windowOptions;
    EXPECT_EQ(o.rankingUrl, "http://127.0.0.1:9/");
    EXPECT_EQ(o.language, "de");
    EXPECT_EQ(o.network, false);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.clock, "2030-05-06T07:08:09");
    EXPECT_EQ(o.storageDir, "/tmp/x");
    // Left out, each is the machine's own: the window is not told English, a connection or a time.
    p = parse({});
    ASSERT_FALSE(p.status) << p.err;
    EXPECT_FALSE(p.line.windowOptions.language || p.line.windowOptions.network || p.line.windowOptions.seed ||
                 p.line.windowOptions.clock);
    // The two folders are different: left out, they still come back filled in.
    EXPECT_FALSE(p.line.windowOptions.storageDir.empty());
    EXPECT_FALSE(p.line.windowOptions.assetsDir.empty());
}

// The window's services with the told facts in place of the machine's.
TEST(WindowOptions, ToldFactsReplaceTheMachinesOwn) {
    platform::NullRenderer renderer;
    platform::HeadlessOptions ho;
    ho.storageDir = starreef::testing::makeTempDir();
    ho.clockStart = 1'000'000;
    ho.language = "fr";
    ho.network = true;
    // The machine is French, online and at time 1,000,000. Each of these differs from the told
    // fact below, so a value that slips through from the machine shows up.
    platform::HeadlessPlatform machine(ho, renderer);
    {
        starreef::ToldFacts facts{42, 2'000'000, "de", false};
        starreef::ToldServices told(machine.services(), facts);
        platform::Services& s = told.services();
        EXPECT_EQ(s.clock.now(), 2'000'000);
        machine.clock.advance(5);  // the told clock runs on with the machine's
        // 2,000,000 + 5: the told time is a starting point that moves with the machine's clock,
        // not a fixed answer.
        EXPECT_EQ(s.clock.now(), 2'000'005);
        platform::SeededRandom same(42);
        // The two generators are seeded from different clock values, 2,000,005 and 123, and still
        // have to agree. A told seed therefore stays in force when seedFromClock is called.
        s.random.seedFromClock(s.clock.now());
        same.seedFromClock(123);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(s.random.whole(0, 1'000'000), same.whole(0, 1'000'000));
        EXPECT_EQ(s.device.language(), "de");
        EXPECT_FALSE(s.device.networkAvailable());
        // Offline, a request fails at once and never reaches the machine's client.
        platform::HttpRequest request;
        request.url = "http://127.0.0.1:9/index.php?mode=getData";
        // Posting gives an id even offline, and the failure comes through poll under that id with
        // status 0, so callers need no separate path for it.
        const int id = s.http.post(request);
        const auto answers = s.http.poll();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].requestId, id);
        EXPECT_EQ(answers[0].status, 0);
        EXPECT_TRUE(machine.http.sent.empty());
    }
    {
        starreef::ToldServices told(machine.services(), {});
        platform::Services& s = told.services();
        // With nothing told, the clock, random source and HTTP client must be the machine's own
        // objects, so their addresses are compared. For the device only the answers are compared.
        EXPECT_EQ(&s.clock, &machine.services().clock);
        EXPECT_EQ(&s.random, &machine.services().random);
        EXPECT_EQ(&s.http, &machine.services().http);
        EXPECT_EQ(s.device.language(), "fr");
        EXPECT_TRUE(s.device.networkAvailable());
    }
    fs::remove_all(ho.storageDir);
}

// The real executable: a refused option stops it before any window; the accepted ones start the game (on SDL's
// off-screen driver), which makes its install key and stops cleanly on SIGTERM.
TEST(WindowOptions, TheWindowStartsWithItsOptionsAndRefusesTheOthers) {
    const std::string work = starreef::testing::makeTempDir();
    // SDL's offscreen and dummy drivers let the real executable run without a display or a sound
    // card.
    const std::vector<std::pair<std::string, std::string>> env{{"SDL_VIDEODRIVER", "offscreen"},
                                                                {"SDL_AUDIODRIVER", "dummy"}};
    const auto refused = starreef::testing::runProcess({STARREEF_GAME_EXE, {"--os", "android"}, work, env});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("--os is only for --headless"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(work + "/save"));

    starreef::testing::GameProcess game(
        {STARREEF_GAME_EXE,
         {"--data-dir", work + "/save", "--ranking-url", "http://127.0.0.1:9/", "--language", "de", "--network",
          "off", "--seed", "3", "--clock", "2030-05-06T07:08:09"},
         work,
         env});
    // The key file is the sign that the game is up; SIGTERM would by default just kill a process
    // that does not handle it yet. This is an EXPECT so that the game is still stopped, and its
    // error output shown, when the file does not come in time.
    EXPECT_TRUE(game.waitForFile(work + "/save/install.key", 60));
    const auto stopped = game.finish(SIGTERM);
    EXPECT_EQ(stopped.status, 0) << stopped.err;
    fs::remove_all(work);
}

}  // namespace
