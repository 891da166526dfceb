/*
 * Checks a request's head for size and for an unambiguous body length, and builds answers that end
 * the connection. framingRefusal tests the size first, then the two framing headers together, then
 * each by itself; the first failed test decides, and nullopt lets the request go on. Both statuses
 * it gives, 400 and 431, are among those closesConnection names.
 */
#include "request_framing.h"

#include <strings.h>

#include <memory>

namespace ranking {

namespace {

bool allDigits(const std::string& text) {
    // Eighteen digits stay below 10^18 and so fit a signed 64-bit integer; a sign, a blank or a
    // list such as "5, 5" is refused.
    return !text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::optional<FramingRefusal> framingRefusal(const httplib::Request& request, std::size_t maxHeadBytes) {
    // The 4 covers two spaces and the line end here, and colon, space and line end for each
    // header.
    std::size_t head = request.method.size() + request.target.size() + request.version.size() + 4;
    for (const auto& [name, value] : request.headers) head += name.size() + value.size() + 4;
    if (head > maxHeadBytes) return FramingRefusal{431, "headers too large"};

    const auto lengths = request.get_header_value_count("Content-Length");
    const auto codings = request.get_header_value_count("Transfer-Encoding");
    if (lengths > 0 && codings > 0) return FramingRefusal{400, "Content-Length with Transfer-Encoding"};
    if (lengths > 1) return FramingRefusal{400, "repeated Content-Length"};
    if (lengths == 1 && !allDigits(request.get_header_value("Content-Length"))) {
        return FramingRefusal{400, "malformed Content-Length"};
    }
    if (codings > 1) return FramingRefusal{400, "repeated Transfer-Encoding"};
    if (codings == 1 && strcasecmp(request.get_header_value("Transfer-Encoding").c_str(), "chunked") != 0) {
        return FramingRefusal{400, "unsupported Transfer-Encoding"};
    }
    return std::nullopt;
}

bool closesConnection(int status) { return status == 400 || status == 408 || status == 413 || status == 414 || status == 431; }

void answerAndClose(httplib::Response& response, const std::string& text) {
    auto body = std::make_shared<const std::string>(text);
    response.headers.erase("Content-Type");
    response.body.clear();  // a body would be written instead of the provider
    response.set_header("Connection", "close");
    // The library calls the writer after this function has returned, so the lambda shares
    // ownership of the text.
    response.set_content_provider(body->size(), "text/plain; charset=utf-8",
                                  [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      sink.write(body->data() + offset, length);
                                      return false;
                                  });
}

}  // namespace ranking
