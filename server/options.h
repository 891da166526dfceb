#pragma once
// The service's command line.
#include <optional>
#include <string>
#include <vector>

namespace ranking {

struct Options {
    std::string host = "127.0.0.1";
    int port = 8765;
    // A file path (SQLite) or a postgresql:// address.
    std::string database;
    std::size_t maxThreads = 8192;
    double requestTimeout = 10;  // seconds from a request's first byte to its last
    double idleTimeout = 5;      // seconds a connection may wait for its next request
    std::string webFolder;       // the browser build served at "/"; empty: none
    std::string tlsCertificate, tlsKey;
    std::vector<std::string> trustedProxies;
    std::string accessLog = "-";
    std::size_t newNamesPerInstall = 3, newNamesPerAddress = 20;  // an hour; 0: no limit
    std::size_t renamesPerInstall = 6, renamesPerAddress = 40;
    double releaseNamesAfterDays = 0;  // 0: never
};

// nullopt after printing help or an error; exitCode tells which.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

// HOST:PORT, [IPv6]:PORT; false when malformed.
bool parseListenAddress(const std::string& text, std::string& host, int& port);

// $XDG_DATA_HOME/starreef-ranking/ranking.sqlite, else under ~/.local/share; creates the folder.
std::string defaultDatabasePath();

}  // namespace ranking
