// Star Reef: in a window, or headless driven by a script.
#include "app/command_line.h"
#include "app/headless_run.h"
#include "app/window_run.h"

#include <iostream>

int main(int argc, char** argv) {
    starreef::CommandLine line;
    if (const auto status = starreef::parseCommandLine(argc, argv, line, std::cout, std::cerr)) return *status;
    if (line.headless) return starreef::runHeadless(line.headlessOptions, std::cout, std::cerr);
    return starreef::runWindow(line.windowOptions);
}
