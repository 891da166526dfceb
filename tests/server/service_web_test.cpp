// The browser build served by the service: its files with the headers a threaded WebAssembly page and its
// service worker need, nothing from outside the folder, and the ranking beside it on the same origin.
#include "support/raw_http.h"
#include "support/service_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace ranking;
using namespace ranking::testing;
namespace fs = std::filesystem;

// Starts the service on a small web folder written to disk and checks over HTTP what it hands out.
// WebBuild writes the files, along with a few that must stay hidden, and start() launches a
// service on them; the build must outlive the service, which serves from its folder. The tests
// then look at headers and bodies, at revalidation and compression, and at request targets that
// try to leave the folder. writeFile() creates missing parent folders and replaces an existing
// file, which one test uses to publish a new version while the service runs.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

struct WebBuild {
    TempFolder folder;
    // Members are initialised in the order they are declared, so folder must stay above web, which
    // uses its path.
    fs::path web = folder.path() / "web";
    // 20,019 bytes, nearly all one letter, so gzip shrinks it to a small fraction and the size
    // check on the packed reply has a wide margin.
    std::string script = "function main() {}\n" + std::string(20000, 'x');
    WebBuild() {
        writeFile(web / "index.html", "<!doctype html><title>Star Reef</title>");
        writeFile(web / "starreef.js", script);
        // The length is given because the data starts with a zero byte; without it the string
        // would end there and be empty.
        writeFile(web / "starreef.wasm", std::string("\0asm\1\0\0\0", 8));
        writeFile(web / "starreef.data", std::string(5000, '\7'));
        writeFile(web / "manifest.webmanifest", R"({"name":"Star Reef"})");
        writeFile(web / "icons" / "icon-192.png", "\x89PNG");
        writeFile(web / "icon.svg", "<svg/>");
        writeFile(web / "favicon.ico", "ico");
        writeFile(web / "sw.js", "self.addEventListener('fetch', () => {});");
        // Plain text, not real Brotli data, so a test can recognise that the sibling was sent byte
        // for byte.
        writeFile(web / "sw.js.br", "brotli bytes of sw.js");
        writeFile(web / ".secret", "hidden");
        writeFile(folder.path() / "outside.txt", "outside the folder");
        // Two ways out through links: one straight to a file beside the folder, one to the parent
        // folder, through which /up/outside.txt would reach the same file.
        fs::create_symlink(folder.path() / "outside.txt", web / "link.txt");
        fs::create_symlink(folder.path(), web / "up");
    }
    ServiceProcess start() {
        // Returned as a temporary, so the object is built in place in the caller and is neither
        // copied nor moved.
        return ServiceProcess({"--database", folder.file("ranking.sqlite"), "--web", web.string()});
    }
};

TEST(WebFolder, ServesEachFileWithItsTypeAndTheIsolationHeaders) {
    WebBuild build;
    auto service = build.start();
    httplib::Client client("127.0.0.1", service.port());
    const std::pair<std::string, std::string> cases[] = {
        {"/", "text/html; charset=utf-8"},
        {"/index.html", "text/html; charset=utf-8"},
        {"/starreef.js", "text/javascript; charset=utf-8"},
        {"/starreef.wasm", "application/wasm"},
        {"/starreef.data", "application/octet-stream"},
        {"/manifest.webmanifest", "application/manifest+json"},
        {"/icons/icon-192.png", "image/png"},
        {"/icon.svg", "image/svg+xml"},
        {"/favicon.ico", "image/x-icon"},
    };
    for (const auto& [path, type] : cases) {
        const auto result = client.Get(path.c_str());
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 200) << path;
        EXPECT_EQ(result->get_header_value("Content-Type"), type) << path;
        // Browsers give a page shared memory, which WebAssembly threads need, only when this
        // header and the next are both present.
        EXPECT_EQ(result->get_header_value("Cross-Origin-Opener-Policy"), "same-origin") << path;
        EXPECT_EQ(result->get_header_value("Cross-Origin-Embedder-Policy"), "require-corp") << path;
        // no-cache lets the browser keep a copy but makes it ask before each use, which is why the
        // two validators below must be there.
        EXPECT_EQ(result->get_header_value("Cache-Control"), "no-cache") << path;
        EXPECT_FALSE(result->get_header_value("ETag").empty()) << path;
        EXPECT_FALSE(result->get_header_value("Last-Modified").empty()) << path;
    }
    EXPECT_EQ(client.Get("/starreef.wasm")->body, std::string("\0asm\1\0\0\0", 8));
    // HEAD has to report the length GET would send, here the 5,000 bytes written by WebBuild,
    // without sending them.
    EXPECT_EQ(client.Head("/starreef.data")->get_header_value("Content-Length"), "5000");

    // The ranking on the same origin, and the service's own pages, are not files.
    EXPECT_EQ(post(service.port(), "/index.php", setDataStarsQuery("Ann", 5, 1, 1), "k").body, "OK");
    EXPECT_EQ(post(service.port(), "/game/index.php", getDataQuery("Ann", "stars", 0)).body,
              R"([{"rang":1,"name":"Ann","stars":5,"clicks":1,"fishes":1}])");
    EXPECT_EQ(client.Get("/healthz")->body, "ok");
    EXPECT_EQ(client.Get("/missing.js")->status, 404);
}

