// One line of a headless script: its command looked up in the table, its arguments checked against the
// command's row, then carried out.
#pragma once

#include "app/script_commands.h"

#include <string>

namespace starreef {

class ScriptDriver;

// A line's command and its arguments read as their kinds say; what is wrong with the line otherwise.
struct ReadLine {
    const ScriptCommand* command = nullptr;  // null for a line with nothing but spaces and a comment
    ArgumentValues arguments;
    std::string problem;
};
ReadLine readScriptLine(const std::string& line);

// Carries out one line (`#` starts a comment); an empty result when it was carried out or held nothing,
// otherwise what is wrong with it.
std::string runScriptLine(ScriptDriver& driver, const std::string& line);

}  // namespace starreef
