// The game's HTTP client with the install key: every request carries it in the X-Install-Key header.
#pragma once

#include "platform/services.h"

#include <string>

namespace starreef {

class KeyedHttp : public platform::Http {
public:
    KeyedHttp(platform::Http& inner, std::string key) : inner_(inner), key_(std::move(key)) {}
    int post(const platform::HttpRequest& request) override;
    std::vector<platform::HttpResponse> poll() override { return inner_.poll(); }

private:
    platform::Http& inner_;
    std::string key_;  // secret: only ever written into the header
};

}  // namespace starreef
