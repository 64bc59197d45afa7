#pragma once

#include "engine/scene/routine.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// What a web server answered to a GET, or why nothing came.
struct HttpReply {
    /// An answer came, whatever its status.
    bool answered = false;
    int status = 0;
    /// Why no answer came (empty when one did).
    std::string error;
    /// The answer's headers, their names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;

    /// The header of that name (in any case), or nothing.
    std::optional<std::string> Header(std::string_view name) const;
};

/// One GET of an "http://HOST[:PORT]/PATH" address (also "https://" where the build has TLS), sent on a thread
/// of its own so that no frame waits for it. The main thread reads the reply once it has come; a request
/// dropped before that leaves its thread to finish, and the reply goes nowhere.
class HttpRequest {
public:
    explicit HttpRequest(std::string address, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool Done() const;
    /// The reply once it has come, else nothing.
    std::optional<HttpReply> Reply() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

/// A GET awaited by a routine or task: it resumes on the main thread, in the routine step after the reply came.
Task<HttpReply> HttpGet(std::string address, std::chrono::milliseconds timeout = std::chrono::seconds(10));

/// The GET itself, on the calling thread: for the request's thread and for tools.
HttpReply HttpGetNow(const std::string& address, std::chrono::milliseconds timeout);

}  // namespace engine
