/*
 * Runs a private PostgreSQL server for the tests, in its own folder and on a loopback port. The
 * first call of shared builds it, with initdb and then start, or reports why tests should skip;
 * later calls return the same server. Tests share the server, but freshDatabase gives each caller
 * a database of its own.
 */
#include "support/postgres_cluster.h"

#include <pqxx/pqxx>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace ranking::testing {

namespace {

// Returns an empty string when nothing is found; the error code keeps a missing folder from
// throwing.
std::string serverPrograms() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        if (std::filesystem::exists(entry.path() / "bin" / "initdb")) return (entry.path() / "bin").string();
    }
    return {};
}

// Binding to port 0 lets the system pick a free port, which getsockname then reads back.
int freePort() {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    close(sock);
    return ntohs(address.sin_port);
}

}  // namespace

PostgresCluster* PostgresCluster::shared(std::string& skipReason) {
    static std::unique_ptr<PostgresCluster> cluster;
    static std::string reason;
    // Only missing programs are remembered as a reason; if the constructor throws, the next call
    // tries again.
    if (!cluster && reason.empty()) {
        if (serverPrograms().empty()) {
            reason = "no PostgreSQL server programs under /usr/lib/postgresql";
        } else {
            cluster = std::make_unique<PostgresCluster>();
        }
    }
    skipReason = reason;
    return cluster.get();
}

PostgresCluster::PostgresCluster() : bin_(serverPrograms()), port_(freePort()) {
    // PostgreSQL refuses to run as root, so its programs then run as the postgres user, who must
    // own the folder.
    if (geteuid() == 0 && std::system(("chown postgres " + folder_.path().string()).c_str()) != 0) {
        throw std::runtime_error("cannot hand the cluster folder to the postgres user");
    }
    if (run(bin_ + "/initdb -D " + folder_.file("data") + " -A trust -U starreef -E UTF8 --no-sync > " +
            folder_.file("initdb.log") + " 2>&1") != 0) {
        throw std::runtime_error("initdb failed, see " + folder_.file("initdb.log"));
    }
    start();
}

PostgresCluster::~PostgresCluster() {
    // An immediate stop skips the orderly shutdown.
    if (running_) run(bin_ + "/pg_ctl -D " + folder_.file("data") + " -m immediate stop > /dev/null 2>&1");
}

int PostgresCluster::run(const std::string& command) const {
    // The command is wrapped in single quotes, so it must not contain any.
    const std::string asServer = geteuid() == 0 ? "runuser -u postgres -- sh -c '" + command + "'" : command;
    return std::system(asServer.c_str());
}

void PostgresCluster::start() {
    const std::string options = "-p " + std::to_string(port_) + " -k " + folder_.path().string() +
                                " -c listen_addresses=127.0.0.1 -c max_connections=400";
    // Waits up to 60 seconds until the server accepts connections.
    if (run(bin_ + "/pg_ctl -D " + folder_.file("data") + " -l " + folder_.file("server.log") + " -w -t 60 -o \"" +
            options + "\" start > /dev/null 2>&1") != 0) {
        throw std::runtime_error("the PostgreSQL server did not start, see " + folder_.file("server.log"));
    }
    running_ = true;
}

void PostgresCluster::stop() {
    run(bin_ + "/pg_ctl -D " + folder_.file("data") + " -m fast -w stop > /dev/null 2>&1");
    running_ = false;
}

std::string PostgresCluster::freshDatabase() {
    const std::string base = "postgresql://starreef@127.0.0.1:" + std::to_string(port_) + "/";
    const std::string name = "ranking" + std::to_string(++databases_);
    pqxx::connection c(base + "postgres");
    // CREATE DATABASE cannot run inside a transaction block.
    pqxx::nontransaction tx(c);
    tx.exec("CREATE DATABASE " + name);
    return base + name;
}

}  // namespace ranking::testing
