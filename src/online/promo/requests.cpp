/*
 * Builds web API addresses and sends them as awaitable routines that give plain text. Each request
 * routine packs its data into path parts, lets Url join them and awaits Send, the one place here
 * that goes to the network. The routines differ in what they give when no answer came.
 * CoroutineWithData runs such a routine through its owner's starter and keeps the outcome in a
 * state shared with the runner.
 */
#include "online/promo/requests.h"

#include "engine/net/http_client.h"
#include "engine/services/log.h"
#include "server/webapi/web_api.h"

#include <chrono>

namespace greyfen {

std::string Requests::AccessCode{server::WebApiSettings::kDefaultAccessCode};

// Works byte by byte, so UTF-8 needs no decoding: "é", the bytes C3 A9, gives "%C3%A9". A "/"
// gives "%2F" and so cannot split a part in two.
std::string Requests::PercentEncode(std::string_view part) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : part) {
        // Unsigned, because a negative char shifted right would index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
    }
    return encoded;
}

std::string Requests::Url(std::string_view additive, const std::vector<std::string>& parts) {
    std::string url = BaseAddress;
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += '/';
    url += additive;
    // Only the parts are encoded; the word and the access code go in as they stand. Word "w" with
    // parts "a b" and "c" gives base/w/a%20b/c/code.
    for (const auto& part : parts) url += "/" + PercentEncode(part);
    return url + "/" + AccessCode;
}

std::string Requests::Redacted(std::string text) {
    // The empty text is found at every position, so the loop below would never end.
    if (AccessCode.empty()) return text;
    // The search resumes after the three stars just written, so they are never matched again.
    for (auto at = text.find(AccessCode); at != std::string::npos; at = text.find(AccessCode, at + 3))
        text.replace(at, AccessCode.size(), "***");
    return text;
}

engine::Task<Requests::Outcome> Requests::Send(std::string url) {
    if (LocalServerStarter) LocalServerStarter();
    const auto timeout =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(TimeoutSeconds));
    const engine::HttpReply reply = co_await engine::HttpGet(std::move(url), timeout);
    if (!reply.answered) co_return Outcome{false, reply.error};
    co_return Outcome{true, reply.body};
}

engine::Task<std::string> Requests::GetRequest(std::string additive, std::string data) {
    std::vector<std::string> parts{std::move(data)};
    const Outcome outcome = co_await Send(Url(additive, parts));
    co_return outcome.answered ? outcome.text : std::string("Error");
}

engine::Task<std::string> Requests::GetRequest(std::string additive) {
    const std::vector<std::string> parts;
    const Outcome outcome = co_await Send(Url(additive, parts));
    co_return outcome.answered ? outcome.text : std::string();
}

engine::Task<std::string> Requests::RequestByUniqueId(std::string additive, std::string uniqueID) {
    std::vector<std::string> parts{std::move(uniqueID)};
    const Outcome outcome = co_await Send(Url(additive, parts));
    engine::Log::Debug("Отправка запроса на сервер");
    // Here the text is given whether or not an answer came, so a caller cannot tell an error from
    // a reply.
    co_return outcome.text;
}

engine::Task<std::string> Requests::RequestByUniqueIdWithAdditionalString(std::string additive,
                                                                          std::string additionalSting,
                                                                          std::string secondString) {
    std::vector<std::string> parts{std::move(additionalSting), std::move(secondString)};
    const Outcome outcome = co_await Send(Url(additive, parts));
    engine::Log::Debug("<color=cyan>Отправка запроса на сервер</color>");
    co_return outcome.text;
}

CoroutineWithData::CoroutineWithData(const Starter& start, engine::Task<std::string> target)
    : state_(std::make_shared<State>()) {
    // The runner holds its own reference to the state, which therefore outlives this object if
    // need be.
    coroutine = start(Run(state_, std::move(target)));
}

engine::Task<> CoroutineWithData::Run(std::shared_ptr<State> state, engine::Task<std::string> target) {
    state->result = co_await std::move(target);
    // Set before the event is raised, so that handlers already find Done() true and the result in
    // place.
    state->done = true;
    state->completed.Raise(state->result);
}

}  // namespace greyfen
