/*
 * Runs a script against a complete game on a headless platform. The checks come first: the script
 * is read whole, then the shipped data, the clock, the renderer and the folder lock are tried,
 * each failure with its own message and status. Only then is the session built and handed to a
 * ScriptDriver, which takes the script's lines one after another until one reports a problem.
 */
#include "app/headless_run.h"

#include "app/game_session.h"
#include "app/live_http.h"
#include "app/script_driver.h"
#include "app/script_line.h"
#include "platform/folder_lock.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/curl_http.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/system_clock.h"

#include <fstream>
#include <memory>
#include <vector>

namespace starreef {

int runHeadless(const HeadlessRunOptions& o, std::ostream& out, std::ostream& err) {
    std::ifstream scriptFile(o.script);
    if (!scriptFile) {
        err << "cannot read the script " << o.script << "\n";
        return 2;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(scriptFile, line);) lines.push_back(line);

    // A broken install starts nothing and writes nothing.
    ShippedData shipped = readShippedData(o.assetsDir);
    if (!shipped.problems.empty()) {
        err << cannotStartText(shipped.problems) << "\n";
        return 1;
    }

    platform::HeadlessOptions ho;
    ho.storageDir = o.storageDir;
    ho.seed = o.seed;
    ho.language = o.language;
    ho.osKind = o.os;
    ho.osVersion = o.osVersion;
    ho.network = o.network;
    ho.writeBehind = true;
    // The real time stands unless --clock replaces it below.
    ho.clockStart = platform::SystemClock().now();
    if (o.clock) {
        platform::DateTime parts;
        if (!platform::parseLocalTime(*o.clock, parts)) {
            err << "--clock takes YYYY-MM-DDTHH:MM:SS\n";
            return 2;
        }
        ho.clockStart = platform::momentOfLocalParts(parts);
    }
    auto renderer = platform::makeSoftwareRenderer(2048, 1536);
    if (!renderer) {
        err << "cannot make the software renderer\n";
        return 1;
    }
    renderer->setEnabled(false);
    platform::HeadlessPlatform headless(ho, *renderer);
    bool busy = false;
    const auto lock = platform::FolderLock::take(o.storageDir, &busy);
    // Only a folder in use stops the run; when the lock could not be had for another reason, the
    // run goes on without one.
    if (!lock && busy) {
        err << "Star Reef is already running with the save folder " << o.storageDir << "\n";
        return 1;
    }
    // With a ranking address the requests really go there, through the window's own client.
    std::unique_ptr<LiveHttp> live;
    // Records into headless.http, so a dump finds live requests in the same list as faked ones.
    // Without an address `live` stays null and the fake is used.
    if (!o.rankingUrl.empty()) live = std::make_unique<LiveHttp>(std::make_unique<platform::CurlHttp>(), headless.http);
    platform::Services& base = headless.services();
    // The platform's services, unchanged but for HTTP. `live` is declared before the session and
    // so destroyed after it, which matters because the session holds on to the client it is given.
    platform::Services services{base.clock,         base.random,    base.storage, live ? *live : base.http,
                                base.textInput,     base.messageBox, base.browser, base.notifications,
                                base.analytics,     base.device,    base.audio,   base.renderer};
    GameSession session(services, {o.assetsDir, o.rankingUrl, o.storageDir}, std::move(shipped));
    ScriptDriver driver(headless, *renderer, session, live.get(), out);

    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string problem = runScriptLine(driver, lines[n]);
        if (!problem.empty()) {
            err << o.script << ":" << n + 1 << ": " << problem << "\n";
            return 2;
        }
    }
    return 0;
}

}  // namespace starreef
