/*
 * Picks the OS by marker words in the user agent, then reads a major and an optional minor version
 * with a pattern for that OS. A text with no marker, or a Macintosh with at most one touch point,
 * keeps the defaults.
 */
#include "platform/web/user_agent.h"

#include <cstdlib>
#include <regex>

namespace platform {

namespace {

// Joins the two numbers as a decimal: " OS 16_4" gives 16.4, and "Android 14" without a minor
// number gives 14.
double versionOf(const std::smatch& m) {
    std::string text = m[1].str();
    if (m[2].matched) text += "." + m[2].str();
    return std::strtod(text.c_str(), nullptr);
}

bool has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

}  // namespace

UserAgentOs osFromUserAgent(const std::string& ua, int touchPoints) {
    UserAgentOs os;
    std::smatch m;
    if (has(ua, "Android")) {  // first: some Android browsers also name the iPhone's engine
        os.kind = "android";
        if (std::regex_search(ua, m, std::regex(R"(Android[ /]?(\d+)(?:\.(\d+))?)"))) os.version = versionOf(m);
    } else if (has(ua, "iPhone") || has(ua, "iPad") || has(ua, "iPod")) {
        os.kind = "ios";
        if (std::regex_search(ua, m, std::regex(R"( OS (\d+)(?:_(\d+))?)"))) os.version = versionOf(m);
    } else if (has(ua, "Macintosh") && touchPoints > 1) {
        // iPadOS's Safari carries the OS's version.
        os.kind = "ios";
        if (std::regex_search(ua, m, std::regex(R"(Version/(\d+)(?:\.(\d+))?)"))) os.version = versionOf(m);
    }
    return os;
}

}  // namespace platform
