// What the command line may name: checked before anything starts, each problem with a message of its own.
#pragma once

#include "app/headless_run.h"
#include "app/window_run.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace starreef {

// The game's command line, read and checked: which mode, and that mode's options.
struct CommandLine {
    bool headless = false;
    HeadlessRunOptions headlessOptions;  // with --headless
    WindowRunOptions windowOptions;      // without it
};

// Reads argv into `line`. nullopt when the game is to run; otherwise the exit status (0 after --help, 2 for
// an unknown, misplaced or impossible option, named on `err`). Options of the other mode are refused, never
// ignored. The storage and data folders are filled in with their defaults.
std::optional<int> parseCommandLine(int argc, const char* const* argv, CommandLine& line, std::ostream& out,
                                    std::ostream& err);

// The options only the headless mode takes, with the reason the window has none of them.
struct HeadlessOnlyOption {
    const char* name;
    const char* why;
};
inline constexpr HeadlessOnlyOption headlessOnlyOptions[] = {
    {"--script", "the window is played by hand"},
    {"--os", "the window reports the machine it runs on"},
    {"--os-version", "the window reports the machine it runs on"},
};

// "" when the options will do; else the message (the caller exits with status 2).
// `dataDirGiven`: --data-dir was on the command line (then it may not be empty); `script`: the headless
// script, "" in the window; `clock`: --clock, "" when not given.
std::string commandLineProblem(bool dataDirGiven, const std::string& dataDir, const std::string& script,
                               const std::string& clock);

// The seed's text as a whole number from 0 up; nullopt for anything else ("-1", "1e3", "7x").
std::optional<std::uint64_t> wholeSeed(const std::string& text);

}  // namespace starreef
