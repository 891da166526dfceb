/*
 * Turns a written line into a row of the command table and typed values, then calls the row's
 * handler. The line loses its comment, is split into words, matched to a command by the first
 * word, checked for the number of arguments and read word by word. The first thing wrong ends the
 * reading with `problem` set and `command` still null. The driver is not touched until the whole
 * line has been accepted, so a bad line has no effect on the game.
 */
#include "app/script_line.h"

#include "encoding/number_text.h"
#include "platform/system_clock.h"

#include <charconv>
#include <sstream>

namespace starreef {

namespace {

// The characters that `>>` skips in the classic locale, so that restAfter finds the command at the
// place where words() found it.
constexpr const char* spaces = " \t\n\v\f\r";

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole word must be used up: "12" passes, while "12x" stops at the x and is refused. A
// leading "+" is refused too, and a number too large for long long comes back as an error.
bool toWhole(const std::string& s, long long& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

// What an argument of the kind is, for the message about one that is not.
const char* kindText(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::number: return "a number";
        case ArgumentKind::seconds: return "a number of 0 or more";
        case ArgumentKind::count: return "a whole number of 0 or more";
        case ArgumentKind::steps: return "a whole number of 1 or more";
        case ArgumentKind::word: return "a word";
        case ArgumentKind::onOff: return "on or off";
        case ArgumentKind::clockSetting: return "+ and a number of seconds, or a local time YYYY-MM-DDTHH:MM:SS";
        case ArgumentKind::rest: return "the rest of the line";
    }
    return "";
}

// Reads one word as its kind says; false when it is not of that kind.
bool readArgument(ArgumentKind kind, const std::string& word, ArgumentValue& value) {
    value.given = true;
    value.text = word;
    switch (kind) {
        case ArgumentKind::number:
        case ArgumentKind::seconds: {
            const auto number = encoding::numberFromText(word);
            if (!number || (kind == ArgumentKind::seconds && *number < 0)) return false;
            value.number = *number;
            return true;
        }
        case ArgumentKind::count:
        case ArgumentKind::steps:
            // A negative number is read without error and refused by this comparison; 0 is a count
            // but not a number of steps.
            return toWhole(word, value.whole) && value.whole >= (kind == ArgumentKind::steps ? 1 : 0);
        case ArgumentKind::word:
        case ArgumentKind::rest:
            return true;
        case ArgumentKind::onOff:
            return word == "on" || word == "off";
        case ArgumentKind::clockSetting: {
            // "+90" gives 90 in `number` and leaves `moment` empty. A "+" alone is too short for
            // this branch and is tried as a local time.
            if (word.size() > 1 && word[0] == '+') {
                const auto seconds = encoding::numberFromText(std::string_view(word).substr(1));
                if (seconds) value.number = *seconds;
                return seconds.has_value();
            }
            platform::DateTime parts;
            if (!platform::parseLocalTime(word, parts)) return false;
            value.moment = platform::momentOfLocalParts(parts);
            return true;
        }
    }
    return false;
}

// The rest of the line after the command's name and the one space that follows it, without the spaces
// (and a carriage return) at its end.
std::string restAfter(const std::string& line, const std::string& name) {
    // Only one space is taken off after the name. In "  text  hi" the name starts at 2 and ends
    // before 6, so the rest starts at 7 and keeps the second space: " hi".
    const std::size_t at = line.find_first_not_of(spaces) + name.size();
    // For a bare "text" the start would be 5 in a line of 4 characters, and substr would throw;
    // the smaller value gives an empty rest.
    std::string rest = line.substr(std::min(line.size(), at + 1));
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
    return rest;
}

const ScriptCommand* commandNamed(const std::string& name) {
    for (const ScriptCommand& c : scriptCommands())
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace

ReadLine readScriptLine(const std::string& written) {
    ReadLine read;
    std::string line = written;
    // The comment goes before anything else is read, so an argument cannot hold a `#`, not even
    // the free text of a rest argument.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    const auto w = words(line);
    if (w.empty()) return read;
    const ScriptCommand* command = commandNamed(w[0]);
    if (!command) {
        read.problem = "unknown command " + w[0];
        return read;
    }
    const auto& wanted = command->arguments;
    // For "frames N" the cut at 7 leaves "N". A command without arguments needs the other branch:
    // the usage "pause" has 5 characters, and a cut at 6 would throw.
    const std::string takes =
        command->name + " takes " + (wanted.empty() ? std::string("nothing") : command->usage().substr(w[0].size() + 1));
    std::size_t least = 0;
    // Each required argument adds 1. A rest argument adds nothing because it may be empty;
    // tap-kind gives 1, so it takes one or two words.
    for (const ScriptArgument& a : wanted) least += !a.optional && a.kind != ArgumentKind::rest;
    const bool rest = !wanted.empty() && wanted.back().kind == ArgumentKind::rest;
    const std::size_t given = w.size() - 1;
    // With a rest argument there is no upper limit, since its words are not counted one by one.
    if (given < least || (!rest && given > wanted.size())) {
        read.problem = takes;
        return read;
    }
    // Sized by the row and not by the words given, so that handlers find an entry for an optional
    // argument that was left out.
    read.arguments.resize(wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (wanted[i].kind == ArgumentKind::rest) {
            readArgument(ArgumentKind::rest, restAfter(line, w[0]), read.arguments[i]);
            break;
        }
        if (i + 1 >= w.size()) break;  // an optional argument left out
        if (!readArgument(wanted[i].kind, w[i + 1], read.arguments[i])) {
            read.problem = takes + "; " + w[i + 1] + " is not " + kindText(wanted[i].kind);
            return read;
        }
    }
    read.command = command;
    return read;
}

std::string runScriptLine(ScriptDriver& driver, const std::string& line) {
    const ReadLine read = readScriptLine(line);
    // A blank line or a lone comment has neither problem nor command, and returns the empty text
    // that means success.
    if (!read.problem.empty() || !read.command) return read.problem;
    return read.command->run(driver, read.arguments);
}

}  // namespace starreef
