// The web checks of support/outside_input_checks.h: the promo field's reading of a reply, the web API's
// requests and the HTTP client's reading of a whole response.
#include "engine/net/http_client.h"
#include "online/promo/promocode_entry.h"
#include "server/webapi/web_api.h"
#include "support/outside_input_checks.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

namespace testing_support {

std::string CheckPromoReply(std::span<const std::uint8_t> bytes) {
    using greyfen::PromocodeEntry;
    const auto reply = PromocodeEntry::ReadReply(std::string(bytes.begin(), bytes.end()));
    if (reply.kind == PromocodeEntry::Reply::Kind::broken && reply.error.empty()) return "broken without a reason";
    if (reply.kind != PromocodeEntry::Reply::Kind::record) return {};
    const auto& code = reply.code;
    // What the field does with a record: judge its rule on a date, look for it among the used codes (which
    // then keep the record), read its reward and item.
    (void)PromocodeEntry::Judge(code, std::chrono::sys_days(std::chrono::year(2027) / 5 / 1));
    (void)PromocodeEntry::WeekdayName(PromocodeEntry::GetDayOfWeekByIndex(code.period));
    (void)PromocodeEntry::ParseReward(code.reward);
    (void)PromocodeEntry::GetCleanItemName(code.actionKey);
    const std::vector<nlohmann::json> used{reply.raw};
    if (!PromocodeEntry::IsUsed(used, code.promoCode, &code) && !code.promoCode.empty())
        return "a used record is not known as used";
    // The used list is kept as JSON text in the settings and read again.
    try {
        if (nlohmann::json::parse(nlohmann::json(used).dump()) != nlohmann::json(used))
            return "the kept record reads back as another";
    } catch (const std::exception& error) {
        return std::string("the kept record does not read back: ") + error.what();
    }
    return {};
}

std::string CheckWebApiRequest(std::span<const std::uint8_t> bytes) {
    static const auto api = [] {
        auto made = std::make_unique<server::WebApi>(server::WebApiSettings{.welcomeCode = true}, ":memory:");
        server::PromoRecord record;
        record.game = std::string(server::WebApiSettings::kDefaultGameTag);
        record.promoCode = "MAYDAY";
        record.reward = "250";
        record.type = "date";
        record.dateFrom = "2027-05-01";
        record.dateTo = "2027-05-31";
        record.maximumUses = 0;
        made->Store().Add(record);
        return made;
    }();
    const std::string_view target(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const auto answer = api->Answer(target);
    if (answer.status == 200) {
        if (answer.body.empty()) return "an empty answer with status 200";
        if (!target.starts_with('/')) return "a target without its leading slash was answered";
    } else if (answer.status != 400 && answer.status != 403 && answer.status != 404 && answer.status != 500) {
        return "an unexpected status " + std::to_string(answer.status);
    }
    // The answer's body is the text that the client reads: a record must read as one.
    if (answer.contentType == "application/json" && answer.body != "null") {
        const auto reply = greyfen::PromocodeEntry::ReadReply(answer.body);
        if (reply.kind != greyfen::PromocodeEntry::Reply::Kind::record)
            return "its record does not read: " + answer.body;
    }
    return {};
}

namespace {

/// A web server on loopback that answers every connection with the same bytes and then closes it.
class CannedServer {
public:
    CannedServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no loopback listener");
        port_ = ntohs(address.sin_port);
    }
    ~CannedServer() { ::close(listener_); }

    int Port() const { return port_; }

    /// Takes one connection: reads the request up to its blank line, sends the bytes, closes.
    void AnswerOnce(std::span<const std::uint8_t> bytes) const {
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        timeval wait{2, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const auto got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        for (std::size_t sent = 0; sent < bytes.size();) {
            const auto put = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) break;
            sent += static_cast<std::size_t>(put);
        }
        ::shutdown(connection, SHUT_RDWR);
        ::close(connection);
    }

private:
    int listener_ = -1;
    int port_ = 0;
};

}  // namespace

std::string CheckHttpReply(std::span<const std::uint8_t> bytes) {
    static const CannedServer server;
    std::thread answering([&] { server.AnswerOnce(bytes); });
    const auto started = std::chrono::steady_clock::now();
    const auto reply =
        engine::HttpGetNow("http://127.0.0.1:" + std::to_string(server.Port()) + "/date", std::chrono::seconds(3));
    answering.join();
    if (std::chrono::steady_clock::now() - started > std::chrono::seconds(6))
        return "the client waited past its time-out";
    if (reply.answered == !reply.error.empty()) return "an answer with an error, or neither";
    if (!reply.answered) return {};
    for (const auto& [name, value] : reply.headers)
        if (reply.Header(name) != value) return "the header " + name + " cannot be looked up";
    return {};
}

}  // namespace testing_support
