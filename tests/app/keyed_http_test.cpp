// The install key goes only where nobody on the way can read it, and the service's changes keep their order.
#include "app/keyed_http.h"
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

using platform::HeadlessHttp;
using platform::HttpRequest;
using starreef::isPrivateChannel;
using starreef::KeyedHttp;

namespace {

// The tests search the sent headers and the captured log for exactly this text, so it has to be
// one that cannot turn up there by chance.
const std::string key = "0123456789abcdef0123456789abcdef";

HttpRequest to(const std::string& url) {
    HttpRequest r;
    r.url = url;
    return r;
}

}  // namespace

TEST(KeyedHttp, PrivateChannelsAreHttpsAndThisMachine) {
    // The false rows put a loopback spelling where a plain text search would still find it: at the
    // start of a longer host name, before the @, in the query and after the #. 2130706433 is 127 *
    // 16777216 + 1, the same address as one number, and [::1 lacks its closing bracket.
    const struct {
        const char* url;
        bool isPrivate;
    } cases[] = {
        {"https://ranking.example/index.php?mode=getData", true},
        {"HTTPS://ranking.example/", true},
        {"http://127.0.0.1:8765/index.php?mode=getData", true},
        {"http://127.200.3.4/", true},
        {"http://localhost:8765/", true},
        {"http://LocalHost/", true},
        {"http://[::1]:8765/index.php", true},
        {"http://[0:0:0:0:0:0:0:1]/", true},
        {"http://player@127.0.0.1/", true},
        {"http://127.0.0.1?next=/x", true},
        {"http://ranking.example/index.php?mode=getData", false},
        {"http://128.0.0.1/", false},
        {"http://10.0.0.1:8765/", false},
        {"http://127.0.0.1.evil.example/", false},
        {"http://localhost.evil.example/", false},
        {"http://127.0.0.1@evil.example/", false},  // the host is evil.example
        {"http://evil.example/?back=http://127.0.0.1/", false},
        {"http://evil.example#@127.0.0.1/", false},
        {"http://[::2]/", false},
        {"http://[::1/", false},
        {"http://2130706433/", false},  // 127.0.0.1 in another spelling: not taken on trust
        {"ftp://127.0.0.1/", false},
        {"index.php?mode=getData", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isPrivateChannel(c.url), c.isPrivate) << c.url;
}

TEST(KeyedHttp, TheKeyTravelsOnlyOverPrivateChannels) {
    HeadlessHttp inner;
    KeyedHttp http(inner, key);
    HttpRequest secure = to("https://ranking.example/index.php?mode=getData&val=stars");
    // The caller has already set the key's header to another value, so the wrapper has to replace
    // it: adding a second one would break the count of 1 below.
    secure.headers = {{"X-Install-Key", "forged"}, {"Content-Type", "text/plain"}};
    const int sent = http.post(secure);
    ASSERT_EQ(inner.sent.size(), 1u);
    // A request that goes out keeps the inner client's id, which is why answering `sent` on the
    // inner client further down reaches this caller.
    EXPECT_EQ(inner.sent[0].id, sent);
    const auto& headers = inner.sent[0].request.headers;
    EXPECT_EQ(std::count(headers.begin(), headers.end(), std::pair<std::string, std::string>{"X-Install-Key", key}), 1);
    EXPECT_EQ(headers.size(), 2u);  // the forged key is gone, the rest kept

    ::testing::internal::CaptureStderr();
    // A refused post still returns an id. Both are negative and they differ, so the caller can
    // match each failure that poll delivers to its request.
    const int first = http.post(to("http://ranking.example/index.php?mode=setDataStars&ident=Ann"));
    const int second = http.post(to("http://ranking.example:80/index.php?mode=getData"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(inner.sent.size(), 1u) << "nothing more went out";
    EXPECT_LT(first, 0);
    EXPECT_LT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_NE(log.find("ranking.example"), std::string::npos) << log;
    EXPECT_NE(log.find("https://"), std::string::npos) << log;
    EXPECT_EQ(log.find(key), std::string::npos);
    // Two line ends mean one line for each refused post, even though both name the same host.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);

    inner.answer(sent, 200, "[]");
    // One poll brings the inner client's answer together with the two failures: 1 + 2 = 3.
    auto answers = http.poll();
    ASSERT_EQ(answers.size(), 3u);
    for (const auto& a : answers) {
        if (a.requestId == sent) {
            EXPECT_EQ(a.status, 200);
        } else {
            EXPECT_TRUE(a.requestId == first || a.requestId == second);
            EXPECT_EQ(a.status, 0);  // a failed transfer, as when no answer comes
            EXPECT_EQ(a.body, "");
        }
    }
    // Answers are handed over once, the made-up failures included.
    EXPECT_TRUE(http.poll().empty());
}

TEST(KeyedHttp, ChangesShareAnOrderKeyAndListsGoFree) {
    HeadlessHttp inner;
    KeyedHttp http(inner, key);
    // Only a query recognised as a list request goes free; an unknown mode or a missing one counts
    // as a change. %44 is the letter D, so the last row reads getData once decoded.
    const struct {
        const char* query;
        bool ordered;
    } cases[] = {
        {"mode=getData&sort=0&ident=Ann&val=stars", false},
        {"mode=setDataStars&ident=Ann&val=350&clicks=3&fishes=2", true},
        {"mode=changeName&ident=Ann&val=Bea", true},
        {"mode=somethingNew", true},
        {"ident=Ann", true},
        {"mode=get%44ata&val=clicks", false},
    };
    for (const auto& c : cases) {
        // The address is this machine's, because a request over an open channel would be refused
        // and never reach `inner`.
        http.post(to(std::string("http://127.0.0.1:8765/index.php?") + c.query));
        ASSERT_FALSE(inner.sent.empty());
        EXPECT_EQ(inner.sent.back().request.orderKey, c.ordered ? KeyedHttp::changesOrderKey : "") << c.query;
    }
}
