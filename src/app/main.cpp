// Star Reef: in a window, or headless driven by a script.
#include "app/headless_run.h"
#include "app/command_line.h"
#include "app/locations.h"
#include "app/window_run.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <optional>

int main(int argc, char** argv) {
    CLI::App app{"Star Reef"};
    bool headless = false;
    std::string script, dataDir, assets, clock, language = "en", os = "other", network = "on", rankingUrl;
    std::string seedText;
    double osVersion = 0;
    app.add_flag("--headless", headless, "run without a window, driven by --script");
    app.add_option("--script", script, "script of commands for the headless mode");
    app.add_option("--data-dir", dataDir, "folder of the save files");
    app.add_option("--assets", assets, "folder of the shipped data");
    app.add_option("--seed", seedText, "fixed seed of the random source (a whole number, 0 or more)");
    app.add_option("--clock", clock, "start of the wall clock, YYYY-MM-DDTHH:MM:SS local time");
    app.add_option("--language", language, "device language code");
    app.add_option("--os", os, "device OS")->check(CLI::IsMember({"ios", "android", "other"}));
    app.add_option("--os-version", osVersion, "device OS version");
    app.add_option("--network", network, "network connection")->check(CLI::IsMember({"on", "off"}));
    app.add_option("--ranking-url", rankingUrl, "base address of the ranking service");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    std::optional<std::uint64_t> seed;
    if (!seedText.empty()) {
        seed = starreef::wholeSeed(seedText);
        if (!seed) {
            std::cerr << "--seed takes a whole number from 0 to 18446744073709551615, not " << seedText << "\n";
            return 2;
        }
    }
    if (const std::string problem = starreef::commandLineProblem(app.count("--data-dir") > 0, dataDir,
                                                                 headless ? script : "", clock);
        !problem.empty()) {
        std::cerr << problem << "\n";
        return 2;
    }
    if (dataDir.empty()) dataDir = starreef::defaultStorageDir();
    if (assets.empty()) assets = starreef::findAssetsDir();

    if (headless) {
        if (script.empty()) {
            std::cerr << "--headless needs --script FILE\n";
            return 2;
        }
        starreef::HeadlessRunOptions o;
        o.script = script;
        o.storageDir = dataDir;
        o.assetsDir = assets;
        o.seed = seed;
        if (!clock.empty()) o.clock = clock;
        o.language = language;
        o.os = os;
        o.osVersion = osVersion;
        o.network = network == "on";
        o.rankingUrl = rankingUrl;
        return starreef::runHeadless(o, std::cout, std::cerr);
    }
    return starreef::runWindow({dataDir, assets, os, osVersion});
}
