/*
 * Sends a GET through httplib, either on the calling thread or on a detached one whose reply is
 * polled. HttpGetNow does the whole exchange and reports failures as text in the reply.
 * HttpRequest runs it on its own thread and shares a State with it, where the done flag is raised
 * only after the reply is stored. HttpGet lets a task wait for that flag.
 */
#include "engine/net/http_client.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char matters: tolower is undefined for the negative values that a plain char
    // may hold.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::optional<std::string> HttpReply::Header(std::string_view name) const {
    if (const auto found = headers.find(Lower(name)); found != headers.end()) return found->second;
    return std::nullopt;
}

HttpReply HttpGetNow(const std::string& address, std::chrono::milliseconds timeout) {
    HttpReply reply;
    const auto scheme = address.find("://");
    if (scheme == std::string::npos) {
        // The address is left out: its path may carry an access code, and errors end up in logs.
        reply.error = "not a web address (no http:// or https://)";
        return reply;
    }
    const auto pathAt = address.find('/', scheme + 3);
    const std::string origin = address.substr(0, pathAt);
    const std::string path = pathAt == std::string::npos ? "/" : address.substr(pathAt);
    try {
        httplib::Client client(origin);
        if (!client.is_valid()) {
            reply.error = "no client for " + origin;
            return reply;
        }
        // The limit holds for each phase by itself, so connecting for 8 seconds and then waiting 8
        // more passes a timeout of 10.
        client.set_connection_timeout(timeout);
        client.set_read_timeout(timeout);
        client.set_write_timeout(timeout);
        const auto answer = client.Get(path);
        if (!answer) {
            reply.error = httplib::to_string(answer.error());
            return reply;
        }
        reply.answered = true;
        reply.status = answer->status;
        reply.body = answer->body;
        // Of several headers with the same name, emplace keeps the first.
        for (const auto& [name, value] : answer->headers) reply.headers.emplace(Lower(name), value);
    } catch (const std::exception& failure) {
        reply = {};
        reply.error = failure.what();
    }
    return reply;
}

struct HttpRequest::State {
    std::atomic<bool> done{false};
    std::mutex mutex;
    HttpReply reply;
};

HttpRequest::HttpRequest(std::string address, std::chrono::milliseconds timeout) : state_(std::make_shared<State>()) {
    // The thread shares the state, so a request dropped early leaves it something to write into.
    std::thread([state = state_, address = std::move(address), timeout] {
        HttpReply reply = HttpGetNow(address, timeout);
        {
            const std::lock_guard lock(state->mutex);
            state->reply = std::move(reply);
        }
        state->done = true;
    }).detach();
}

HttpRequest::~HttpRequest() = default;

bool HttpRequest::Done() const { return state_->done.load(); }

std::optional<HttpReply> HttpRequest::Reply() const {
    if (!Done()) return std::nullopt;
    const std::lock_guard lock(state_->mutex);
    return state_->reply;
}

Task<HttpReply> HttpGet(std::string address, std::chrono::milliseconds timeout) {
    const auto request = std::make_shared<HttpRequest>(std::move(address), timeout);
    // The request and this lambda both live in the coroutine's frame, so the reference stays valid
    // while the task is suspended.
    const auto done = [&request] { return request->Done(); };
    co_await Until(done);
    co_return *request->Reply();
}

}  // namespace engine
