/*
 * Reads device facts from the browser's navigator object through small page functions, whose texts
 * arrive as copies that takePageText frees. The OS is settled when the device is constructed,
 * while the language and the network state are asked for anew at every call.
 */
#include "platform/web/web_device.h"

#include "platform/web/page_text.h"
#include "platform/web/user_agent.h"

#include <emscripten.h>

namespace platform {

namespace {

EM_JS(char*, userAgent, (), { return Module.starreefText(navigator.userAgent || ''); });
EM_JS(int, touchPoints, (), { return navigator.maxTouchPoints || 0; });
EM_JS(char*, browserLanguages, (), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    return Module.starreefText(list.join(','));
});
EM_JS(int, online, (), { return navigator.onLine ? 1 : 0; });

UserAgentOs pageOs() { return osFromUserAgent(takePageText(userAgent()), touchPoints()); }

}  // namespace

WebDevice::WebDevice() : SdlDevice(pageOs().kind, pageOs().version) {}

std::string WebDevice::language() const {
    const std::string list = takePageText(browserLanguages());
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (std::string code = twoLetterLanguage(list.substr(start, end - start)); !code.empty()) return code;
        // Steps over the comma; after the last entry this lies past the end of the list and stops
        // the loop.
        start = end + 1;
    }
    return "en";
}

bool WebDevice::networkAvailable() const { return online() != 0; }

}  // namespace platform
