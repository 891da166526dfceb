/*
 * Turns the command line into Options in three stages: CLI11 parses and range-checks single
 * values, then the listen address and the TLS pair are checked, and last a missing database path
 * is filled in. Because that default comes last, asking for help or making a mistake creates no
 * folder. exitCode is written only when parseOptions returns nullopt.
 */
#include "options.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace ranking {

bool parseListenAddress(const std::string& text, std::string& host, int& port) {
    // The last colon separates the port, so an IPv6 host keeps its own: "[::1]:8765" gives "::1"
    // and 8765. An empty host, as in ":8765", is refused.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    // host is assigned before the port is checked, so after a false result the outputs may be
    // partly changed and must not be used.
    host = text.substr(0, colon);
    if (host.front() == '[') {
        // Three characters is the least that leaves something between the brackets; "[]" is
        // refused.
        if (host.size() < 3 || host.back() != ']') return false;
        host = host.substr(1, host.size() - 2);
    }
    const std::string digits = text.substr(colon + 1);
    // Only digits, and at most five, reach std::stoi, so it can't throw: the largest value is
    // 99999. Signs and blanks are refused too.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    port = std::stoi(digits);
    return port <= 65535;
}

std::string defaultDatabasePath() {
    namespace fs = std::filesystem;
    fs::path base;
    // A variable that is set but empty counts as unset, and the next choice is tried.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        base = ".";
    }
    const fs::path folder = base / "starreef-ranking";
    // Passing an error code keeps both calls from throwing; the path is returned even when the
    // folder could not be made.
    std::error_code error;
    fs::create_directories(folder, error);
    // Replaces the mode on every call, also for a folder that already existed: 0755 becomes 0700.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return (folder / "ranking.sqlite").string();
}

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
    Options options;
    // Kept as one text because host and port are split only after parsing; it then overwrites both
    // defaults in Options.
    std::string listen = "127.0.0.1:8765";
    CLI::App app{"Star Reef ranking service"};
    app.add_option("--listen", listen, "HOST:PORT to listen on (port 0: any free port)")->capture_default_str();
    app.add_option("--database", options.database,
                   "SQLite file, or postgresql://USER@HOST:PORT/DB (default: under $XDG_DATA_HOME/starreef-ranking/)");
    app.add_option("--max-threads", options.maxThreads, "connections served at once (more wait for a thread)")
        ->check(CLI::Range(1, 65536))
        ->capture_default_str();
    app.add_option("--request-timeout", options.requestTimeout, "seconds each read or write of a request may wait")
        ->check(CLI::Range(0.1, 3600.0))
        ->capture_default_str();
    app.add_option("--idle-timeout", options.idleTimeout, "seconds a connection may stay idle between requests")
        ->check(CLI::Range(0.1, 3600.0))
        ->capture_default_str();
    app.add_option("--web", options.webFolder, "serve the browser build in this folder at /")
        ->check(CLI::ExistingDirectory);
    app.add_option("--tls-cert", options.tlsCertificate, "serve HTTPS with this PEM certificate (chain)")
        ->check(CLI::ExistingFile);
    app.add_option("--tls-key", options.tlsKey, "the PEM private key of --tls-cert")->check(CLI::ExistingFile);
    app.add_option("--trusted-proxy", options.trustedProxies,
                   "address of a reverse proxy whose X-Forwarded-For is believed (repeatable)");
    app.add_option("--access-log", options.accessLog, "access log: a file, - for standard error, or off")
        ->capture_default_str();
    app.add_option("--new-names-per-install", options.newNamesPerInstall, "new names an install may claim an hour (0: any)")
        ->capture_default_str();
    app.add_option("--new-names-per-address", options.newNamesPerAddress, "new names a client address may claim an hour (0: any)")
        ->capture_default_str();
    app.add_option("--renames-per-install", options.renamesPerInstall, "renames an install may make an hour (0: any)")
        ->capture_default_str();
    app.add_option("--renames-per-address", options.renamesPerAddress, "renames a client address may make an hour (0: any)")
        ->capture_default_str();
    app.add_option("--release-names-after", options.releaseNamesAfterDays,
                   "days without an upload after which another install may claim a name (0: never)")
        ->check(CLI::Range(0.0, 36500.0))
        ->capture_default_str();
    try {
        // A request for help arrives as a ParseError as well; app.exit prints the fitting text and
        // returns 0 for help, nonzero for an error.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        exitCode = app.exit(error);
        return std::nullopt;
    }
    if (!parseListenAddress(listen, options.host, options.port)) {
        std::cerr << "--listen: expected HOST:PORT, got " << listen << "\n";
        exitCode = 2;
        return std::nullopt;
    }
    // The two tests differ exactly when one file is given without the other; both or neither pass.
    if (options.tlsCertificate.empty() != options.tlsKey.empty()) {
        std::cerr << "--tls-cert and --tls-key go together\n";
        exitCode = 2;
        return std::nullopt;
    }
    if (options.database.empty()) options.database = defaultDatabasePath();
    return options;
}

}  // namespace ranking
