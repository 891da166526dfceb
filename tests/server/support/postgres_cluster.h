#pragma once
// A throw-away PostgreSQL cluster in a temporary folder on a free loopback port, run as the `postgres` user
// when the tests run as root. Removed with its folder at the end.
#include "support/temp_folder.h"

#include <memory>
#include <string>

namespace ranking::testing {

class PostgresCluster {
public:
    // The cluster of this test process, started at the first call; nullptr with the reason when this
    // machine has no PostgreSQL server programs.
    static PostgresCluster* shared(std::string& skipReason);

    PostgresCluster();  // throws std::runtime_error when it cannot start
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // A new empty database; its postgresql:// address.
    std::string freshDatabase();
    void stop();   // fast shutdown: open connections are cut
    void start();
    int port() const { return port_; }

private:
    int run(const std::string& command) const;

    TempFolder folder_;
    std::string bin_;
    int port_ = 0;
    int databases_ = 0;
    bool running_ = false;
};

}  // namespace ranking::testing
