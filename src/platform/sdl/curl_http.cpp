#include "platform/sdl/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

bool isWebAddress(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

namespace {

struct Job {
    int id = 0;
    HttpRequest request;
};

std::once_flag curlStarted;

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const std::size_t n = size * count;
    if (body->size() + n > CurlHttp::maxBodyBytes) return 0;  // far too big for any answer we expect
    body->append(data, n);
    return n;
}

}  // namespace

struct CurlHttp::Impl {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    std::vector<HttpResponse> done;
    std::atomic<bool> stopping{false};
    int nextId = 1;
    std::thread worker;

    static int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Impl*>(user)->stopping ? 1 : 0;  // non-zero aborts the transfer
    }

    HttpResponse perform(const Job& job) {
        HttpResponse response;
        response.requestId = job.id;
        if (!isWebAddress(job.request.url)) return response;
        CURL* curl = curl_easy_init();
        if (!curl) return response;
        curl_slist* headers = nullptr;
        for (const auto& [key, value] : job.request.headers) {
            const std::string line = key + ": " + value;
            if (key.empty() || line.find_first_of("\r\n", 0, 3) != std::string::npos) continue;  // no smuggled lines
            headers = curl_slist_append(headers, line.c_str());
        }

        std::string body;
        curl_easy_setopt(curl, CURLOPT_URL, job.request.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);

        const std::string& method = job.request.method;
        if (method == "GET") {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        } else {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.request.body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.request.body.data());
            if (method != "POST" && !method.empty()) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        }

        if (curl_easy_perform(curl) == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            response.body = std::move(body);
        }
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        return response;
    }

    void run() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            Job job = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            HttpResponse response = perform(job);
            lock.lock();
            if (!stopping) done.push_back(std::move(response));
        }
    }
};

CurlHttp::CurlHttp() : impl_(std::make_unique<Impl>()) {
    std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
}

CurlHttp::~CurlHttp() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->worker.join();
}

int CurlHttp::post(const HttpRequest& request) {
    std::lock_guard lock(impl_->mutex);
    const int id = impl_->nextId++;
    impl_->queue.push_back(Job{id, request});
    impl_->wake.notify_one();
    return id;
}

std::vector<HttpResponse> CurlHttp::poll() {
    std::lock_guard lock(impl_->mutex);
    std::vector<HttpResponse> answers;
    answers.swap(impl_->done);
    return answers;
}

}  // namespace platform
