// The headless script's commands: one table, the README's list made from it, and every line read against
// its command's row before anything runs.
#include "app/script_commands.h"
#include "app/script_line.h"
#include "platform/file_storage.h"
#include "platform/system_clock.h"
#include "support/script_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

namespace {

using starreef::readScriptLine;
using starreef::scriptCommands;

// The rows of the command list under "Scripting the game": (command with its arguments, effect).
std::vector<std::pair<std::string, std::string>> readmeCommands() {
    const auto text = platform::readFile(std::string(STARREEF_SOURCE_DIR) + "/README.md");
    std::vector<std::pair<std::string, std::string>> rows;
    if (!text) return rows;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line) && line != "## Scripting the game") {}
    while (std::getline(in, line) && line != "| command | effect |") {}
    std::getline(in, line);  // |---|---|
    while (std::getline(in, line) && line.size() > 4 && line.front() == '|') {
        // "| `usage` | effect |", where a bar inside the usage is written "\|".
        std::string cells = line.substr(2, line.size() - 4), usage;
        std::size_t at = 0;
        for (; at < cells.size() && cells.compare(at, 3, " | ") != 0; ++at) {
            if (cells.compare(at, 2, "\\|") == 0) ++at;
            usage += cells[at];
        }
        if (usage.size() >= 2 && usage.front() == '`' && usage.back() == '`') usage = usage.substr(1, usage.size() - 2);
        rows.emplace_back(usage, at < cells.size() ? cells.substr(at + 3) : "");
    }
    return rows;
}

TEST(ScriptCommands, TheReadmeListsEveryCommandWithItsArgumentsAndNothingElse) {
    std::vector<std::pair<std::string, std::string>> table;
    for (const auto& c : scriptCommands()) table.emplace_back(c.usage(), c.help);
    const auto readme = readmeCommands();
    ASSERT_FALSE(readme.empty()) << "no command list in README.md";
    EXPECT_EQ(readme, table);
}

// The reader takes an optional argument only at the end, and the rest of the line only as the one argument.
TEST(ScriptCommands, EveryRowHasArgumentsTheReaderCanTell) {
    for (const auto& c : scriptCommands()) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(c.run, nullptr);
        EXPECT_FALSE(c.help.empty());
        for (std::size_t i = 0; i < c.arguments.size(); ++i) {
            if (c.arguments[i].kind == starreef::ArgumentKind::rest) {
                EXPECT_EQ(c.arguments.size(), 1u);
            }
            if (i > 0 && c.arguments[i - 1].optional) {
                EXPECT_TRUE(c.arguments[i].optional);
            }
        }
    }
}

TEST(ScriptLine, ArgumentsAreReadAsTheirKindsSay) {
    struct Case {
        std::string line, command;
        std::vector<std::string> texts;  // each argument as written; "-" where it was left out
        std::vector<double> values;      // its number, whole number or moment, in the same order
    };
    const double moment = platform::momentOfLocalParts({2026, 6, 1, 12, 0, 0});
    const Case cases[] = {
        {"frames 3", "frames", {"3"}, {3}},
        {"  tap 10.5 -2e1  # a comment", "tap", {"10.5", "-2e1"}, {10.5, -20}},
        {"tap-kind o_fish", "tap-kind", {"o_fish", "-"}, {0, 0}},
        {"tap-kind o_fish 2", "tap-kind", {"o_fish", "2"}, {0, 2}},
        {"drag 1 2 3 4 5", "drag", {"1", "2", "3", "4", "5"}, {1, 2, 3, 4, 5}},
        {"clock +90.5", "clock", {"+90.5"}, {90.5}},
        {"clock 2026-06-01T12:00:00", "clock", {"2026-06-01T12:00:00"}, {moment}},
        {"network off", "network", {"off"}, {0}},
        {"wait-http", "wait-http", {"-"}, {0}},
        {"wait-http 0.5", "wait-http", {"0.5"}, {0.5}},
        // The rest of the line after one space, without the spaces at its end and the comment.
        {"text Coral Reef  # the name", "text", {"Coral Reef"}, {0}},
        {"text  two\tspaces \r", "text", {" two\tspaces"}, {0}},
        {"text", "text", {""}, {0}},
        {"dump -", "dump", {"-"}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto read = readScriptLine(c.line);
        ASSERT_TRUE(read.problem.empty()) << read.problem;
        ASSERT_NE(read.command, nullptr);
        EXPECT_EQ(read.command->name, c.command);
        ASSERT_EQ(read.arguments.size(), c.texts.size());
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            const auto& a = read.arguments[i];
            EXPECT_EQ(a.given ? a.text : "-", c.texts[i]) << i;
            const auto kind = read.command->arguments[i].kind;
            const bool whole = kind == starreef::ArgumentKind::count || kind == starreef::ArgumentKind::steps;
            EXPECT_EQ(a.moment ? *a.moment : whole ? double(a.whole) : a.number, c.values[i]) << i;
        }
    }
    for (const char* empty : {"", "   ", "# only a comment", "\r"}) {
        const auto read = readScriptLine(empty);
        EXPECT_EQ(read.command, nullptr) << empty;
        EXPECT_TRUE(read.problem.empty()) << empty;
    }
}

