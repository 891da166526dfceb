/*
 * Runs the SDL desktop services against real resources: files in a temporary folder, sockets on
 * the loopback interface and SDL's own audio drivers. A second object built on the same folder
 * plays the part of the program's next run, so whatever it knows must have come from disk. The
 * HTTP tests post requests, gather the answers by polling, and compare them with what a small
 * server thread recorded. Where SDL takes its settings from the environment, the variables are set
 * before the SDL code that reads them.
 */
#include "support/scoped_env.h"
#include "platform/file_storage.h"
#include "platform/sdl/curl_http.h"
#include "platform/sdl/desktop_services.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_device.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

using namespace platform;
namespace fs = std::filesystem;

namespace {

using starreef::testing::ScopedEnv;

// The process id and test name in the path keep parallel test processes apart. It has to be
// created inside a running test, because current_test_info() is null elsewhere, and before the
// objects that use its files, so that it is destroyed after them.
class TempFolder {
public:
    TempFolder() {
        path_ = fs::temp_directory_path() / ("starreef_services_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers of an aborted run that had the same process id. Two instances alive in
        // one test would share a path, so the second would wipe the first one's files.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    std::string str() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

}  // namespace

// ---- notifications ----------------------------------------------------------

TEST(SdlNotifications, PendingListOutlivesTheRunAndCancelReachesEarlierRuns) {
    TempFolder dir;
    FileStorage storage(dir.str());
    {
        FileNotifications first(storage);
        EXPECT_TRUE(first.pending().empty());
        first.schedule({1000.5, "Star Reef", "Your fish are ready", "fish"});
        first.schedule({2000, "T\xC3\xADtulo", "second", ""});
    }
    {
        // Shares nothing with the first object but the storage, so both entries, the non-ASCII
        // title included, must have been written out and read back.
        FileNotifications second(storage);
        const auto pending = second.pending();
        ASSERT_EQ(pending.size(), 2u);
        EXPECT_EQ(pending[0].when, 1000.5);
        EXPECT_EQ(pending[0].title, "Star Reef");
        EXPECT_EQ(pending[0].text, "Your fish are ready");
        EXPECT_EQ(pending[0].data, "fish");
        EXPECT_EQ(pending[1].title, "T\xC3\xADtulo");
        second.cancelAll();
    }
    EXPECT_TRUE(FileNotifications(storage).pending().empty());
}

TEST(SdlNotifications, DueNotificationsLeaveTheList) {
    TempFolder dir;
    FileStorage storage(dir.str());
    FileNotifications notifications(storage);
    notifications.schedule({100, "a", "first", ""});
    notifications.schedule({300, "b", "third", ""});
    notifications.schedule({200, "c", "second", ""});
    // One short of the earliest time, 100, so nothing may be delivered yet.
    notifications.update(99);
    EXPECT_EQ(notifications.pending().size(), 3u);
    EXPECT_TRUE(notifications.delivered.empty());
    // A time equal to the current one already counts as due: 100 and 200 go out, while 300 stays
    // although it was scheduled before the 200.
    notifications.update(200);
    ASSERT_EQ(notifications.delivered.size(), 2u);
    EXPECT_EQ(notifications.delivered[0].text, "first");
    EXPECT_EQ(notifications.delivered[1].text, "second");
    ASSERT_EQ(notifications.pending().size(), 1u);
    EXPECT_EQ(notifications.pending()[0].text, "third");
    EXPECT_EQ(FileNotifications(storage).pending().size(), 1u);  // written at once
}

TEST(SdlNotifications, AFileOfThousandsIsReadOnlyToItsBound) {
    TempFolder dir;
    FileStorage storage(dir.str());
    std::string text = "[";
    // The comma goes before every entry but the first, which keeps the array valid JSON. The list
    // must be refused for its length alone, not for its syntax.
    for (int i = 0; i < 100000; ++i) text += std::string(i ? "," : "") + "{\"when\": 5, \"title\": \"t\"}";
    storage.writeText(FileNotifications::fileName, text + "]\n");
    FileNotifications notifications(storage);
    EXPECT_EQ(notifications.pending().size(), FileNotifications::maxPending);
    // Scheduling past the bound lets the oldest go.
    notifications.schedule({900, "new", "newest", ""});
    EXPECT_EQ(notifications.pending().size(), FileNotifications::maxPending);
    EXPECT_EQ(notifications.pending().back().text, "newest");
}

TEST(SdlNotifications, DamagedFileMeansNothingPending) {
    // In turn: an empty file, text that is no JSON, an object where a list is expected, and a list
    // in which each element is unusable (an entry without a time, a number, an array).
    const char* contents[] = {"", "not json", "{\"when\": 5}", "[{\"title\": \"no time\"}, 7, [1]]"};
    for (const char* text : contents) {
        TempFolder dir;
        FileStorage storage(dir.str());
        storage.writeText(FileNotifications::fileName, text);
        EXPECT_TRUE(FileNotifications(storage).pending().empty()) << text;
    }
}

// ---- analytics ----------------------------------------------------------------

TEST(SdlAnalytics, StartsAndEventsAreAppendedAsJsonLines) {
    TempFolder dir;
    {
        LogAnalytics analytics(dir.str());
        analytics.start("ABCDEFGHIJ0123456789");
        analytics.event("System: User generated");
    }
    // A new object on the same folder must append, not truncate, or the line count below would be
    // 1. The byte FF can't occur in UTF-8, and nlohmann's dump() throws on such text by default;
    // the log is expected to hold U+FFFD in its place, the bytes EF BF BD.
    LogAnalytics(dir.str()).event("bad \xFF text");
    std::ifstream in(dir.file("analytics.log"));
    std::vector<nlohmann::json> lines;
    // parse() throws on anything but a complete JSON value, so this also proves that each line
    // stands by itself.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["type"], "start");
    EXPECT_EQ(lines[0]["key"], "ABCDEFGHIJ0123456789");
    EXPECT_EQ(lines[1]["type"], "event");
    EXPECT_EQ(lines[1]["name"], "System: User generated");
    EXPECT_EQ(lines[2]["name"], "bad \xEF\xBF\xBD text");

    LogAnalytics nowhere(dir.file("missing/folder"));
    nowhere.event("ignored");  // cannot be written: no harm done
}

// ---- device -------------------------------------------------------------------

TEST(SdlDevice, LanguageIsTheTwoLetterCodeOfTheLocale) {
    // The part before "_" or "-" counts, in lower case, and only if it has exactly two letters:
    // "pt-BR" gives "pt" and "FR" gives "fr", while "C" with one letter and "fil" with three give
    // an empty string.
    const struct {
        const char* locale;
        const char* code;
    } cases[] = {{"de_DE.UTF-8", "de"}, {"en", "en"}, {"pt-BR", "pt"}, {"FR", "fr"},
                 {"C", ""},           {"fil_PH", ""}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(twoLetterLanguage(c.locale), c.code) << c.locale;

    // The whole way through SDL, which reads the locale from the environment here.
    const struct {
        // Unlike twoLetterLanguage, which answers "C" with an empty string, the device falls back
        // to "en" when the locale names no language.
        const char* lang;
        const char* code;
    } environments[] = {{"de_DE.UTF-8", "de"}, {"C", "en"}, {"POSIX", "en"}};
    // Blanked so that the settings of the machine running the test can't compete with LANG, the
    // one variable under test.
    ScopedEnv language("LANGUAGE", ""), all("LC_ALL", ""), messages("LC_MESSAGES", "");
    for (const auto& e : environments) {
        ScopedEnv lang("LANG", e.lang);
        EXPECT_EQ(SdlDevice("other", 0).language(), e.code) << e.lang;
    }
}

TEST(SdlDevice, EachPauseIsReportedOnce) {
    SdlDevice device("ios", 12.5);
    EXPECT_EQ(device.osKind(), "ios");
    EXPECT_EQ(device.osVersion(), 12.5);
    EXPECT_FALSE(device.takePauseReport());
    device.paused();
    device.paused();  // minimised and sent to the background: still one pause
    EXPECT_TRUE(device.takePauseReport());
    EXPECT_FALSE(device.takePauseReport());
    // The pause reported above has not ended, so another paused() adds nothing. Only resumed()
    // makes the next pause count again, and it causes no report itself.
    device.paused();
    EXPECT_FALSE(device.takePauseReport());
    device.resumed();
    EXPECT_FALSE(device.takePauseReport());
    device.paused();
    EXPECT_TRUE(device.takePauseReport());
}

// ---- HTTP ---------------------------------------------------------------------

namespace {

// A one-thread HTTP server on the loopback interface with canned answers by path.
class LocalServer {
public:
    // Header names are kept exactly as sent, so lookups are case-sensitive, and a repeated header
    // keeps its last value.
    struct Seen {
        std::string method, path, body;
        std::map<std::string, std::string> headers;
    };

    // The port is left at 0, which makes the system pick a free one; getsockname then tells which.
    // Listening starts before the constructor returns, so a client may connect at once and wait in
    // the backlog until the thread accepts it.
    LocalServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 8);
        thread_ = std::thread([this] { serve(); });
    }
    // The order matters: the flag is set first, then shutdown wakes a thread blocked in accept,
    // which close alone need not do. The join comes last and keeps the mutex and the list alive
    // until the thread has finished with them.
    ~LocalServer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Hands out a copy, so the caller can go through it without the lock while the server thread
    // carries on.
    std::vector<Seen> seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    // Connections are handled strictly one after another, one request each, so the record has the
    // order in which they were accepted.
    void serve() {
        while (!stopping_) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            handle(client);
            ::close(client);
        }
    }

    void handle(int client) {
        std::string data;
        char buffer[4096];
        std::size_t headerEnd;
        // TCP may deliver the header in pieces. The search covers all data gathered so far,
        // because the blank line can be split between two reads.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        Seen request;
        std::size_t lineEnd = data.find("\r\n");
        const std::string first = data.substr(0, lineEnd);
        request.method = first.substr(0, first.find(' '));
        // The path lies between the first and the last space. In "POST /index.php HTTP/1.1" these
        // are at 4 and 15, so 15 - 4 - 1 = 10 characters are taken from position 5.
        request.path = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
        for (std::size_t at = lineEnd + 2; at < headerEnd;) {
            const std::size_t end = data.find("\r\n", at);
            const std::string line = data.substr(at, end - at);
            const std::size_t colon = line.find(':');
            // Skips the colon and the single space after it: in "X-Star: reef" the colon is at 6
            // and the value begins at 8.
            if (colon != std::string::npos) request.headers[line.substr(0, colon)] = line.substr(colon + 2);
            at = end + 2;
        }
        const auto length = request.headers.count("Content-Length") ? std::stoul(request.headers["Content-Length"]) : 0;
        // The reads above may already have brought some of the body. The request is complete at
        // header, four bytes of blank line and Content-Length together; without that header the
        // length is 0 and nothing more is awaited.
        while (data.size() < headerEnd + 4 + length) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        request.body = data.substr(headerEnd + 4, length);
        {
            // Recorded before the answer is sent, so a test that has received its answer is sure
            // to find the request in seen().
            std::lock_guard lock(mutex_);
            seen_.push_back(request);
        }
        std::string answer;
        if (request.path == "/redirect")
            answer = "HTTP/1.1 302 Found\r\nLocation: /ok\r\nContent-Length: 5\r\nConnection: close\r\n\r\nmoved";
        else if (request.path == "/missing")
            answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnone";
        else
            answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(request.body.size() + 3) +
                     "\r\nConnection: close\r\n\r\nre:" + request.body;
        ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<Seen> seen_;
    std::thread thread_;
};

// Polls until `count` answers have come (or a generous safety limit has passed).
std::map<int, HttpResponse> collect(Http& http, std::size_t count) {
    // Keyed by request id, so the order of arrival doesn't matter and a repeated id would not
    // raise the count.
    std::map<int, HttpResponse> answers;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (answers.size() < count && std::chrono::steady_clock::now() < giveUp) {
        for (auto& answer : http.poll()) answers[answer.requestId] = answer;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return answers;
}

// Gives a port on which a connection attempt is refused at once instead of running into a
// time-out.
int closedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);  // bound once, now nobody listens there
    return ntohs(address.sin_port);
}

}  // namespace

TEST(SdlHttp, AnswersArriveByRequestId) {
    LocalServer server;
    CurlHttp http;
    HttpRequest post;
    post.url = server.url("/index.php");
    // The last value holds a line break that would smuggle in a header of its own. The whole
    // header must be left out: neither X-Bad nor X-Evil may reach the server.
    post.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"X-Star", "reef"}, {"X-Bad", "a\r\nX-Evil: 1"}};
    post.body = "name=Ann&points=350";
    HttpRequest get;
    get.method = "GET";
    get.url = server.url("/list");

    // Status 0 stands for "no HTTP answer", be it a refused scheme or a refused connection. Such
    // requests still get an id and an answer, hence the seven awaited below. No method is set
    // here.
    const struct {
        std::string url;
        int status;
        std::string body;
    } cases[] = {
        {server.url("/redirect"), 302, "moved"},  // not followed
        {server.url("/missing"), 404, "none"},
        {"ftp://127.0.0.1/file", 0, ""},
        {"file:///etc/hostname", 0, ""},
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/", 0, ""},
    };
    EXPECT_EQ(http.post(post), 1);
    EXPECT_EQ(http.post(get), 2);
    int id = 3;
    for (const auto& c : cases) {
        HttpRequest request;
        request.url = c.url;
        EXPECT_EQ(http.post(request), id++);
    }
    auto answers = collect(http, 7);
    // Has to stop the test on a shortfall, since operator[] below would quietly insert blank
    // answers for missing ids.
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_EQ(answers[1].status, 200);
    EXPECT_EQ(answers[1].body, "re:name=Ann&points=350");
    EXPECT_EQ(answers[2].status, 200);
    EXPECT_EQ(answers[2].body, "re:");
    id = 3;
    for (const auto& c : cases) {
        EXPECT_EQ(answers[id].status, c.status) << c.url;
        EXPECT_EQ(answers[id].body, c.body) << c.url;
        ++id;
    }
    EXPECT_TRUE(http.poll().empty());

    // Four of the seven reach the server: the post, the get, /redirect and /missing. Following the
    // redirect would add a fifth.
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 4u);  // the redirect was not followed to /ok
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/index.php");
    EXPECT_EQ(seen[0].body, "name=Ann&points=350");
    EXPECT_EQ(seen[0].headers.at("X-Star"), "reef");
    EXPECT_EQ(seen[0].headers.at("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].headers.count("X-Bad") + seen[0].headers.count("X-Evil"), 0u);
    EXPECT_EQ(seen[1].method, "GET");
}

TEST(SdlHttp, ClosingWithRequestsUnderWayJoinsTheWorker) {
    // A server that takes connections and never answers.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    ::listen(listener, 8);
    {
        // The destructor at the end of this block is what is tested. The listener outlives it, so
        // queued requests could still connect through the backlog and then hang without an answer.
        CurlHttp http;
        HttpRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
        for (int i = 0; i < 3; ++i) http.post(request);
        // The first one under way: its connection has come.
        const int first = ::accept(listener, nullptr, nullptr);
        ASSERT_GE(first, 0);
        EXPECT_TRUE(http.poll().empty());
        ::close(first);
    }  // must not wait for the time-outs of the queue
    ::close(listener);
}

TEST(SdlHttp, OnlyWebAddresses) {
    const struct {
        const char* url;
        bool web;
    } cases[] = {{"http://a.example/", true}, {"HTTPS://a.example/x", true}, {"https:/a", false},
                 {"ftp://a.example/", false}, {"javascript:alert(1)", false}, {"", false}, {"httpx://a", false}};
    for (const auto& c : cases) EXPECT_EQ(isWebAddress(c.url), c.web) << c.url;
}

// ---- audio --------------------------------------------------------------------

namespace {

// `seconds` of silence as a 16-bit mono WAV file.
void writeWav(const std::string& path, int seconds) {
    // One second makes 22050 samples of two bytes, 44100 bytes of data.
    const std::uint32_t rate = 22050, samples = rate * static_cast<std::uint32_t>(seconds), bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the machine's own byte order, which fits WAV's little-endian fields only on a
    // little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // Counts everything after this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data chunk
    // header, then the samples.
    u32(36 + bytes);
    out << "WAVEfmt ";
    // Format chunk of 16 bytes: PCM, one channel, sample rate, bytes per second, bytes per sample
    // frame, bits per sample. The order and widths are fixed by the format.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    out << std::string(bytes, '\0');
}

// SDL reads SDL_AUDIODRIVER during initialisation, so the variable is set in the initialiser list,
// before the constructor body runs. Only a successful start is undone, as SDL counts the starts of
// a subsystem.
class AudioDevice {
public:
    explicit AudioDevice(const char* driver) : driver_("SDL_AUDIODRIVER", driver) {
        started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    ~AudioDevice() {
        if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool started() const { return started_; }

private:
    ScopedEnv driver_;
    bool started_;
};

}  // namespace

TEST(SdlAudio, ChannelsGoToTheMoreImportantSounds) {
    TempFolder dir;
    writeWav(dir.file("loop.wav"), 1);
    // Sounds played without looping use the 30-second file, so none can run out by itself and
    // upset the isPlaying checks.
    writeWav(dir.file("long.wav"), 30);
    // The dummy driver needs no sound hardware. Declared before the mixer, so the audio subsystem
    // is shut down only after the mixer is gone.
    AudioDevice device("dummy");
    ASSERT_TRUE(device.started()) << SDL_GetError();
    MixerAudio audio;
    ASSERT_TRUE(audio.deviceOpen());

    audio.play("s_blubber", dir.file("loop.wav"), 1, true);
    EXPECT_TRUE(audio.isPlaying("s_blubber"));
    audio.stop("s_blubber");
    EXPECT_FALSE(audio.isPlaying("s_blubber"));

    // Fills every channel with endless sounds of priority 3, except number 5 with priority 0, the
    // only candidate to give way first.
    for (int i = 0; i < MixerAudio::channelCount; ++i)
        audio.play("low" + std::to_string(i), dir.file("loop.wav"), i == 5 ? 0 : 3, true);
    audio.play("s_lesser", dir.file("long.wav"), 0, false);  // nothing lower to give way: dropped
    EXPECT_FALSE(audio.isPlaying("s_lesser"));
    audio.play("s_click", dir.file("long.wav"), 10, false);  // takes the lowest one's channel
    EXPECT_TRUE(audio.isPlaying("s_click"));
    EXPECT_FALSE(audio.isPlaying("low5"));
    for (int i = 0; i < MixerAudio::channelCount; ++i) {
        if (i != 5) {
            EXPECT_TRUE(audio.isPlaying("low" + std::to_string(i))) << i;
        }
    }
    // With low5 gone the lowest priority is 3, so one of those sounds must yield to 10; which one
    // is left open. The equally important s_click has to survive.
    audio.play("s_sell", dir.file("long.wav"), 10, false);  // a priority-3 sound gives way
    EXPECT_TRUE(audio.isPlaying("s_sell"));
    EXPECT_TRUE(audio.isPlaying("s_click"));

    audio.play("s_missing", dir.file("missing.wav"), 10, false);
    EXPECT_FALSE(audio.isPlaying("s_missing"));
    audio.stopAll();
    EXPECT_FALSE(audio.isPlaying("s_click"));
    EXPECT_FALSE(audio.isPlaying("low0"));
}

TEST(SdlAudio, WithoutADeviceEverythingIsQuiet) {
    TempFolder dir;
    writeWav(dir.file("loop.wav"), 1);
    // SDL knows no driver of this name, so initialisation fails. The mixer must still be
    // constructible, and its calls must return without effect.
    AudioDevice device("no-such-driver");
    MixerAudio audio;
    EXPECT_FALSE(audio.deviceOpen());
    audio.play("s_blubber", dir.file("loop.wav"), 1, true);
    EXPECT_FALSE(audio.isPlaying("s_blubber"));
    audio.stop("s_blubber");
    audio.stopAll();
}
