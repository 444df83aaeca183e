#pragma once
#include <coroutine>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One exchange started by HttpClient, shared by whoever waits for it. HttpClient::Poll() sets
// every result at once, on the main thread, when done() turns true; until then they are empty.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    const std::string& method() const { return m_method; }
    const std::string& url() const { return m_url; }  // may hold the token: log RedactUrl(url())

    bool done() const { return m_done; }
    bool networkError() const { return m_networkError; }  // no usable reply: refused, timed out, too big, cancelled
    bool httpError() const { return m_httpError; }        // a reply with status 400 or more
    bool failed() const { return m_networkError || m_httpError; }
    long status() const { return m_status; }              // 0 without a reply
    const std::string& body() const { return m_body; }    // the bytes as sent, no content decoding
    std::string_view text() const { return m_body; }      // the same bytes, taken as UTF-8 text
    const HttpHeaders& headers() const { return m_headers; }  // of the final reply, in order
    std::string header(std::string_view name) const;          // first of that name in any case, or ""
    const std::string& error() const { return m_error; }      // short reason of a failure, "" otherwise

    // `auto r = co_await request->Wait();` inside a routine resumes in the frame the request is done.
    struct Awaiter {
        std::shared_ptr<HttpRequest> request;
        bool await_ready() const noexcept { return request->done(); }
        void await_suspend(std::coroutine_handle<> h) const;
        std::shared_ptr<HttpRequest> await_resume() const noexcept { return request; }
    };
    Awaiter Wait() { return {shared_from_this()}; }

private:
    friend class HttpClient;
    HttpRequest(std::string method, std::string url) : m_method(std::move(method)), m_url(std::move(url)) {}

    std::string m_method;
    std::string m_url;
    bool m_done = false;
    bool m_networkError = false;
    bool m_httpError = false;
    long m_status = 0;
    std::string m_body;
    HttpHeaders m_headers;
    std::string m_error;
};

}  // namespace engine