// A bad line stops the script with status 2 and a message naming the line and what is wrong, before the
// line does anything; a good line before it has run.
TEST(ScriptLine, ABadLineExitsWithTwoSayingWhatIsWrong) {
    struct Case {
        std::string line, says;
    };
    const Case cases[] = {
        {"jump 3", "unknown command jump"},
        {"frames", "frames takes N"},
        {"frames 1 2", "frames takes N"},
        {"frames x", "frames takes N; x is not a whole number of 0 or more"},
        {"frames -1", "frames takes N; -1 is not a whole number of 0 or more"},
        {"frames 1.5", "frames takes N; 1.5 is not a whole number of 0 or more"},
        {"press 10", "press takes X Y"},
        {"move 10 nan", "move takes X Y; nan is not a number"},
        {"tap 1e999 0", "tap takes X Y; 1e999 is not a number"},
        {"tap-kind", "tap-kind takes KIND [I]"},
        {"tap-kind o_start -1", "tap-kind takes KIND [I]; -1 is not a whole number of 0 or more"},
        {"tap-kind o_nothing", "no entity o_nothing number 0"},
        {"tap-kind o_start 1", "no entity o_start number 1"},
        {"drag 1 2 3 4 0", "drag takes X1 Y1 X2 Y2 N; 0 is not a whole number of 1 or more"},
        {"clock", "clock takes +S|YYYY-MM-DDTHH:MM:SS"},
        {"clock yesterday", "clock takes +S|YYYY-MM-DDTHH:MM:SS; yesterday is not + and a number of seconds, or a local time"},
        {"clock 2026-02-30T00:00:00", "clock takes +S|YYYY-MM-DDTHH:MM:SS; 2026-02-30T00:00:00 is not"},
        {"clock +", "clock takes +S|YYYY-MM-DDTHH:MM:SS; + is not"},
        {"clock +3e11", "clock +3e11 goes past the years the clock can show"},
        {"clock +-1e300", "clock +-1e300 goes past the years the clock can show"},
        {"pause now", "pause takes nothing"},
        {"network maybe", "network takes on|off; maybe is not on or off"},
        {"text hello", "no text-input dialog is open"},
        {"text-cancel", "no text-input dialog is open"},
        {"text-cancel now", "text-cancel takes nothing"},
        {"wait-http -1", "wait-http takes [S]; -1 is not a number of 0 or more"},
        {"wait-http 1 2", "wait-http takes [S]"},
        {"screenshot", "screenshot takes FILE"},
        {"screenshot /nonexistent-folder/a.png", "could not write /nonexistent-folder/a.png"},
        {"dump /nonexistent-folder/a.json", "could not write /nonexistent-folder/a.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        starreef::testing::ScriptOptions o;
        const auto r = starreef::testing::runScript({"frames 1", c.line, "dump"}, o);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("/script.txt:2: " + c.says), std::string::npos) << r.err;
        EXPECT_TRUE(r.dumps[0].is_null());  // the line after it never ran
    }
}

}  // namespace
