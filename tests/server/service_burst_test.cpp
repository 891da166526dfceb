// A burst of complete requests larger than the thread limit is queued and answered in full, while clients
// that send nothing or too slowly are still cut off.
#include "protocol/ranking_protocol.h"
#include "support/raw_http.h"
#include "support/service_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

using namespace ranking;
using namespace ranking::testing;

TEST(RankingService, AnswersABurstBeyondItsThreadsInFull) {
    constexpr int burst = 5000;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // Each client connection takes a descriptor; the extra 200 cover the 40 held connections and
    // whatever else the process has open.
    if (files.rlim_max < burst + 200) GTEST_SKIP() << "needs " << burst + 200 << " open files";
    files.rlim_cur = files.rlim_max;
    // Has to come before the service starts, since a child process inherits the limit in force at
    // that moment.
    setrlimit(RLIMIT_NOFILE, &files);

    TempFolder folder;
    ServiceProcess service({"--database", folder.file("ranking.sqlite"), "--max-threads", "64",
                            "--request-timeout", "1", "--idle-timeout", "1"});
    // Clients that hold connections without finishing a request, opened before the burst.
    std::vector<int> idle, slow;
    for (int i = 0; i < 20; ++i) {
        idle.push_back(connectTo(service.port()));
        slow.push_back(connectTo(service.port()));
        // Exactly the 18 bytes of the text, ending inside the request line. MSG_NOSIGNAL turns a
        // write to a closed connection into an error instead of a signal that would end the test.
        send(slow.back(), "POST /index.php?mo", 18, MSG_NOSIGNAL);
    }

    const std::string body = buildQuery(setDataStarsQuery("burst", 1, 1, 1));
    // "Connection: close" makes the end of the stream mark the end of the answer, which the read
    // loop depends on.
    const std::string request = "POST /index.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    std::vector<pollfd> sockets;
    for (int i = 0; i < burst; ++i) {
        const int sock = connectTo(service.port());
        ASSERT_GE(sock, 0) << "connection " << i;
        ASSERT_EQ(send(sock, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
        sockets.push_back({sock, POLLIN, 0});
    }
    std::vector<std::string> answers(burst);
    int open = burst;
    // Ends when every socket is finished or after 120 seconds without activity on any of them;
    // whatever is still unanswered then fails below.
    while (open > 0 && poll(sockets.data(), sockets.size(), 120'000) > 0) {
        for (std::size_t i = 0; i < sockets.size(); ++i) {
            // Finished sockets stay in the list with descriptor -1, which poll ignores, so index i
            // keeps pairing a socket with its answer.
            if (sockets[i].fd < 0 || !(sockets[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[1024];
            // One read per ready socket and pass, so recv does not block; poll reports the socket
            // again while data remains.
            const ssize_t n = recv(sockets[i].fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                answers[i].append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            close(sockets[i].fd);
            sockets[i].fd = -1;
            --open;
        }
    }
    int answered = 0;
    for (int i = 0; i < burst; ++i) {
        const std::string& answer = answers[i];
        const bool ok = answer.rfind("HTTP/1.1 200 ", 0) == 0 && answer.find("\r\n\r\nOK") != std::string::npos;
        answered += ok;
        if (!ok) ADD_FAILURE() << "request " << i << " got: " << answer;
    }
    EXPECT_EQ(answered, burst);

    // Checked before the test closes its own ends, so the close seen here is the service's.
    for (int sock : idle) EXPECT_TRUE(closedByService(sock));
    for (int sock : slow) EXPECT_TRUE(closedByService(sock));
    for (int sock : idle) close(sock);
    for (int sock : slow) close(sock);
}

}  // namespace
