// The service as the game meets it: the real executable on a free loopback port with a fresh database.
#include "protocol/ranking_protocol.h"
#include "service_rules.h"
#include "support/raw_http.h"
#include "support/service_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <set>
#include <thread>

namespace {

using namespace ranking;
using ranking::testing::ServiceProcess;
using ranking::testing::TempFolder;
using namespace ranking::testing;

TEST(RankingService, AnswersTheGameUnderAnyPathPrefix) {
    TempFolder folder;
    ServiceProcess service({"--database", folder.file("ranking.sqlite")});
    EXPECT_EQ(service.listeningLine(), "listening on http://127.0.0.1:" + std::to_string(service.port()) + "/");

    const std::string names[] = {"a&b", "x=y", "why?", "two words", "\"quoted\"", "it's", "';DROP TABLE",
                                 "Zo\xC3\xAB", "100%", "a+b", "#hash"};
    const std::string prefixes[] = {"/index.php", "/ranking/index.php", "/a/b/index.php"};
    int stars = 1;
    for (const auto& name : names) {
        // The counter also rotates the path: 1 takes the second prefix, 2 the third and 3 the
        // first, so all three are used several times.
        const auto& path = prefixes[stars % 3];
        // Each name gets a key of its own. The rename below succeeds only because it presents the
        // "key-a&b" set here.
        EXPECT_EQ(post(service.port(), path, setDataStarsQuery(name, stars, 2, 3), "key-" + name).body, "OK") << name;
        ++stars;
    }
    const Reply list = post(service.port(), "/index.php", getDataQuery("#hash", "stars", 1));
    EXPECT_EQ(list.status, 200);
    const auto rows = parseRankingList(list.body);
    ASSERT_TRUE(rows.has_value()) << list.body;
    ASSERT_EQ(rows->size(), 11u);
    for (std::size_t i = 0; i < rows->size(); ++i) {
        // Stars were given out as 1, 2, 3 and so on in the order of the names, and this list runs
        // upwards, so row i must hold name i with rank and stars i + 1. The fields are compared as
        // text.
        const RankingRow expected{std::to_string(i + 1), names[i], std::to_string(i + 1), "2", "3"};
        EXPECT_EQ((*rows)[i], expected);
    }

    // The key travels in its header: another install, or none, cannot take over a name.
    EXPECT_EQ(post(service.port(), "/index.php", setDataStarsQuery("a&b", 1, 0, 0), "other").body, refusal::notOwner);
    EXPECT_EQ(post(service.port(), "/index.php", changeNameQuery("a&b", "mine"), "").body, refusal::notOwner);
    EXPECT_EQ(post(service.port(), "/index.php", changeNameQuery("a&b", "mine"), "key-a&b").body, "OK");

    // Only POST to index.php is served.
    httplib::Client client("127.0.0.1", service.port());
    EXPECT_EQ(client.Get("/index.php?mode=getData&sort=0&ident=x&val=stars")->status, 404);
    EXPECT_EQ(client.Post("/other.php?mode=getData&sort=0&ident=x&val=stars")->status, 404);
    // A POST without a body needs no length.
    const std::string bare = exchange(service.port(),
        "POST /index.php?mode=getData&sort=0&ident=x&val=fishes HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_NE(bare.find("200 OK"), std::string::npos) << bare;
    // Also proves that the rename above took effect, since the list now shows the new name.
    EXPECT_NE(bare.find("\"name\":\"mine\""), std::string::npos) << bare;
}

TEST(RankingService, RefusesOversizedRequestsAndKeepsServing) {
    TempFolder folder;
    ServiceProcess service({"--database", folder.file("ranking.sqlite")});
    const std::string request = "POST /index.php?mode=getData&sort=0&ident=x&val=stars HTTP/1.1\r\nHost: x\r\n";
    // Each case is too large in a different place: the body, the request line, a single header
    // line, and the header block as a whole.
    const std::string cases[] = {
        request + "Content-Length: 5000\r\n\r\n" + std::string(5000, 'a'),
        "POST /index.php?" + std::string(9000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n",
        request + "X-Big: " + std::string(9000, 'a') + "\r\n\r\n",
        request + [] {
            // Each line is only about 75 bytes, but 400 of them add up to roughly 30,000, so it is
            // the sum that is too large and not one line.
            std::string many;
            for (int i = 0; i < 400; ++i) many += "X-Header-" + std::to_string(i) + ": " + std::string(60, 'a') + "\r\n";
            return many;
        }() + "\r\n",
    };
    for (const auto& bytes : cases) {
        const std::string answer = exchange(service.port(), bytes);
        // Only success is ruled out: an error answer and a connection closed without one both
        // pass.
        EXPECT_EQ(answer.find("HTTP/1.1 200"), std::string::npos) << answer.substr(0, 200);
    }
    // An ordinary request afterwards shows that the service is still running, and the empty list
    // that none of the cases stored a player.
    EXPECT_EQ(post(service.port(), "/index.php", getDataQuery("x", "stars", 0)).body, "[]");
}

TEST(RankingService, RefusesAmbiguousFramingAndClosesTheConnection) {
    TempFolder folder;
    // The idle timeout is far longer than the 60 second wait below, so a close seen by the test
    // comes from the refusal and not from idleness.
    ServiceProcess service({"--database", folder.file("ranking.sqlite"), "--idle-timeout", "600"});
    const std::string request = "POST /index.php?mode=getData&sort=0&ident=x&val=stars HTTP/1.1\r\nHost: x\r\n";
    // Each is followed by a second request that a proxy in front may have read as part of the first.
    const std::string smuggled = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";
    // The cases cover both length headers together in either order, a repeated length (different
    // or equal), a signed number, a comma list, and transfer codings other than a single
    // "chunked".
    const std::string cases[] = {
        request + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
        request + "Transfer-Encoding: chunked\r\nContent-Length: 0\r\n\r\n0\r\n\r\n",
        request + "Content-Length: 0\r\nContent-Length: 40\r\n\r\n",
        request + "Content-Length: 0\r\nContent-Length: 0\r\n\r\n",
        request + "Content-Length: +0\r\n\r\n",
        request + "Content-Length: 0, 0\r\n\r\n",
        request + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n",
        request + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
    };
    for (const auto& bytes : cases) {
        const int sock = connectTo(service.port());
        // Sent in one piece, so the second request is normally already waiting when the first is
        // judged.
        const std::string all = bytes + smuggled;
        send(sock, all.data(), all.size(), MSG_NOSIGNAL);
        std::string answer;
        bool closed = false;
        pollfd entry{sock, POLLIN, 0};
        char buffer[4096];
        // Reads until the service closes. If poll runs out of time instead, closed stays false and
        // the check below fails.
        while (poll(&entry, 1, 60'000) > 0) {
            const ssize_t n = recv(sock, buffer, sizeof buffer, 0);
            if (n <= 0) {
                closed = true;
                break;
            }
            answer.append(buffer, static_cast<std::size_t>(n));
        }
        close(sock);
        EXPECT_EQ(answer.rfind("HTTP/1.1 400 ", 0), 0u) << bytes << answer;
        // The search starts at index 1 to step over the status line of the first answer.
        EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << "a second answer: " << answer;
        EXPECT_TRUE(closed) << bytes;
    }
    // Plain chunked and plain Content-Length bodies are read as always.
    const std::string query = "mode=getData&sort=0&ident=x&val=stars";
    // The chunk size is hexadecimal: 25 is 37 in decimal, the length of the query and the same
    // number the Content-Length request below uses.
    const std::string chunked =
        exchange(service.port(), "POST /index.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
                                     std::string("25\r\n") + query + "\r\n0\r\n\r\n");
    EXPECT_EQ(chunked.rfind("HTTP/1.1 200 ", 0), 0u) << chunked;
    EXPECT_NE(chunked.find("\r\n\r\n[]"), std::string::npos) << chunked;
    const std::string sized = exchange(service.port(), "POST /index.php HTTP/1.1\r\nHost: x\r\nContent-Length: 37\r\nConnection: close\r\n\r\n" + query);
    EXPECT_NE(sized.find("\r\n\r\n[]"), std::string::npos) << sized;
}

TEST(RankingService, SlowAndIdleClientsDoNotHoldIt) {
    TempFolder folder;
    // With four threads, the twelve idle connections would take them all if each held one. The
    // long idle timeout keeps those open throughout, so only the one second request timeout can
    // close the unfinished request.
    ServiceProcess service({"--database", folder.file("ranking.sqlite"), "--max-threads", "4",
                            "--request-timeout", "1", "--idle-timeout", "600"});
    // More idle connections than threads, and one that starts a request and never finishes it.
    std::vector<int> idle;
    for (int i = 0; i < 12; ++i) idle.push_back(connectTo(service.port()));
    const int slow = connectTo(service.port());
    const std::string partial = "POST /index.php?mode=get";
    send(slow, partial.data(), partial.size(), MSG_NOSIGNAL);

    // These answers must arrive while all thirteen held connections are still open.
    EXPECT_EQ(post(service.port(), "/index.php", setDataStarsQuery("Ann", 5, 1, 1), "k").body, "OK");
    EXPECT_EQ(post(service.port(), "/index.php", getDataQuery("Ann", "stars", 0)).body,
              R"([{"rang":1,"name":"Ann","stars":5,"clicks":1,"fishes":1}])");
    EXPECT_TRUE(closedByService(slow));
    for (int sock : idle) close(sock);
    close(slow);
}

// Sends the header lines of a request that never ends, pausing between them, until the service closes the
// connection; true when it did before the lines ran out.
bool cutOffWhileSending(int port, const std::string& line, int lines, int pauseMs) {
    const int sock = connectTo(port);
    const std::string start = "POST /index.php HTTP/1.1\r\nHost: x\r\n";
    send(sock, start.data(), start.size(), MSG_NOSIGNAL);
    bool cut = false;
    for (int i = 0; i < lines && !cut; ++i) {
        // MSG_DONTWAIT keeps a full send buffer from blocking the test. That case reports EAGAIN
        // and does not count as a cut; any other error means the connection is gone.
        if (send(sock, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 && errno != EAGAIN) cut = true;
        pollfd entry{sock, POLLIN, 0};
        char buffer[4096];
        // The poll doubles as the pause between lines and returns early when the service sends or
        // closes. Received data, such as an error answer, is not yet a cut; only the end of the
        // stream or a failed read is.
        if (!cut && poll(&entry, 1, pauseMs) > 0) cut = recv(sock, buffer, sizeof buffer, MSG_DONTWAIT) <= 0;
    }
    close(sock);
    return cut;
}

TEST(RankingService, BoundsEachRequestAsAWhole) {
    TempFolder folder;
    ServiceProcess service({"--database", folder.file("ranking.sqlite"), "--request-timeout", "1"});
    // A header line every 200 ms: each read is quick, the request as a whole is not (at most 40 s of it).
    EXPECT_TRUE(cutOffWhileSending(service.port(), "X-Drip: a\r\n", 200, 200));
    // Header lines without end, as fast as they go (at most 1 GB of them).
    EXPECT_TRUE(cutOffWhileSending(service.port(), "X-Flood: " + std::string(4000, 'a') + "\r\n", 250'000, 0));

    // Many requests on one kept-alive connection are many requests, not one big one.
    httplib::Client client("127.0.0.1", service.port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    int answered = 0;
    for (int i = 0; i < 1000; ++i) {
        // The padding brings the thousand requests to more than 200,000 bytes on one connection,
        // so a size or time count that did not start afresh with each request would keep growing.
        const auto result = client.Get("/healthz", {{"X-Padding", std::string(200, 'x')}});
        // The result is tested before it is read, because a failed request yields an empty one; it
        // then adds 0.
        answered += result && result->body == "ok";
    }
    EXPECT_EQ(answered, 1000);
    // The two are the slow and the flooding sender above, so the kept-alive client added none. The
    // line break in the searched text keeps 2 from matching a number such as 20.
    EXPECT_NE(client.Get("/metrics")->body.find("starreef_connections_cut_total 2\n"), std::string::npos);
}

TEST(RankingService, StopsCleanlyOnSigintAndSigterm) {
    for (int signal : {SIGINT, SIGTERM}) {
        // Each signal gets a new folder and process, so the second round does not depend on how
        // the first one ended.
        TempFolder folder;
        ServiceProcess service({"--database", folder.file("ranking.sqlite")});
        ASSERT_EQ(post(service.port(), "/index.php", setDataStarsQuery("Ann", 5, 1, 1)).body, "OK");
        const int status = service.stop(signal);
        // A process ended by the signal itself fails WIFEXITED, so the service has to catch the
        // signal and return 0 on its own.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "signal " << signal << ", status " << status;
    }
}

// Gives "ok" for a sound database and otherwise the first line of SQLite's report. The starting
// text stays when the file cannot be opened or the check yields no row.
std::string integrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Opened read-only, so a missing file is an error and is not created as an empty, sound
    // database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        // The text belongs to the statement and is gone after finalize, so it is copied into the
        // string first.
        if (sqlite3_step(statement) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    // Runs after a failed open too, since SQLite usually hands out a handle even then; closing a
    // null one does nothing.
    sqlite3_close(db);
    return result;
}

TEST(RankingService, SigkillLosesNothingAnsweredOk) {
    TempFolder folder;
    const std::string database = folder.file("ranking.sqlite");
    // Held by pointer so that a second process can take its place after the kill. The vector type
    // is spelled out because make_unique cannot deduce it from a braced list.
    auto service = std::make_unique<ServiceProcess>(std::vector<std::string>{"--database", database});
    // Each writer raises its own player's stars by one per upload and remembers the last "OK".
    constexpr int writers = 4;
    std::map<std::string, long> lastOk;
    std::atomic<int> answered{0};
    std::vector<std::thread> threads;
    // Each thread writes only its own element and the test reads them after the joins, so no lock
    // is needed. The -1 stands for no confirmed upload yet.
    std::vector<long> last(writers, -1);
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            httplib::Client client("127.0.0.1", service->port());
            const std::string name = "writer" + std::to_string(w);
            // The limit is only a backstop; the loop is meant to end when the kill breaks the
            // connection.
            for (long stars = 0; stars < 100000; ++stars) {
                const std::string text = buildQuery(setDataStarsQuery(name, static_cast<double>(stars), 1, 1));
                const auto result = client.Post(("/index.php?" + text).c_str(), text, "text/plain");
                // No result means that the connection broke, which is the expected end of a
                // writer. An answer other than "OK" is a failure.
                if (!result || result->body != "OK") {
                    if (result) ADD_FAILURE() << result->status << " " << result->body;
                    return;
                }
                last[w] = stars;
                ++answered;
            }
        });
    }
    while (answered < 400) std::this_thread::yield();
    // The writers have not been told to stop, so the kill can strike in the middle of an upload.
    service->stop(SIGKILL);
    // Joining comes before any use of the last values, which are final only once the threads have
    // ended.
    for (auto& t : threads) t.join();

    // Looks at the file as the kill left it, before a new process opens it.
    EXPECT_EQ(integrityCheck(database), "ok");
    service = std::make_unique<ServiceProcess>(std::vector<std::string>{"--database", database});
    for (int w = 0; w < writers; ++w) {
        const std::string name = "writer" + std::to_string(w);
        const auto rows = parseRankingList(post(service->port(), "/index.php", getDataQuery(name, "stars", 0)).body);
        ASSERT_TRUE(rows.has_value());
        const auto own = std::find_if(rows->begin(), rows->end(), [&](const RankingRow& r) { return r[1] == name; });
        ASSERT_NE(own, rows->end()) << name;
        // Index 2 is the stars column, after rank and name. If the last "OK" was for 120, both 120
        // and 121 are accepted, because a writer has at most one upload under way.
        const long stored = std::stol((*own)[2]);
        // The last upload may have been committed without its answer arriving.
        EXPECT_TRUE(stored == last[w] || stored == last[w] + 1) << name << ": stored " << stored << ", last OK " << last[w];
    }
}

}  // namespace
