#include "core/rules.h"

#include "core/settings.h"
#include "encoding/number_text.h"
#include "platform/file_storage.h"

#include <cmath>
#include <optional>
#include <sstream>

namespace starreef {

namespace {

// A whole number of at least `least`; records a problem otherwise.
double wholeRule(const Settings& s, const char* key, double least, std::vector<std::string>& problems) {
    const std::string v = s.get(key);
    const std::optional<double> read = encoding::numberFromText(v);
    const double out = read.value_or(0);
    if (!read || !std::isfinite(out) || out < least || out != std::floor(out)) {
        problems.push_back(std::string(key) + " must be a whole number of at least " +
                           std::to_string(static_cast<long long>(least)));
        return least;
    }
    return out;
}

}  // namespace

Rules Rules::parse(const std::string& text, std::vector<std::string>& problems) {
    const Settings s = Settings::parse(text);
    Rules r;
    r.startStars = wholeRule(s, "stars.start", 0, problems);
    r.fishPerAquarium = wholeRule(s, "aquarium.fish", 1, problems);
    r.decorationsPerAquarium = wholeRule(s, "aquarium.decorations", 1, problems);
    r.mostAquariums = wholeRule(s, "aquarium.most", 1, problems);
    r.premiumBound = wholeRule(s, "premium.bound", 1, problems);
    for (const char* grants : {"fish", "deco", "aqua"}) {
        const std::string key = std::string("premium.") + grants;
        if (!s.has(key)) problems.push_back(key + " is missing");
        std::istringstream names(s.get(key));
        for (std::string name; names >> name;) r.premium[name] = grants;
    }
    return r;
}

Rules readRules(const std::string& assetsDir, std::vector<std::string>& problems) {
    const std::string file = assetsDir + "/" + Rules::fileName;
    auto text = platform::readFile(file);
    if (!text) {
        problems.push_back(file + " is missing or cannot be read");
        return Rules{};
    }
    std::vector<std::string> found;
    Rules r = Rules::parse(*text, found);
    for (std::string& p : found) problems.push_back(file + ": " + p);
    return found.empty() ? r : Rules{};
}

std::vector<std::string> rulesProblems(const std::string& assetsDir) {
    std::vector<std::string> problems;
    readRules(assetsDir, problems);
    return problems;
}

Rules loadRules(const std::string& assetsDir) {
    std::vector<std::string> problems;
    return readRules(assetsDir, problems);
}

}  // namespace starreef
