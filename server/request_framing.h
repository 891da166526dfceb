#pragma once
// Where a request's body ends must be beyond doubt: a proxy in front and this service must read the same
// requests from one connection. Content-Length together with Transfer-Encoding, a repeated or malformed
// Content-Length, or a Transfer-Encoding other than plain chunked is refused, and the connection is closed
// after the answer so that nothing left on it is read as another request.
#include <httplib.h>

#include <optional>
#include <string>

namespace ranking {

struct FramingRefusal {
    int status;          // 400, or 431 for too much header
    std::string reason;  // for the log
};

// maxHeadBytes: the request line and the headers together.
std::optional<FramingRefusal> framingRefusal(const httplib::Request& request, std::size_t maxHeadBytes);

// Statuses after which the connection is closed: the rest of its bytes cannot be trusted.
bool closesConnection(int status);

// Gives response the text body, sent in full, after which the library closes the connection (a body whose
// writer reports failure once it has written everything: the library's documented way to end a connection).
void answerAndClose(httplib::Response& response, const std::string& text);

}  // namespace ranking
