// Several service instances on one PostgreSQL database, under load and under faults: an instance killed,
// the database restarted, slow and hostile clients. Nothing answered "OK" may be lost, and the rank counts
// must always match the players.
#include "protocol/ranking_protocol.h"
#include "rank_index.h"
#include "service_rules.h"
#include "support/postgres_cluster.h"
#include "support/raw_http.h"
#include "support/service_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <pqxx/pqxx>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace ranking;
using ranking::testing::PostgresCluster;
using ranking::testing::ServiceProcess;
using ranking::testing::connectTo;

// Runs real service processes against a PostgreSQL database and compares what clients were told
// with what the tables hold. The fixture gives each test a fresh database, and instance() starts a
// process on it. The tests race requests from threads, join them, and then read players and
// rank_counts directly, so these comparisons must come after the last writer has ended. post()
// opens a new connection per call and returns the body whatever the status, or an empty string
// when no reply came, so a lost connection never passes for "OK".
std::string post(int port, const Query& query, const std::string& key) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(30, 0);
    const std::string text = buildQuery(query);
    const auto result = client.Post(("/index.php?" + text).c_str(), {{std::string(installKeyHeader), key}}, text,
                                    "application/x-www-form-urlencoded");
    return result ? result->body : "";
}

// The count rows hold exactly the buckets of the players' figures.
void expectCountsMatchPlayers(const std::string& database) {
    pqxx::connection c(database);
    pqxx::work tx(c);
    std::map<std::tuple<int, int, long long>, long long> expected;
    for (const auto& row : tx.exec("SELECT stars, clicks, fishes FROM players")) {
        const Figures f{row[0].as<long long>(), row[1].as<long long>(), row[2].as<long long>()};
        // With no earlier figures, changes() yields the buckets a newly added player falls in, so
        // counting them over all players rebuilds the table from scratch.
        for (const auto& change : rank_index::changes(std::nullopt, f)) {
            ++expected[{change.column, change.level, change.bucket}];
        }
    }
    std::map<std::tuple<int, int, long long>, long long> stored;
    // One bucket may be spread over several rows, so only the sum of n counts. Sums of zero are
    // left out because the map built from the players has no entry for an empty bucket, and the
    // two maps must be equal key by key.
    for (const auto& row : tx.exec("SELECT col, level, bucket, sum(n) FROM rank_counts GROUP BY 1, 2, 3 HAVING sum(n) <> 0")) {
        stored[{row[0].as<int>(), row[1].as<int>(), row[2].as<long long>()}] = row[3].as<long long>();
    }
    EXPECT_EQ(stored, expected);
}

class PostgresService : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        cluster = PostgresCluster::shared(reason);
        // GTEST_SKIP returns from SetUp, so freshDatabase() is not reached through a null cluster,
        // and the test body does not run either.
        if (!cluster) GTEST_SKIP() << reason;
        database = cluster->freshDatabase();
    }
    // Each call starts another process on the same database, which is how a test gets several
    // instances or replaces a killed one. The caller owns the process.
    std::unique_ptr<ServiceProcess> instance(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--database", database});
        return std::make_unique<ServiceProcess>(extra);
    }

    PostgresCluster* cluster = nullptr;
    std::string database;
};

