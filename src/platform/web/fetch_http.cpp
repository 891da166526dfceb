/*
 * Hands requests to the browser's fetch and gathers the answers in an array on the page's Module
 * object. post() gives out the id and returns without waiting for the transfer; a later poll()
 * moves the finished answers into C++ in the order they finished, which need not be the order they
 * were posted. A refused address, a refused header or a failed transfer also becomes an answer,
 * with status 0.
 */
#include "platform/web/fetch_http.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

// The answers wait in the page until poll() takes them, oldest first.
EM_JS(void, startFetch, (int id, const char* requestJson, const char* body, int bodySize, int timeoutMs,
                         int maxBytes), {
    var done = Module.starreefHttpDone = Module.starreefHttpDone || [];
    var request = JSON.parse(UTF8ToString(requestJson));
    var bytes = HEAPU8.slice(body, body + bodySize);
    var answer = function (status, data) { done.push({id: id, status: status, body: data || new Uint8Array(0)}); };
    var url;
    try { url = new URL(request.url, location.href); } catch (e) { answer(0); return; }
    if (url.protocol !== 'http:' && url.protocol !== 'https:') { answer(0); return; }
    var headers = new Headers();
    try {
      request.headers.forEach(function (h) { headers.append(h[0], h[1]); });
    } catch (e) { answer(0); return; }  // a name or value the browser refuses
    var abort = new AbortController();
    var timer = setTimeout(function () { abort.abort(); }, timeoutMs);
    var init = {method: request.method || 'POST', headers: headers, redirect: 'manual', cache: 'no-store',
                credentials: 'same-origin', signal: abort.signal};
    if (init.method !== 'GET' && init.method !== 'HEAD') init.body = bytes;
    fetch(url.href, init).then(function (response) {
      // A redirect arrives as an opaque answer of status 0: not followed, a failed transfer.
      if (response.type === 'opaqueredirect' || response.status === 0) throw new Error('redirected');
      // The timer is cleared only after the body has been read, so the time limit covers the
      // download as well as the wait for the headers.
      return response.arrayBuffer().then(function (data) {
        // The limit of 8 << 20 is 8388608 bytes: a body of exactly that size passes, and one byte
        // more ends in the catch below as status 0.
        if (data.byteLength > maxBytes) throw new Error('answer too large');
        answer(response.status, new Uint8Array(data));
      });
    }).catch(function () { answer(0); }).finally(function () { clearTimeout(timer); });
});

// The next answer's id, status and body size; false when none has arrived.
EM_JS(int, nextAnswer, (int* id, int* status, int* size), {
    var done = Module.starreefHttpDone;
    if (!done || done.length === 0) return 0;
    var a = done[0];
    HEAP32[id >> 2] = a.id;
    HEAP32[status >> 2] = a.status;
    HEAP32[size >> 2] = a.body.length;
    return 1;
});

// Copies the next answer's body to `into` and drops the answer.
EM_JS(void, takeAnswer, (char* into), {
    var a = Module.starreefHttpDone.shift();
    HEAPU8.set(a.body, into);
});

}  // namespace

int FetchHttp::post(const HttpRequest& request) {
    const int id = next_++;
    nlohmann::json headers = nlohmann::json::array();
    for (const auto& [key, value] : request.headers) headers.push_back({key, value});
    const nlohmann::json description = {{"method", request.method}, {"url", request.url}, {"headers", headers}};
    // Bytes that are not valid UTF-8 are replaced here; the default handler would throw.
    const std::string text = description.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The page parses the text and copies the body before this call returns, so neither has to
    // outlive it.
    startFetch(id, text.c_str(), request.body.data(), static_cast<int>(request.body.size()), timeoutMs,
               maxBodyBytes);
    return id;
}

std::vector<HttpResponse> FetchHttp::poll() {
    std::vector<HttpResponse> answers;
    int id = 0, status = 0, size = 0;
    // nextAnswer only looks at the oldest answer, so the string can be given its size before
    // takeAnswer fills it and drops the answer.
    while (nextAnswer(&id, &status, &size)) {
        HttpResponse response;
        response.requestId = id;
        response.status = status;
        response.body.resize(static_cast<std::size_t>(size));
        takeAnswer(response.body.data());
        answers.push_back(std::move(response));
    }
    return answers;
}

}  // namespace platform