TEST(WebFolder, LetsTheBrowserRevalidateAndCompresses) {
    WebBuild build;
    auto service = build.start();
    httplib::Client client("127.0.0.1", service.port());
    const auto first = client.Get("/starreef.js");
    ASSERT_TRUE(first);
    const std::string etag = first->get_header_value("ETag");
    EXPECT_EQ(client.Get("/starreef.js", {{"If-None-Match", etag}})->status, 304);
    EXPECT_EQ(client.Get("/starreef.js", {{"If-Modified-Since", first->get_header_value("Last-Modified")}})->status,
              304);
    EXPECT_EQ(client.Get("/starreef.js", {{"If-None-Match", "\"other\""}})->status, 200);

    // A new build of the file is a new version: the old validator no longer matches.
    writeFile(build.web / "starreef.js", build.script + "// next build\n");
    EXPECT_EQ(client.Get("/starreef.js", {{"If-None-Match", etag}})->status, 200);

    // gzip made by the service (the client unpacks it), a precompressed sibling as it is, none when refused.
    const auto gzipped = client.Get("/starreef.js", {{"Accept-Encoding", "gzip"}});
    EXPECT_EQ(gzipped->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(gzipped->body, build.script + "// next build\n");
    // The client unpacks the body but leaves the header alone, so this is the packed size.
    EXPECT_LT(std::stoul(gzipped->get_header_value("Content-Length")), 1000u);
    // An ETag stands for exact bytes. If both forms shared one, a cache could take a packed copy
    // for the plain one.
    EXPECT_NE(gzipped->get_header_value("ETag"), client.Get("/starreef.js")->get_header_value("ETag"));
    // Must come before the request for sw.js, whose sibling could not be unpacked as Brotli.
    client.set_decompress(false);
    const auto brotli = client.Get("/sw.js", {{"Accept-Encoding", "br, gzip"}});
    EXPECT_EQ(brotli->get_header_value("Content-Encoding"), "br");
    EXPECT_EQ(brotli->body, "brotli bytes of sw.js");
    // q=0 means the client refuses that encoding, so finding "gzip" in the header is not enough to
    // use it.
    const auto plain = client.Get("/starreef.js", {{"Accept-Encoding", "gzip;q=0, identity"}});
    EXPECT_FALSE(plain->has_header("Content-Encoding"));
    // PNG data is compressed already, so it goes out as it is even to a client that accepts gzip.
    EXPECT_EQ(client.Get("/icons/icon-192.png", {{"Accept-Encoding", "gzip"}})->has_header("Content-Encoding"), false);
}

TEST(WebFolder, ServesNothingFromOutsideTheFolder) {
    WebBuild build;
    auto service = build.start();
    // The same escapes in several spellings: %2e is a dot, %2F a slash, %5C a backslash and %00 a
    // zero byte. They are sent as raw text because a client library could rewrite a path before
    // sending it.
    const std::string targets[] = {
        "/../outside.txt",       "/%2e%2e/outside.txt", "/%2E%2E%2Foutside.txt", "/icons/../../outside.txt",
        "/link.txt",             "/up/outside.txt",     "/.secret",              "/%2esecret",
        "/etc/passwd",           "//etc/passwd",        "/..%5Coutside.txt",     "/index.html%00.png",
        "http://x/../outside.txt",
    };
    for (const auto& target : targets) {
        const std::string answer =
            exchange(service.port(), "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        // rfind with position 0 tests the start of the answer, so any 4xx status passes; the exact
        // code is left open.
        EXPECT_EQ(answer.rfind("HTTP/1.1 4", 0), 0u) << target << ": " << answer.substr(0, 80);
        EXPECT_EQ(answer.find("outside the folder"), std::string::npos) << target;
        EXPECT_EQ(answer.find("hidden"), std::string::npos) << target;
        // The usual start of the first entry in /etc/passwd.
        EXPECT_EQ(answer.find("root:"), std::string::npos) << target;
    }
}

}  // namespace
