// What an operator reads: one access-log line per request with its reason, never a key; /metrics and
// /healthz.
#include "protocol/ranking_protocol.h"
#include "service_rules.h"
#include "support/raw_http.h"
#include "support/service_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include <signal.h>

namespace {

using namespace ranking;
using namespace ranking::testing;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Operations, LogsEachRequestWithItsReasonButNoKey) {
    TempFolder folder;
    const std::string log = folder.file("access.log");
    ServiceProcess service({"--database", folder.file("ranking.sqlite"), "--access-log", log});
    const std::string key = "secret-install-key";
    ASSERT_EQ(post(service.port(), "/index.php", setDataStarsQuery("Ann", 5, 1, 1), key).body, "OK");
    ASSERT_EQ(post(service.port(), "/index.php", setDataStarsQuery("Ann", 6, 1, 1), "thief").body, refusal::notOwner);
    ASSERT_EQ(post(service.port(), "/a/index.php", getDataQuery("Ann", "stars", 0)).body.front(), '[');
    exchange(service.port(), "POST /index.php HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n");
    httplib::Client client("127.0.0.1", service.port());
    ASSERT_EQ(client.Get("/healthz")->status, 200);
    service.stop(SIGTERM);

    std::vector<std::string> lines;
    std::stringstream text(readFile(log));
    for (std::string line; std::getline(text, line);) lines.push_back(line.substr(line.find(' ') + 1));
    ASSERT_EQ(lines.size(), 5u) << readFile(log);
    // A request's line is written once it is answered, so a request answered on one connection may be written
    // after the next one on another: each line is looked for wherever it is (the refused upload, which names its
    // reason, before the accepted one). The malformed request names its reason too.
    struct Line {
        std::string_view start, reason;
    };
    const Line expected[] = {
        {"127.0.0.1 POST /index.php setDataStars 200 ", refusal::notOwner},
        {"127.0.0.1 POST /index.php setDataStars 200 ", ""},
        {"127.0.0.1 POST /a/index.php getData 200 ", ""},
        {"127.0.0.1 POST /index.php - 400 ", "repeated Content-Length"},
        {"127.0.0.1 GET /healthz healthz 200 ", ""},
    };
    std::vector<std::string> unmatched = lines;
    for (const Line& want : expected) {
        const auto found = std::find_if(unmatched.begin(), unmatched.end(), [&want](const std::string& line) {
            return line.starts_with(want.start) && line.find(want.reason) != std::string::npos;
        });
        if (found == unmatched.end()) {
            ADD_FAILURE() << "no line \"" << want.start << "...\" with \"" << want.reason << "\" in:\n"
                          << readFile(log);
            continue;
        }
        unmatched.erase(found);
    }
    const std::string all = readFile(log);
    for (const std::string& secret : {key, hashInstallKey(key), std::string("thief"), std::string("Ann")}) {
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    }
}

TEST(Operations, MetricsCountRequestsAndPlayers) {
    TempFolder folder;
    ServiceProcess service({"--database", folder.file("ranking.sqlite")});
    // One kept-alive connection: the service counts a request just after answering it, so only a request
    // on the same connection is sure to see the one before it counted.
    httplib::Client client("127.0.0.1", service.port());
    client.set_keep_alive(true);
    for (const char* name : {"Ann", "Bob", "Cy"}) {
        ASSERT_EQ(post(client, "/index.php", setDataStarsQuery(name, 5, 1, 1), name).body, "OK");
    }
    post(client, "/index.php", getDataQuery("Ann", "stars", 0));
    EXPECT_EQ(client.Get("/healthz")->body, "ok");
    const auto metrics = client.Get("/metrics");
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->get_header_value("Content-Type"), "text/plain; version=0.0.4; charset=utf-8");
    for (const char* line : {
             "starreef_requests_total{mode=\"setDataStars\",status=\"200\"} 3\n",
             "starreef_requests_total{mode=\"getData\",status=\"200\"} 1\n",
             "starreef_requests_total{mode=\"healthz\",status=\"200\"} 1\n",
             "starreef_request_duration_seconds_count 5\n",
             "starreef_request_duration_seconds_bucket{le=\"+Inf\"} 5\n",
             "starreef_store_failures_total 0\n",
             "starreef_players 3\n",
             "starreef_open_connections 1\n",
         }) {
        EXPECT_NE(metrics->body.find(line), std::string::npos) << line << metrics->body;
    }
}

}  // namespace
