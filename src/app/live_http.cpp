/*
 * Gives the game request ids of its own and translates the client's answers back to them. post
 * records each request for the dump, collect moves finished answers into arrived_, and poll hands
 * them over. waitForAnswer only fills arrived_, so a poll must follow to get the answer.
 */
#include "app/live_http.h"

#include <chrono>
#include <thread>
#include <utility>

namespace starreef {

LiveHttp::LiveHttp(std::unique_ptr<platform::Http> client, platform::HeadlessHttp& record)
    : client_(std::move(client)), record_(record) {}

int LiveHttp::post(const platform::HttpRequest& request) {
    const int id = next_++;
    record_.sent.push_back({id, request});
    if (!record_.network) {
        // Answered without the client and not added to waiting_, so inFlight does not count it.
        arrived_.push_back({id, 0, ""});
        return id;
    }
    ids_[client_->post(request)] = id;
    waiting_.insert(id);
    return id;
}

void LiveHttp::collect() {
    for (platform::HttpResponse& answer : client_->poll()) {
        auto it = ids_.find(answer.requestId);
        if (it == ids_.end()) continue;
        answer.requestId = it->second;
        ids_.erase(it);
        arrived_.push_back(std::move(answer));
    }
}

std::vector<platform::HttpResponse> LiveHttp::poll() {
    collect();
    std::vector<platform::HttpResponse> answers = std::exchange(arrived_, {});
    for (const auto& a : answers) waiting_.erase(a.requestId);
    return answers;
}

bool LiveHttp::waitForAnswer(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (arrived_.empty()) {
        collect();
        // Checked after collect, so even a wait of 0 seconds looks once for an answer.
        if (!arrived_.empty() || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !arrived_.empty();
}

}  // namespace starreef
