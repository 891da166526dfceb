/*
 * Turns argv into the options of one mode, or into an exit status. CLI11 checks the form of each
 * option, then misplacedOption, wholeSeed and commandLineProblem judge what the parser was not
 * told to check. Only when all of them pass are the default folders filled in and the result
 * written, so a refused command line leaves `line` as the caller passed it.
 */
#include "app/command_line.h"

#include "app/locations.h"
#include "platform/system_clock.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>

namespace starreef {

namespace fs = std::filesystem;

namespace {

// The first option of the other mode on the command line, as a message; "" when there is none.
std::string misplacedOption(const CLI::App& app, bool headless) {
    // The table holds headless-only options alone, so the headless mode has nothing to refuse.
    if (headless) return "";
    // Counts appearances instead of comparing values: "--os other" in the window equals the
    // default, yet is still refused.
    for (const HeadlessOnlyOption& o : headlessOnlyOptions)
        if (app.count(o.name) > 0)
            return std::string(o.name) + " is only for --headless: " + o.why;
    return "";
}

}  // namespace

std::optional<int> parseCommandLine(int argc, const char* const* argv, CommandLine& line, std::ostream& out,
                                    std::ostream& err) {
    CLI::App app{"Star Reef: in a window, or headless driven by a script"};
    bool headless = false;
    std::string script, dataDir, assets, clock, language, os = "other", network, rankingUrl, seedText;
    double osVersion = 0;
    // A text option given with an empty value is a mistake, not the option left out.
    const CLI::Validator notEmpty([](std::string& value) { return value.empty() ? "takes a value, not an empty text" : ""; },
                                  "", "not empty");
    app.add_flag("--headless", headless, "run without a window, driven by --script");
    app.add_option("--script", script, "script of commands for the headless mode (headless only)")->check(notEmpty);
    app.add_option("--data-dir", dataDir, "folder of the save files");
    app.add_option("--assets", assets, "folder of the shipped data")->check(notEmpty);
    // Kept as text so that wholeSeed decides what counts as a number; an empty value fails there
    // too, so it needs no notEmpty.
    app.add_option("--seed", seedText, "fixed seed of the random source (a whole number, 0 or more)");
    app.add_option("--clock", clock, "start of the wall clock, YYYY-MM-DDTHH:MM:SS local time")->check(notEmpty);
    app.add_option("--language", language, "device language code (headless default: en)")->check(notEmpty);
    app.add_option("--os", os, "device OS (headless only)")->check(CLI::IsMember({"ios", "android", "other"}));
    app.add_option("--os-version", osVersion, "device OS version (headless only)");
    app.add_option("--network", network, "network connection")->check(CLI::IsMember({"on", "off"}));
    app.add_option("--ranking-url", rankingUrl, "base address of the ranking service")->check(notEmpty);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help arrives as a ParseError as well, with exit code 0; the other codes of CLI11 are
        // all folded into 2.
        return app.exit(e, out, err) == 0 ? 0 : 2;
    }
    auto fail = [&err](const std::string& message) {
        err << message << "\n";
        return 2;
    };
    if (const std::string problem = misplacedOption(app, headless); !problem.empty()) return fail(problem);
    if (headless && script.empty()) return fail("--headless needs --script FILE");
    std::optional<std::uint64_t> seed;
    if (app.count("--seed") > 0) {
        seed = wholeSeed(seedText);
        if (!seed) return fail("--seed takes a whole number from 0 to 18446744073709551615, not " + seedText);
    }
    // In the window the script is sure to be empty here, since misplacedOption has already refused
    // --script.
    if (const std::string problem = commandLineProblem(app.count("--data-dir") > 0, dataDir, script, clock);
        !problem.empty())
        return fail(problem);
    // Empty can now only mean that --data-dir was left out, as an empty value on the command line
    // was refused above.
    if (dataDir.empty()) dataDir = defaultStorageDir();
    if (assets.empty()) assets = findAssetsDir();

    line.headless = headless;
    if (headless) {
        HeadlessRunOptions& o = line.headlessOptions;
        o.script = script;
        o.storageDir = dataDir;
        o.assetsDir = assets;
        o.seed = seed;
        if (!clock.empty()) o.clock = clock;
        if (!language.empty()) o.language = language;
        o.os = os;
        o.osVersion = osVersion;
        // On unless told otherwise: a missing option and "on" both differ from "off".
        o.network = network != "off";
        o.rankingUrl = rankingUrl;
    } else {
        WindowRunOptions& o = line.windowOptions;
        o.storageDir = dataDir;
        o.assetsDir = assets;
        o.rankingUrl = rankingUrl;
        o.seed = seed;
        if (!clock.empty()) o.clock = clock;
        if (!language.empty()) o.language = language;
        // Without --network the field keeps the default of WindowRunOptions instead of being
        // forced on or off.
        if (!network.empty()) o.network = network == "on";
    }
    return std::nullopt;
}

std::string commandLineProblem(bool dataDirGiven, const std::string& dataDir, const std::string& script,
                               const std::string& clock) {
    // With it the filesystem queries answer false on an error instead of throwing: a script that
    // cannot be examined counts as not a file.
    std::error_code ec;
    if (dataDirGiven && dataDir.empty()) return "--data-dir takes a folder, not an empty name";
    // A folder that does not exist yet passes; an existing path of another kind is refused.
    if (!dataDir.empty() && fs::exists(dataDir, ec) && !fs::is_directory(dataDir, ec))
        return "--data-dir " + dataDir + " is not a folder";
    if (!script.empty() && !fs::is_regular_file(script, ec)) return "--script " + script + " is not a file";
    platform::DateTime parts;
    if (!clock.empty() && !platform::parseLocalTime(clock, parts))
        return "--clock " + clock + " is no moment: it takes YYYY-MM-DDTHH:MM:SS, a real date from 1970 to 9999";
    return "";
}

std::optional<std::uint64_t> wholeSeed(const std::string& text) {
    std::uint64_t value = 0;
    // from_chars takes no leading space or plus sign and reports overflow, while the end check
    // catches leftovers: "1e3" reads 1 and stops at the e, short of the end, so it is refused.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace starreef
