/*
 * Answers questions about language and network, and folds repeated pause notices into one report
 * that is handed out once.
 */
#include "platform/sdl/sdl_device.h"

#include "platform/sdl/network_connection.h"

#include <SDL.h>

#include <cctype>

namespace platform {

std::string twoLetterLanguage(const std::string& locale) {
    std::size_t n = 0;
    while (n < locale.size() && std::isalpha(static_cast<unsigned char>(locale[n]))) ++n;
    // "de_DE.UTF-8" stops at the underscore with n = 2 and passes; "C" (1) and "eng" (3) give
    // empty.
    if (n != 2) return {};
    return {static_cast<char>(std::tolower(static_cast<unsigned char>(locale[0]))),
            static_cast<char>(std::tolower(static_cast<unsigned char>(locale[1])))};
}

std::string SdlDevice::language() const {
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null.
        for (const SDL_Locale* l = locales; l->language && code.empty(); ++l) code = twoLetterLanguage(l->language);
        SDL_free(locales);
    }
    return code.empty() ? "en" : code;
}

bool SdlDevice::networkAvailable() const {
    const auto now = std::chrono::steady_clock::now();
    // A negative answer is kept for the second too.
    if (networkChecked_ && now - networkCheckedAt_ < std::chrono::seconds(1)) return networkUp_;
    networkChecked_ = true;
    networkCheckedAt_ = now;
    networkUp_ = networkConnected();
    return networkUp_;
}

void SdlDevice::paused() {
    if (inPause_) return;
    inPause_ = true;
    reportWaiting_ = true;
}

// Taking the report clears it; resumed() does not, so a pause already over is still reported.
bool SdlDevice::takePauseReport() {
    const bool report = reportWaiting_;
    reportWaiting_ = false;
    return report;
}

}  // namespace platform
