// The headless mode's HTTP with a ranking address: requests really go out through the window's client, and
// are recorded for the dump like those of the recorded fake.
#pragma once

#include "platform/headless/headless_platform.h"

#include <map>
#include <memory>
#include <set>

namespace starreef {

class LiveHttp : public platform::Http {
public:
    // `record` is the fake whose list of sent requests the dump reads; `network` what the script says of the
    // connection (without one, a request fails at once, as with the fake).
    LiveHttp(std::unique_ptr<platform::Http> client, platform::HeadlessHttp& record);
    int post(const platform::HttpRequest& request) override;
    std::vector<platform::HttpResponse> poll() override;

    // Requests sent and not yet answered to the game.
    std::size_t inFlight() const { return waiting_.size(); }
    // Blocks until an answer has arrived or `seconds` have passed; true when one is there.
    bool waitForAnswer(double seconds);

private:
    void collect();  // takes what the client has finished
    std::unique_ptr<platform::Http> client_;
    platform::HeadlessHttp& record_;
    std::map<int, int> ids_;  // the client's id -> the id the game was given
    std::set<int> waiting_;   // ids given to the game
    std::vector<platform::HttpResponse> arrived_;
    int next_ = 1;
};

}  // namespace starreef
