#include "pilot/hostile_peer.h"

#include "pilot/pilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>

namespace pilot {
namespace {

using engine::NetArray;
using engine::NetBytes;
using engine::NetDict;
using engine::NetValue;
using Kind = engine::NetValue::Kind;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

NetArray Nested(std::size_t depth) {
    NetArray inner{NetValue(1)};
    for (std::size_t i = 1; i < depth; ++i) inner = NetArray{NetValue(std::move(inner))};
    return inner;
}

/// The start of a PNG, then nothing that belongs to one; or one that claims a picture of 2^31 by 2^31.
NetBytes BrokenPicture(bool huge) {
    NetBytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    const std::uint8_t side = huge ? 0x7f : 0;
    const std::uint8_t low = huge ? 0xff : 1;
    for (int i = 0; i < 2; ++i)
        bytes.insert(bytes.end(), {side, huge ? std::uint8_t{0xff} : std::uint8_t{0}, 0xff, low});
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0xde, 0xad, 0xbe, 0xef});
    bytes.resize(bytes.size() + 64, 0xff);
    return bytes;
}

/// Values of another kind than the sample's, one of each kind.
std::vector<NetValue> OtherKinds(Kind kind) {
    const std::vector<NetValue> all{NetValue(),
                                    NetValue(true),
                                    NetValue(1),
                                    NetValue(1.5),
                                    NetValue("1"),
                                    NetValue(NetBytes{1, 2, 3}),
                                    NetValue(glm::vec2{1, 1}),
                                    NetValue(NetArray{NetValue(1)}),
                                    NetValue(NetDict{{"1", NetValue(1)}})};
    std::vector<NetValue> others;
    for (const NetValue& value : all)
        // A whole number also reads as a fraction: it is no other kind for a number.
        if (value.GetKind() != kind && !(kind == Kind::number && value.GetKind() == Kind::integer))
            others.push_back(value);
    return others;
}

/// Hostile values of the sample's own kind.
std::vector<NetValue> SameKind(Kind kind) {
    switch (kind) {
        case Kind::integer:
            return {NetValue(-1),
                    NetValue(std::numeric_limits<std::int64_t>::min()),
                    NetValue(std::numeric_limits<std::int64_t>::max()),
                    NetValue(std::int64_t{std::numeric_limits<std::int32_t>::max()}),
                    NetValue(std::int64_t{std::numeric_limits<std::int32_t>::min()}),
                    NetValue(std::int64_t{1} << 40),
                    NetValue(999999)};
        case Kind::number:
            return {NetValue(kNaN), NetValue(kInfinity), NetValue(-kInfinity), NetValue(1e308),   NetValue(-1e308),
                    NetValue(-1.0), NetValue(4e38),      NetValue(-0.0),       NetValue(4.9e-324)};
        case Kind::text: {
            std::string cut = "\xd0\x90\xd0";  // a two-byte letter, then half of one
            std::string withNul("before\0after", 12);
            return {NetValue(""),
                    NetValue(std::string(200000, 'W')),
                    NetValue(std::string("\x01\x02\x1b[31m\r\n\t\x7f\b")),
                    NetValue(std::string("\xff\xfe\xc0\x80\xed\xa0\x80")),
                    NetValue(cut),
                    NetValue(withNul),
                    NetValue("<color=red><size=400><b>loud</b></size></color><sprite=999>"),
                    NetValue("{\"Type\": 5, \"id\": -1, \"Amount\": 1e400, \"itemName\": [[[["),
                    NetValue(std::string(20000, '[')),
                    NetValue("{\"id\": \"no such thing\", \"Amount\": -5, \"Durability\": \"NaN\"}"),
                    NetValue("../../../../saves/../../x%s%n%x{}{0}")};
        }
        case Kind::bytes:
            return {NetValue(NetBytes{}), NetValue(NetBytes(400000, 0xab)), NetValue(BrokenPicture(false)),
                    NetValue(BrokenPicture(true))};
        case Kind::vec2:
            return {NetValue(glm::vec2{static_cast<float>(kNaN), static_cast<float>(kNaN)}),
                    NetValue(glm::vec2{static_cast<float>(kInfinity), -static_cast<float>(kInfinity)}),
                    NetValue(glm::vec2{3e38f, -3e38f}), NetValue(glm::vec2{1e9f, 1e9f})};
        case Kind::array: {
            NetArray many(20000, NetValue(7));
            NetArray odd{NetValue(), NetValue(-1), NetValue(kNaN), NetValue(std::string(5000, 'x')),
                         NetValue(NetDict{})};
            return {NetValue(NetArray{}), NetValue(std::move(many)), NetValue(Nested(12)), NetValue(std::move(odd))};
        }
        case Kind::dict: {
            NetDict odd{{"", NetValue()}, {"\xff\xfe", NetValue(kNaN)}, {std::string(300, 'k'), NetValue(-1)}};
            return {NetValue(NetDict{}), NetValue(std::move(odd))};
        }
        case Kind::boolean:
        case Kind::null:
            return {};
    }
    return {};
}

}  // namespace

