// The window's HTTP client against a server of the test's own: requests side by side, and the order of those
// that share an order key.
#include "platform/sdl/curl_http.h"
#include "platform/support/loopback_server.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::CurlHttp;
using platform::HttpRequest;
using starreef::testing::Answers;
using starreef::testing::LoopbackServer;
using starreef::testing::waitForAnswers;

namespace {

// Answers "tag:T"; a request with "hold" in its query waits for the gate first.
LoopbackServer::Handler taggedAnswers(LoopbackServer*& self) {
    return [&self](const httplib::Request& request, httplib::Response& response) {
        if (request.has_param("hold")) self->gate().wait();
        response.set_content("tag:" + request.get_param_value("tag"), "text/plain");
    };
}

struct TaggingServer {
    LoopbackServer* self = nullptr;
    LoopbackServer server{taggedAnswers(self)};
    TaggingServer() { self = &server; }

    HttpRequest request(const std::string& query, const std::string& orderKey = "") const {
        HttpRequest r;
        r.url = server.url("/index.php?" + query);
        r.orderKey = orderKey;
        return r;
    }
};

std::ptrdiff_t position(const std::vector<std::string>& events, const std::string& event) {
    const auto it = std::find(events.begin(), events.end(), event);
    return it == events.end() ? -1 : it - events.begin();
}

}  // namespace

TEST(CurlHttpTogether, ASlowListHoldsBackNeitherAnotherListNorAnUpload) {
    TaggingServer s;
    CurlHttp http;
    const int slow = http.post(s.request("mode=getData&val=stars&tag=slow&hold=1"));
    ASSERT_TRUE(s.server.waitForArrivals(1));  // the slow list is at the service, and stays there

    const int list = http.post(s.request("mode=getData&val=clicks&tag=list"));
    HttpRequest upload = s.request("mode=setDataStars&val=350&tag=upload", "ranking changes");
    upload.body = "mode=setDataStars&val=350";
    const int up = http.post(upload);
    Answers answers;
    ASSERT_TRUE(waitForAnswers(http, {list, up}, answers)) << "held back behind the slow list";
    EXPECT_EQ(answers[list].status, 200);
    EXPECT_EQ(answers[list].body, "tag:list");
    EXPECT_EQ(answers[up].status, 200);
    EXPECT_EQ(answers[up].body, "tag:upload");
    EXPECT_EQ(answers.count(slow), 0u);  // it cannot have come: the gate is still shut

    s.server.gate().open();
    ASSERT_TRUE(waitForAnswers(http, {slow}, answers));
    EXPECT_EQ(answers[slow].status, 200);
    EXPECT_EQ(answers[slow].body, "tag:slow");
}

TEST(CurlHttpTogether, RequestsOfOneOrderKeyGoOutOneAfterTheOther) {
    TaggingServer s;
    CurlHttp http;
    const int first = http.post(s.request("tag=first&hold=1", "changes"));
    ASSERT_TRUE(s.server.waitForArrivals(1));
    const int second = http.post(s.request("tag=second", "changes"));
    const int third = http.post(s.request("tag=third", "changes"));
    const int otherKey = http.post(s.request("tag=other", "elsewhere"));
    const int free = http.post(s.request("tag=free"));

    // Neither another key nor a request without one waits for the held one.
    Answers answers;
    ASSERT_TRUE(waitForAnswers(http, {otherKey, free}, answers));
    EXPECT_EQ(answers.count(second) + answers.count(third), 0u);

    s.server.gate().open();
    ASSERT_TRUE(waitForAnswers(http, {first, second, third}, answers));
    ASSERT_EQ(answers.size(), 5u);
    for (const auto& [id, answer] : answers) EXPECT_EQ(answer.status, 200) << answer.body;
    // Each one of the key reached the service only once the one before it had been answered.
    const auto events = s.server.events();
    EXPECT_LT(position(events, "answered first"), position(events, "arrived second"));
    EXPECT_LT(position(events, "answered second"), position(events, "arrived third"));
    EXPECT_GE(position(events, "answered first"), 0);
}

TEST(CurlHttpTogether, AFailedRequestOfAnOrderKeyLetsTheNextOneGo) {
    TaggingServer s;
    CurlHttp http;
    HttpRequest refused;
    refused.url = "ftp://127.0.0.1/";  // fails before anything goes out
    refused.orderKey = "changes";
    const int failed = http.post(refused);
    const int next = http.post(s.request("tag=next", "changes"));
    Answers answers;
    ASSERT_TRUE(waitForAnswers(http, {failed, next}, answers));
    EXPECT_EQ(answers[failed].status, 0);
    EXPECT_EQ(answers[next].status, 200);
}

TEST(CurlHttpTogether, ClosingWhileRequestsOfAKeyWaitAbandonsThem) {
    TaggingServer s;
    {
        CurlHttp http;
        http.post(s.request("tag=held&hold=1", "changes"));
        ASSERT_TRUE(s.server.waitForArrivals(1));
        http.post(s.request("tag=waiting", "changes"));
    }  // returns without waiting for the gate or a time-out
    s.server.gate().open();
    EXPECT_EQ(position(s.server.events(), "arrived waiting"), -1);
}
