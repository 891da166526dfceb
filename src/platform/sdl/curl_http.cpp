#include "platform/sdl/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <map>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace platform {

bool isWebAddress(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

TrustedAuthorities trustedAuthoritiesFromEnvironment() {
    auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    TrustedAuthorities trust;
    trust.file = variable("CURL_CA_BUNDLE");
    if (trust.file.empty()) trust.file = variable("SSL_CERT_FILE");
    trust.folder = variable("SSL_CERT_DIR");
    return trust;
}

namespace {

struct Job {
    int id = 0;
    HttpRequest request;
};

// One request handed to libcurl, with what libcurl reads from and writes to while it runs.
struct Transfer {
    Job job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;

    ~Transfer() {
        curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

std::once_flag curlStarted;

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const std::size_t n = size * count;
    if (body->size() + n > CurlHttp::maxBodyBytes) return 0;  // far too big for any answer we expect
    body->append(data, n);
    return n;
}

// The easy handle of a request, or false when it cannot be made (then nothing is left to clean up but the
// transfer itself).
bool prepare(Transfer& t, const TrustedAuthorities& trust) {
    const HttpRequest& request = t.job.request;
    if (!isWebAddress(request.url)) return false;
    t.easy = curl_easy_init();
    if (!t.easy) return false;
    for (const auto& [key, value] : request.headers) {
        const std::string line = key + ": " + value;
        if (key.empty() || line.find_first_of("\r\n", 0, 3) != std::string::npos) continue;  // no smuggled lines
        t.headers = curl_slist_append(t.headers, line.c_str());
    }
    CURL* curl = t.easy;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, CurlHttp::timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!trust.file.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, trust.file.c_str());
    if (!trust.folder.empty()) curl_easy_setopt(curl, CURLOPT_CAPATH, trust.folder.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t.body);

    const std::string& method = request.method;
    if (method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        if (method != "POST" && !method.empty()) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    return true;
}

}  // namespace

struct CurlHttp::Impl {
    // Shared with the game's thread.
    std::mutex mutex;
    std::deque<Job> queue;  // posted, not yet handed to libcurl
    std::vector<HttpResponse> done;
    std::condition_variable answered;  // an answer joined `done`
    bool stopping = false;
    int nextId = 1;

    // The worker's own (curl_multi_wakeup alone may be called from any thread).
    CURLM* multi = nullptr;
    const TrustedAuthorities trust = trustedAuthoritiesFromEnvironment();
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    std::set<std::string> keysUnderWay;              // order keys with a request under way
    std::map<std::string, std::deque<Job>> waiting;  // by order key: what goes out after it, in order
    std::thread worker;

    void answer(HttpResponse response) {
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
            done.push_back(std::move(response));
        }
        answered.notify_all();
    }

    // A request posted: it goes out now, unless one with its order key is still under way.
    void admit(Job job) {
        const std::string& key = job.request.orderKey;
        if (!key.empty() && !keysUnderWay.insert(key).second) {
            waiting[key].push_back(std::move(job));
            return;
        }
        start(std::move(job));
    }

    // The request of an order key has been answered: the next one of that key goes out.
    void release(const std::string& key) {
        if (key.empty()) return;
        auto it = waiting.find(key);
        if (it == waiting.end()) {
            keysUnderWay.erase(key);
            return;
        }
        Job next = std::move(it->second.front());
        it->second.pop_front();
        if (it->second.empty()) waiting.erase(it);
        start(std::move(next));
    }

    void start(Job job) {
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        if (!prepare(*t, trust) || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
            answer({t->job.id, 0, ""});
            release(t->job.request.orderKey);
            return;
        }
        CURL* easy = t->easy;
        running.emplace(easy, std::move(t));
    }

    void finish(CURL* easy, CURLcode result) {
        auto it = running.find(easy);
        if (it == running.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        running.erase(it);
        curl_multi_remove_handle(multi, easy);
        HttpResponse response{t->job.id, 0, ""};
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            response.body = std::move(t->body);
        }
        answer(std::move(response));
        release(t->job.request.orderKey);
    }

    void run() {
        while (true) {
            std::deque<Job> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                fresh.swap(queue);
            }
            if (!multi) {  // libcurl could not be set up: every request fails
                for (Job& job : fresh) answer({job.id, 0, ""});
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            for (Job& job : fresh) admit(std::move(job));
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
            // Sleeps until a socket is ready, one of libcurl's own timers is due, or post() or the destructor
            // wakes it; the time-out here is only a backstop.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [easy, transfer] : running) curl_multi_remove_handle(multi, easy);
        running.clear();
        waiting.clear();
    }
};

CurlHttp::CurlHttp() : impl_(std::make_unique<Impl>()) {
    std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    impl_->multi = curl_multi_init();
    curl_multi_setopt(impl_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, maxConnectionsPerHost);
    impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
}

CurlHttp::~CurlHttp() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    curl_multi_wakeup(impl_->multi);
    impl_->worker.join();
    curl_multi_cleanup(impl_->multi);
}

int CurlHttp::post(const HttpRequest& request) {
    int id = 0;
    {
        std::lock_guard lock(impl_->mutex);
        id = impl_->nextId++;
        impl_->queue.push_back(Job{id, request});
    }
    curl_multi_wakeup(impl_->multi);
    return id;
}

bool CurlHttp::waitForAnswer(std::chrono::milliseconds bound) {
    std::unique_lock lock(impl_->mutex);
    return impl_->answered.wait_for(lock, bound, [this] { return !impl_->done.empty(); });
}

std::vector<HttpResponse> CurlHttp::poll() {
    std::lock_guard lock(impl_->mutex);
    std::vector<HttpResponse> answers;
    answers.swap(impl_->done);
    return answers;
}

}  // namespace platform
