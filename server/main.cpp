// The Star Reef ranking service: build/starreef-ranking [--listen HOST:PORT] [--database FILE|URL] [--web DIR]
// [--tls-cert FILE --tls-key FILE] ...
#include "http_service.h"
#include "open_store.h"
#include "options.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <iostream>
#include <thread>

namespace {

// The signal handler writes to the second descriptor and the stopper thread blocks reading the
// first.
int stopPipe[2] = {-1, -1};

// Calls nothing but write(), which is allowed in a signal handler, and restores errno, which the
// interrupted code may be about to read. The signal number is not used, so main() can call this
// directly as well.
void onStopSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = write(stopPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto options = ranking::parseOptions(argc, argv, exitCode);
    if (!options) return exitCode;

    // SIGINT and SIGTERM only wake the thread that stops the server, through a pipe.
    if (pipe(stopPipe) != 0) return 1;
    // The handlers are installed after the pipe exists, so an early signal already has somewhere
    // to write its byte.
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<ranking::RankingStore> store;
    try {
        // With 8 hardware threads this passes 18. When the number cannot be found out,
        // hardware_concurrency() returns 0 and 2 remain.
        store = ranking::openStore(options->database, std::thread::hardware_concurrency() * 2 + 2);
    } catch (const ranking::StoreUnavailable& error) {
        std::cerr << "starreef-ranking: cannot open the database: " << error.what() << "\n";
        return 1;
    }

    // A descriptor per connection: thousands at once need more than the usual soft limit of 1024.
    rlimit files{};
    // A process may raise its soft limit up to the hard one without privileges. If that fails, the
    // service goes on with the old limit.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    ranking::ServiceSetup setup;
    setup.limits.maxThreads = options->maxThreads;
    const auto milliseconds = [](double seconds) { return std::chrono::milliseconds(static_cast<long>(seconds * 1000)); };
    setup.limits.requestTimeout = milliseconds(options->requestTimeout);
    setup.limits.idleTimeout = milliseconds(options->idleTimeout);
    setup.webFolder = options->webFolder;
    setup.tlsCertificate = options->tlsCertificate;
    setup.tlsKey = options->tlsKey;
    setup.trustedProxies = options->trustedProxies;
    setup.accessLog = options->accessLog;
    setup.nameLimits.newNamesPerInstall = options->newNamesPerInstall;
    setup.nameLimits.newNamesPerAddress = options->newNamesPerAddress;
    setup.nameLimits.renamesPerInstall = options->renamesPerInstall;
    setup.nameLimits.renamesPerAddress = options->renamesPerAddress;
    // Fractions of a day count: 0.5 gives 43200 seconds. 0 stays zero, which means names are not
    // released.
    setup.nameLimits.releaseAfter = std::chrono::seconds(static_cast<long>(options->releaseNamesAfterDays * 86400));
    // Declared after store and so destroyed before it, as the service holds a reference to the
    // store.
    std::unique_ptr<ranking::HttpService> made;
    try {
        made = std::make_unique<ranking::HttpService>(*store, setup);
    } catch (const std::exception& error) {
        std::cerr << "starreef-ranking: " << error.what() << "\n";
        return 1;
    }
    auto& service = *made;
    const int port = service.bind(options->host, options->port);
    if (port <= 0) {
        std::cerr << "starreef-ranking: cannot listen on " << options->host << ":" << options->port << "\n";
        return 1;
    }
    // An IPv6 address needs brackets in a URL to set its colons apart from the port's. The port
    // shown is the bound one, also when 0 was asked for.
    const bool v6 = options->host.find(':') != std::string::npos;
    std::cout << "listening on " << (service.secure() ? "https" : "http") << "://" << (v6 ? "[" + options->host + "]" : options->host) << ":" << port << "/"
              << std::endl;

    std::atomic<bool> listenEnded{false};
    std::thread stopper([&] {
        char byte = 0;
        // Retries only when a signal interrupts the read; the byte that signal wrote is then found
        // by the next read.
        while (read(stopPipe[0], &byte, 1) < 0 && errno == EINTR) {
        }
        // A signal that came before the server loop began stops it once it has begun.
        while (!service.isRunning() && !listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        service.stop();
    });
    const bool served = service.listen();
    // Set before the stopper is woken: if listen() failed, isRunning() may not become true, and
    // the stopper would wait for it forever. The join has to come before the return, as the thread
    // uses service and listenEnded by reference.
    listenEnded = true;
    // Wakes the stopper also when the server ended without a signal.
    onStopSignal(0);
    stopper.join();
    return served ? 0 : 1;
}