std::vector<NetArray> HostileArguments(const NetArray& sample) {
    std::vector<NetArray> made{sample};
    NetArray tooMany = sample;
    tooMany.emplace_back(NetValue(1));
    made.push_back(std::move(tooMany));
    if (!sample.empty()) {
        made.push_back(NetArray(sample.begin(), sample.end() - 1));
        made.push_back(NetArray(sample.size() + 40, NetValue()));
    }
    std::vector<std::vector<NetValue>> hostile(sample.size());
    for (std::size_t i = 0; i < sample.size(); ++i) {
        hostile[i] = SameKind(sample[i].GetKind());
        for (NetValue& value : OtherKinds(sample[i].GetKind())) hostile[i].push_back(std::move(value));
        for (const NetValue& value : hostile[i]) {
            NetArray arguments = sample;
            arguments[i] = value;
            made.push_back(std::move(arguments));
        }
    }
    // Every place hostile at once, the k-th value of each (its last where it has fewer).
    std::size_t rows = 0;
    for (const auto& values : hostile) rows = std::max(rows, values.size());
    for (std::size_t k = 0; k < rows && !sample.empty(); ++k) {
        NetArray arguments;
        for (const auto& values : hostile)
            arguments.push_back(values.empty() ? NetValue() : values[std::min(k, values.size() - 1)]);
        made.push_back(std::move(arguments));
    }
    return made;
}

HostilePeer::HostilePeer(const std::string& address, std::string nickName)
    : client_(std::make_unique<engine::RoomClient>(static_cast<engine::RoomClientListener&>(*this))) {
    const auto server = engine::ServerAddress::Parse(address);
    if (!server) throw PilotError("hostile peer: not a server address: " + address);
    engine::ConnectSettings settings;
    settings.server = *server;
    settings.nickName = std::move(nickName);
    if (!client_->Connect(settings)) throw PilotError("hostile peer: cannot connect");
}

HostilePeer::~HostilePeer() {
    if (client_->IsConnected()) client_->Disconnect();
}

double HostilePeer::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void HostilePeer::Service() { client_->Service(Now()); }

int HostilePeer::Number() const {
    const engine::NetPlayer* local = client_->LocalPlayer();
    return local ? local->number : 0;
}

void HostilePeer::Queue(engine::protocol::Call call) { queue_.emplace_back(std::move(call)); }
void HostilePeer::Queue(engine::protocol::Instantiate object) { queue_.emplace_back(std::move(object)); }
void HostilePeer::Queue(engine::protocol::TransferOwnership transfer) { queue_.emplace_back(transfer); }
void HostilePeer::Queue(engine::protocol::Destroy destroy) { queue_.emplace_back(destroy); }

void HostilePeer::SetBudget(double messagesPerSecond, double bytesPerSecond) {
    messagesPerSecond_ = messagesPerSecond;
    bytesPerSecond_ = bytesPerSecond;
}

std::size_t HostilePeer::SizeOf(const Outgoing& message) {
    return std::visit([](const auto& body) { return engine::protocol::Encode(body).size(); }, message);
}

bool HostilePeer::Send(const Outgoing& message) {
    return std::visit(
        [this](const auto& body) {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, engine::protocol::Call>)
                return client_->SendCall(body);
            else if constexpr (std::is_same_v<T, engine::protocol::Instantiate>)
                return client_->SendInstantiate(body);
            else if constexpr (std::is_same_v<T, engine::protocol::TransferOwnership>)
                return client_->SendTransferOwnership(body.viewId, static_cast<int>(body.newOwner));
            else
                return client_->SendDestroy(body.viewId);
        },
        message);
}

std::size_t HostilePeer::Pump() {
    const double now = Now();
    // A second's worth at most is saved up, half the server's burst.
    messageTokens_ = std::min(messagesPerSecond_, messageTokens_ + (now - lastRefill_) * messagesPerSecond_);
    byteTokens_ = std::min(bytesPerSecond_, byteTokens_ + (now - lastRefill_) * bytesPerSecond_);
    lastRefill_ = now;
    while (next_ < queue_.size() && messageTokens_ >= 1) {
        const std::size_t bytes = SizeOf(queue_[next_]);
        if (byteTokens_ < static_cast<double>(bytes) && byteTokens_ < bytesPerSecond_) break;
        if (!Send(queue_[next_])) break;  // not in a room any more: the caller reads Lost()
        messageTokens_ -= 1;
        byteTokens_ -= static_cast<double>(bytes);
        ++next_;
        ++sent_;
    }
    client_->Service(now);
    return queue_.size() - next_;
}

}  // namespace pilot
