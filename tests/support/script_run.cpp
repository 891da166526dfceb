/*
 * Turns a list of script lines into a file, runs the headless game on it, and returns its exit
 * code, output and parsed dumps. A bare dump line is given a numbered file as it is written, and
 * those files are read back in the same order after the run. The storage folder stays in the
 * caller's options, so a second run with them works on the same saves.
 */
#include "support/script_run.h"

#include "app/headless_run.h"
#include "platform/file_storage.h"
#include "support/test_game.h"

#include <fstream>
#include <sstream>

namespace starreef::testing {

ScriptResult runScript(const std::vector<std::string>& lines, ScriptOptions& o) {
    if (o.storageDir.empty()) o.storageDir = makeTempDir();
    std::string work = makeTempDir();
    std::vector<std::string> dumpFiles;
    std::ofstream script(work + "/script.txt");
    for (const std::string& line : lines) {
        if (line == "dump") {
            dumpFiles.push_back(work + "/dump" + std::to_string(dumpFiles.size()) + ".json");
            script << "dump " << dumpFiles.back() << "\n";
        } else {
            script << line << "\n";
        }
    }
    // Closed before the run, so that buffered lines are in the file when the game reads it.
    script.close();
    HeadlessRunOptions h;
    h.script = work + "/script.txt";
    h.storageDir = o.storageDir;
    h.assetsDir = o.assetsDir.empty() ? sourceDataDir() : o.assetsDir;
    h.seed = o.seed;
    h.clock = o.clock;
    h.language = o.language;
    h.os = o.os;
    h.rankingUrl = o.rankingUrl;
    std::ostringstream out, err;
    ScriptResult r;
    r.exitCode = runHeadless(h, out, err);
    r.out = out.str();
    r.err = err.str();
    for (const auto& f : dumpFiles) {
        auto text = platform::readFile(f);
        // A file that cannot be read gives a null value and one that does not parse a discarded
        // value, so the places in dumps still match the script.
        r.dumps.push_back(text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json());
    }
    return r;
}

}  // namespace starreef::testing
