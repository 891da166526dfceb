// Facts about the machine the game runs on, and the pause reports of the window.
#pragma once

#include "platform/services.h"

#include <chrono>
#include <string>

namespace platform {

class SdlDevice : public Device {
public:
    SdlDevice(std::string osKind, double osVersion) : os_(std::move(osKind)), version_(osVersion) {}

    std::string osKind() const override { return os_; }
    double osVersion() const override { return version_; }
    // The first preferred locale with a two-letter language, in lower case; "en" when there is none.
    std::string language() const override;
    // The device has a network connection (network_connection.h). Looked up at most once a second.
    bool networkAvailable() const override;
    bool takePauseReport() override;

    // The window went away (minimised, sent to the background). Only the first call of a pause counts.
    void paused();
    // The window is back; the next pause is a new one.
    void resumed() { inPause_ = false; }

private:
    std::string os_;
    double version_;
    bool inPause_ = false;
    bool reportWaiting_ = false;
    mutable bool networkUp_ = false;
    mutable std::chrono::steady_clock::time_point networkCheckedAt_{};
    mutable bool networkChecked_ = false;
};

// "de_DE.UTF-8", "pt-BR", "EN" -> the two-letter language in lower case; empty when there is none.
std::string twoLetterLanguage(const std::string& locale);

}  // namespace platform
