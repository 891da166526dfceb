/*
 * Reads the settings, the art and the rules in turn and goes on after a failure, so that one
 * refusal to start can list the problems of all three.
 */
#include "app/shipped_data.h"

#include "platform/file_storage.h"

namespace starreef {

ShippedData readShippedData(const std::string& assetsDir) {
    ShippedData shipped;
    const std::string settingsFile = assetsDir + "/settings.ini";
    if (auto text = platform::readFile(settingsFile)) {
        shipped.settings = Settings::parse(*text);
        // The settings parser sees only text, so the file's path is put in front here; the art's
        // problems are copied as they come.
        for (const auto& p : shipped.settings.problems()) shipped.problems.push_back(settingsFile + ": " + p);
    } else {
        shipped.problems.push_back(settingsFile + " is missing or cannot be read");
    }
    shipped.art.load(assetsDir + "/art", assetsDir + "/fonts");
    for (const auto& p : shipped.art.problems()) shipped.problems.push_back(p);
    shipped.rules = readRules(assetsDir, shipped.problems);
    return shipped;
}

std::string cannotStartText(const std::vector<std::string>& problems) {
    std::string text = "Star Reef cannot start:";
    for (const auto& p : problems) text += "\n" + p;
    return text;
}

}  // namespace starreef
