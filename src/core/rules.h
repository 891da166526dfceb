// The game's rules as the shipped data/rules.ini gives them: the start balance, what an aquarium holds,
// the most aquariums, the premium items and their bound.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace starreef {

struct Rules {
    double startStars = 0;
    double fishPerAquarium = 0;
    double decorationsPerAquarium = 0;
    double mostAquariums = 1;
    double premiumBound = 0;
    // Picture name -> what it grants: "fish", "deco" or "aqua".
    std::map<std::string, std::string> premium;

    static constexpr const char* fileName = "rules.ini";
    // The rules of a rules file's text; `problems` gets a line for each rule that is missing or no fit number.
    static Rules parse(const std::string& text, std::vector<std::string>& problems);
};

// The shipped rules, their file read once; what makes the file unusable goes to `problems`, one line each
// naming the file ("rules.ini is missing or cannot be read"), and the rules of such a file read as nothing.
// The game must not start on such rules.
Rules readRules(const std::string& assetsDir, std::vector<std::string>& problems);
// What makes the shipped rules file unusable; empty when it will do.
std::vector<std::string> rulesProblems(const std::string& assetsDir);
// The shipped rules; those of a broken file read as nothing (the install check keeps the game from starting).
Rules loadRules(const std::string& assetsDir);

}  // namespace starreef
