// Facts about the device as the browser tells them, and the page's pauses.
#pragma once

#include "platform/sdl/sdl_device.h"

namespace platform {

// The OS from the browser's user agent (user_agent.h), the language from its preferred languages (the
// first with a two-letter code, "en" without one), the network from its online state. Pauses as SdlDevice's.
class WebDevice : public SdlDevice {
public:
    WebDevice();
    std::string language() const override;
    bool networkAvailable() const override;
};

}  // namespace platform