TEST_F(PostgresService, TwoInstancesBehaveAsOne) {
    const auto first = instance();
    const auto second = instance();
    const int ports[] = {first->port(), second->port()};

    // Sixteen installs claim one name at once through both instances: one gets it.
    std::atomic<int> granted{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 16; ++i) {
        threads.emplace_back([&, i] {
            if (post(ports[i % 2], setDataStarsQuery("Zed", i, 0, 0), "key" + std::to_string(i)) == "OK") ++granted;
        });
    }
    for (auto& t : threads) t.join();
    threads.clear();
    EXPECT_EQ(granted, 1);

    // Uploads of one player racing on both instances, and renames racing with uploads.
    for (int i = 0; i < 6; ++i) {
        threads.emplace_back([&, i] {
            for (int k = 0; k < 40; ++k) {
                // All six threads use the same key, so they are one owner racing with itself. The
                // stars jump about to move the player between buckets: i = 2, k = 3 gives 23 *
                // 1,000,003 = 23,000,069. The answers are not looked at, only the counts
                // afterwards.
                post(ports[(i + k) % 2], setDataStarsQuery("Hot", (k * 7 + i) * 1'000'003 % 1'000'000'000, i * k, k), "hot");
            }
        });
    }
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            // Threads 2n and 2n + 1 share a key and a pair of names: i = 4 and i = 5 both act as
            // "racer2" on "a2" and "b2". The even one renames back and forth, the odd one uploads,
            // and for equal k they use different instances and the same source name.
            const std::string key = "racer" + std::to_string(i / 2);
            const std::string names[] = {std::string("a") + std::to_string(i / 2), std::string("b") + std::to_string(i / 2)};
            for (int k = 0; k < 40; ++k) {
                if (i % 2 == 0) {
                    post(ports[k % 2], changeNameQuery(names[k % 2], names[(k + 1) % 2]), key);
                } else {
                    post(ports[(k + 1) % 2], setDataStarsQuery(names[k % 2], k * 1000 + i, k * 37, k % 5), key);
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    expectCountsMatchPlayers(database);

    // Both instances give every asker the same, exact rank.
    pqxx::connection c(database);
    pqxx::work tx(c);
    // The reference rank is one more than the number of players with strictly more stars, so ties
    // share a rank: stars 9, 9, 4 give ranks 1, 1, 3.
    for (const auto& row : tx.exec("SELECT name, (SELECT count(*) FROM players q WHERE q.stars > p.stars) + 1 FROM players p")) {
        const std::string name = row[0].as<std::string>();
        for (int port : ports) {
            const auto rows = parseRankingList(post(port, getDataQuery(name, "stars", 0), ""));
            ASSERT_TRUE(rows.has_value());
            const auto own = std::find_if(rows->begin(), rows->end(), [&](const RankingRow& r) { return r[1] == name; });
            ASSERT_NE(own, rows->end()) << name;
            EXPECT_EQ((*own)[0], row[1].as<std::string>()) << name;
        }
    }
}

TEST_F(PostgresService, TellsWhenTheDatabaseIsAwayAndWhy) {
    ranking::testing::TempFolder folder;
    const std::string log = folder.file("access.log");
    const auto service = instance({"--access-log", log});
    httplib::Client client("127.0.0.1", service->port());
    ASSERT_EQ(post(service->port(), setDataStarsQuery("Ann", 1, 1, 1), "k"), "OK");
    EXPECT_EQ(client.Get("/healthz")->status, 200);

    // Up to start() the checks are EXPECT, not ASSERT: an ASSERT would leave the test early, with
    // the cluster still stopped.
    cluster->stop();
    const auto away = client.Get("/healthz");
    EXPECT_EQ(away->status, 503);
    EXPECT_EQ(away->body, "unavailable");
    EXPECT_EQ(post(service->port(), setDataStarsQuery("Ann", 2, 1, 1), "k"), "unavailable");
    const auto metrics = client.Get("/metrics");
    // The three failures are the health check, the upload and this metrics request itself, which
    // cannot read the number of players. For the same reason starreef_players is left out instead
    // of being shown as 0.
    EXPECT_NE(metrics->body.find("starreef_store_failures_total 3\n"), std::string::npos) << metrics->body;
    EXPECT_EQ(metrics->body.find("starreef_players "), std::string::npos) << metrics->body;

    cluster->start();
    // The first requests after the restart may still meet connections cut by it; then it answers again.
    int status = 0;
    for (int i = 0; i < 100 && status != 200; ++i) status = client.Get("/healthz")->status;
    EXPECT_EQ(status, 200);

    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(" GET /healthz healthz 503 "), std::string::npos) << text.str();
    EXPECT_NE(text.str().find(" POST /index.php setDataStars 503 "), std::string::npos) << text.str();
    // The client reads only "unavailable"; the database's own reason goes to the access log.
    EXPECT_NE(text.str().find("store failure: PostgreSQL: "), std::string::npos) << text.str();
}

// How many rounds of faults to run; bench/ranking/faults.sh runs more, with more hostile connections.
int envNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    // atoi turns text that is not a number into 0, so such a value for the rounds skips the fault
    // loop; only an unset variable gives the fallback.
    return value ? std::atoi(value) : fallback;
}

TEST_F(PostgresService, NothingAnsweredOkIsLostThroughFaults) {
    const int rounds = envNumber("STARREEF_FAULT_ROUNDS", 1);
    const int idleConnections = envNumber("STARREEF_FAULT_IDLE", 300);
    std::unique_ptr<ServiceProcess> instances[2] = {instance({"--max-threads", "64"}), instance({"--max-threads", "64"})};
    // Atomic because the writers read the ports while the main thread replaces the one of a
    // restarted instance.
    std::atomic<int> ports[2] = {instances[0]->port(), instances[1]->port()};

    // Writers raise their own player's stars by one per "OK", trying the other instance after a failure.
    constexpr int writers = 6;
    std::atomic<bool> stopping{false};
    std::atomic<long> answeredOk{0};
    std::atomic<long> failed{0};
    // Each writer touches only its own slot, and the slots are read after the join, so they need
    // no lock. -1 means no upload was answered "OK" yet.
    std::vector<long> lastOk(writers, -1);
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            const std::string name = "writer" + std::to_string(w);
            long stars = 0;
            // Starting at w spreads the writers over both instances. The count grows after a
            // success too, so a writer switches instance on every request.
            for (int attempt = w; !stopping; ++attempt) {
                httplib::Client client("127.0.0.1", ports[attempt % 2]);
                client.set_connection_timeout(5, 0);
                client.set_read_timeout(10, 0);
                const std::string text = buildQuery(setDataStarsQuery(name, static_cast<double>(stars), 1, 1));
                const auto result = client.Post(("/index.php?" + text).c_str(),
                                                {{std::string(installKeyHeader), name}}, text, "text/plain");
                if (result && result->body == "OK") {
                    // Records the number just confirmed and moves to the next; after a failure the
                    // same number is sent again. Say 7 is confirmed, then 8 is committed but its
                    // answer is lost: lastOk stays 7 while the store holds 8, which is the one
                    // difference the final check allows.
                    lastOk[w] = stars++;
                    ++answeredOk;
                } else {
                    ++failed;
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            }
        });
    }
    // Waits, at most a minute, for more uploads to be answered "OK".
    const auto progress = [&](long more) {
        // The goal is relative to the count at the time of the call and covers both instances
        // together, so reaching it does not show that a particular instance answers.
        const long goal = answeredOk + more;
        for (int i = 0; i < 6000 && answeredOk < goal; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return answeredOk >= goal;
    };

    EXPECT_TRUE(progress(200));
    for (int round = 0; round < rounds; ++round) {
        // One instance killed: the other keeps answering; restarted, it serves again.
        const int victim = round % 2;
        // SIGKILL cannot be caught, so the instance gets no chance to finish or clean up its open
        // work.
        instances[victim]->stop(SIGKILL);
        EXPECT_TRUE(progress(100)) << "round " << round << ": the surviving instance stopped answering";
        instances[victim] = instance({"--max-threads", "64"});
        // The writers reach the new process only once its port is stored here.
        ports[victim] = instances[victim]->port();
        EXPECT_TRUE(progress(100)) << "round " << round;
        // Asks the restarted instance directly, as the other one alone could have met the goal
        // above.
        EXPECT_EQ(post(ports[victim], getDataQuery("writer0", "stars", 0), "").front(), '[');

        // The database restarted: requests fail meanwhile, and the instances reconnect by themselves.
        const long failedBefore = failed;
        cluster->stop();
        // Keeps the database down until requests have really failed, six in total over all
        // writers, or a minute has passed. A quicker restart might go unnoticed by them.
        for (int i = 0; i < 6000 && failed < failedBefore + writers; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        cluster->start();
        EXPECT_TRUE(progress(200)) << "round " << round << ": no answers after the database came back";
        for (int port : {ports[0].load(), ports[1].load()}) {
            EXPECT_EQ(post(port, getDataQuery("writer0", "stars", 0), "").front(), '[') << "round " << round;
        }

        // Slow and hostile clients on both instances: idle connections, one byte at a time, oversized bodies.
        std::vector<int> hostile;
        // By default 300 connections make 150 per instance, more than its 64 threads, so an
        // instance that gave each idle connection a thread would have none left for the writers.
        for (int i = 0; i < idleConnections; ++i) hostile.push_back(connectTo(ports[i % 2]));
        for (int i = 0; i < 20; ++i) {
            const int sock = connectTo(ports[i % 2]);
            // Either a lone first byte of a request, or a header announcing 100,000,000 bytes of
            // which 5,000 follow. Both leave the service with an unfinished request.
            const std::string start = i % 2 ? "P" : "POST /index.php HTTP/1.1\r\nContent-Length: 100000000\r\n\r\n" + std::string(5000, 'x');
            // The service may already have closed the connection; without MSG_NOSIGNAL the write
            // could then raise SIGPIPE and end the whole test process.
            send(sock, start.data(), start.size(), MSG_NOSIGNAL);
            hostile.push_back(sock);
        }
        EXPECT_TRUE(progress(200)) << "round " << round << ": hostile clients held the service";
        // Closed only after the progress check, so that the writers had to get through while these
        // sockets were held open.
        for (int sock : hostile) close(sock);
    }
    stopping = true;
    for (auto& t : threads) t.join();

    for (int w = 0; w < writers; ++w) {
        const std::string name = "writer" + std::to_string(w);
        const auto rows = parseRankingList(post(ports[0], getDataQuery(name, "stars", 0), ""));
        ASSERT_TRUE(rows.has_value());
        const auto own = std::find_if(rows->begin(), rows->end(), [&](const RankingRow& r) { return r[1] == name; });
        ASSERT_NE(own, rows->end()) << name;
        // The columns of a row are rank, name, stars, so index 2 is the number the writer sent.
        const long stored = std::stol((*own)[2]);
        // An upload may have been committed with its answer lost on the way: then the next number was sent.
        EXPECT_TRUE(stored == lastOk[w] || stored == lastOk[w] + 1) << name << ": stored " << stored << ", last OK " << lastOk[w];
    }
    expectCountsMatchPlayers(database);
}

}  // namespace
