// What the command line may name: checked before anything starts, each with a message of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace starreef {

// "" when the options will do; else the message (the caller exits with status 2).
// `dataDirGiven`: --data-dir was on the command line (then it may not be empty); `script`: the headless
// script, "" in the window; `clock`: --clock, "" when not given.
std::string commandLineProblem(bool dataDirGiven, const std::string& dataDir, const std::string& script,
                               const std::string& clock);

// The seed's text as a whole number from 0 up; nullopt for anything else ("-1", "1e3", "7x").
std::optional<std::uint64_t> wholeSeed(const std::string& text);

}  // namespace starreef
