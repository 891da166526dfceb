// What a browser's user agent says of the OS it runs on.
#pragma once

#include <string>

namespace platform {

struct UserAgentOs {
    std::string kind = "other";  // "ios", "android" or "other"
    double version = 0;          // 0 when the user agent gives none
};

// `touchPoints` is the browser's navigator.maxTouchPoints: an iPad asking for desktop pages calls itself a
// Mac, and only its touch screen tells it apart.
UserAgentOs osFromUserAgent(const std::string& userAgent, int touchPoints);

}  // namespace platform
