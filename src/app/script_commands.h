// The commands of a headless script, one row each: name, arguments, handler and help line. A line's
// arguments are checked against its row (how many, and of what kind) before the handler sees them.
// A new command is a row of the table and a row of the README's list, which a test holds to the table.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace starreef {

class ScriptDriver;

enum class ArgumentKind {
    number,        // a decimal number (X, Y)
    seconds,       // a number of 0 or more
    count,         // a whole number of 0 or more
    steps,         // a whole number of 1 or more
    word,          // any word: a file, an entity kind
    onOff,         // "on" or "off"
    clockSetting,  // "+" and seconds to move on by, or a local time YYYY-MM-DDTHH:MM:SS
    rest,          // the rest of the line as written, maybe empty (only as a command's one argument)
};

struct ScriptArgument {
    std::string name;  // as the usage shows it
    ArgumentKind kind;
    bool optional = false;  // only at the end
};

// An argument of a line, read as its kind says.
struct ArgumentValue {
    bool given = false;
    std::string text;  // as written
    double number = 0;  // number, seconds, and the seconds of a "+S" clock setting
    long long whole = 0;  // count, steps
    std::optional<double> moment;  // a clock setting given as a local time, in seconds since the epoch
};
using ArgumentValues = std::vector<ArgumentValue>;

// An empty result when the command was carried out; otherwise what is wrong with the line.
using ScriptHandler = std::string (*)(ScriptDriver& driver, const ArgumentValues& arguments);

struct ScriptCommand {
    std::string name;
    std::vector<ScriptArgument> arguments;
    ScriptHandler run;
    std::string help;

    // The command with its arguments, as the README lists it: "tap-kind KIND [I]".
    std::string usage() const;
};

// Every command, in the order the README lists them.
const std::vector<ScriptCommand>& scriptCommands();

}  // namespace starreef
