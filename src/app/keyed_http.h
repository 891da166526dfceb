// The game's HTTP client for the ranking service: it adds the install key and keeps the service's changes in
// order.
#pragma once

#include "platform/services.h"

#include <string>
#include <vector>

namespace starreef {

// Every request carries the install key in the X-Install-Key header, but only where nobody on the way can
// read it: over https://, or over http:// to this machine (127.0.0.0/8, ::1, localhost). A request to any
// other address goes nowhere: it is refused here with a line on standard error, and answered as a failed
// transfer (status 0) with the next poll, under an id of its own below zero (the platform's are above).
// Uploads and name changes change what the service keeps (it keeps the last upload it was sent), so they
// share one order key and reach it in the order they were made; ranking lists only read and go out at once.
class KeyedHttp : public platform::Http {
public:
    KeyedHttp(platform::Http& inner, std::string key) : inner_(inner), key_(std::move(key)) {}
    int post(const platform::HttpRequest& request) override;
    std::vector<platform::HttpResponse> poll() override;

    // The order key of the requests that change what the service keeps.
    static constexpr const char* changesOrderKey = "ranking changes";

private:
    platform::Http& inner_;
    std::string key_;  // secret: only ever written into the header
    std::vector<platform::HttpResponse> refused_;
    int lastRefused_ = 0;
};

// True for an https:// address, or an http:// one whose host is this machine: localhost, an IPv4 address in
// 127.0.0.0/8 written as four decimal parts, or [::1]. The scheme and host in any case.
bool isPrivateChannel(const std::string& url);

}  // namespace starreef
