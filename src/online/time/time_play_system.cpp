/*
 * Gets the current date from two sources and hands either result to one event,
 * OnDateTimeHasBeenResponsed. GetNetworkTime starts WebDate, which fetches a page, parses its date
 * header and shifts it by a fixed offset. StartOtherAPI starts NtpStep, which queries one time
 * server on a worker thread and, on failure, moves the shared serverIndex on and starts the next
 * step. Both need a live component, since their tasks are started on it. The last two functions
 * keep a date as fixed-width text in the settings.
 */
#include "online/time/time_play_system.h"

#include "engine/net/http_client.h"
#include "engine/services/log.h"
#include "engine/storage/settings_store.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <thread>

namespace greyfen {
namespace {

using namespace std::chrono;

// The order matters: an index here is compared with the weekday's C encoding, where Sunday is 0.
constexpr std::array<std::string_view, 7> kWeekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads exactly count decimal digits, with no sign or space accepted; on a false return value may
// hold a partial number, so callers must not use it.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

/// The last Sunday of a month, at 01:00 universal time.
sys_seconds LastSundayOneOClock(year y, month m) {
    // For March 2024 this is the 31st, for October 2024 the 27th.
    const sys_days last{y / m / Sunday[std::chrono::last]};
    return last + hours(1);
}

/// Closes its socket whatever happens.
struct Socket {
    // A negative descriptor means none was opened, and the destructor then skips the close.
    int fd = -1;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

void TimePlaySystem::OnCreate() { instance_ = this; }

void TimePlaySystem::OnDestroy() {
    // A newer component may have taken the place already, so only the current holder clears it.
    if (instance_.Get() == this) instance_.Reset();
}

std::optional<TimePlaySystem::Date> TimePlaySystem::ParseHttpDate(std::string_view text) {
    // "Sun, 06 Nov 1994 08:49:37 GMT": 29 characters, every one in its place.
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
        text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
        return std::nullopt;
    const auto weekday = std::ranges::find(kWeekdays, text.substr(0, 3));
    const auto month = std::ranges::find(kMonths, text.substr(8, 3));
    int day = 0, yearNumber = 0, hour = 0, minute = 0, second = 0;
    if (weekday == kWeekdays.end() || month == kMonths.end() || !Digits(text, 5, 2, day) ||
        !Digits(text, 12, 4, yearNumber) || !Digits(text, 17, 2, hour) || !Digits(text, 20, 2, minute) ||
        !Digits(text, 23, 2, second))
        return std::nullopt;
    // The table index counts from 0 and months from 1: "Nov" is found at 10 and becomes 11.
    const year_month_day date{year{yearNumber}, std::chrono::month{static_cast<unsigned>(month - kMonths.begin() + 1)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // Digits checks only the characters, so impossible dates such as 31 February are refused here,
    // as is a leap second written as 60.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const sys_days days{date};
    // 6 November 1994 was a Sunday, so the same date headed "Mon" is refused.
    if (std::chrono::weekday{days}.c_encoding() != static_cast<unsigned>(weekday - kWeekdays.begin()))
        return std::nullopt;
    return days + hours(hour) + minutes(minute) + seconds(second);
}

void TimePlaySystem::GetNetworkTime() {
    TimePlaySystem* system = Instance();
    if (!system) {
        engine::Log::Warning("no time system to ask for the date");
        return;
    }
    system->StartTask(system->WebDate());
}

engine::Task<> TimePlaySystem::WebDate() {
    // Runs before the request, so that a server it starts can answer it; an empty function is
    // skipped, as calling one would throw.
    if (LocalServerStarter) LocalServerStarter();
    const engine::HttpReply reply = co_await engine::HttpGet(PageAddress);
    const std::optional<std::string> header = reply.Header("date");
    if (!header || header->empty()) {
        engine::Log::Error("No 'date' header found in response.");
        co_return;
    }
    const std::optional<Date> date = ParseHttpDate(*header);
    if (!date) {
        engine::Log::Error("Could not parse server date: {}", *header);
        co_return;
    }
    // A header of 08:49:37 GMT is announced as 11:49:37, in summer and winter alike.
    OnDateTimeHasBeenResponsed.Raise(*date + kWebDateOffset);
}

sys_time<milliseconds> TimePlaySystem::NtpTransmitTime(const std::uint8_t* packet) {
    // Joins four bytes, highest first: 0, 0, 1, 2 gives 258. Each is widened to 64 bits before its
    // shift, so the top byte cannot overflow an int.
    const auto word = [packet](int at) {
        return (std::uint64_t{packet[at]} << 24) | (std::uint64_t{packet[at + 1]} << 16) |
               (std::uint64_t{packet[at + 2]} << 8) | std::uint64_t{packet[at + 3]};
    };
    const std::uint64_t secondsPart = word(40);
    const std::uint64_t fraction = word(44);
    // The fraction counts 1/2^32 of a second: 0x80000000 gives 500 ms. It is below 2^32, so
    // multiplying by 1000 first stays within 64 bits and keeps the precision.
    const std::uint64_t millis = secondsPart * 1000 + ((fraction * 1000) >> 32);
    // 1 January 1900 lies 2 208 988 800 s before the epoch of the system clock.
    constexpr sys_days kNtpEpoch{year{1900} / January / 1};
    return kNtpEpoch + milliseconds(static_cast<std::int64_t>(millis));
}

sys_time<milliseconds> TimePlaySystem::ToEasternEuropean(sys_time<milliseconds> utc) {
    const year y = year_month_day{floor<days>(utc)}.year();
    // The start is included and the end is not: on 31 March 2024, 00:59:59 UTC becomes 02:59:59,
    // and 01:00:00 becomes 04:00:00.
    const bool summer = utc >= LastSundayOneOClock(y, March) && utc < LastSundayOneOClock(y, October);
    return utc + hours(summer ? 3 : 2);
}

sys_time<milliseconds> TimePlaySystem::GetNtpTime(const std::string& server, std::uint16_t port) {
    // No name is no server: the resolver is not asked.
    if (server.empty()) throw std::runtime_error("no server named");
    addrinfo hints{};
    // Only IPv4 results are asked for, which is what lets the address be copied into a sockaddr_in
    // below.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(server.c_str(), nullptr, &hints, &found) != 0 || !found)
        throw std::runtime_error("no address for " + server);
    sockaddr_in address{};
    // Copied out because the resolver's list, which owns the address, is freed next.
    std::memcpy(&address, found->ai_addr, sizeof address);
    ::freeaddrinfo(found);
    // The lookup was given no service, so the port is filled in here, in network byte order.
    address.sin_port = htons(port);

    Socket socket{::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP)};
    if (socket.fd < 0) throw std::runtime_error("no socket");
    // On a UDP socket this sends nothing; it fixes the peer, so send needs no address and recv
    // takes datagrams from that peer only.
    if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot reach " + server);
    std::array<std::uint8_t, 48> packet{};
    packet[0] = 0x1B;  // leap indicator 0, version 3, client
    if (::send(socket.fd, packet.data(), packet.size(), 0) != static_cast<ssize_t>(packet.size()))
        throw std::runtime_error("cannot send to " + server);
    // The reply overwrites the request in the same buffer; a shorter one counts as no answer, so
    // bytes 40 to 47 are known to be filled before they are read.
    if (::recv(socket.fd, packet.data(), packet.size(), 0) != static_cast<ssize_t>(packet.size()))
        throw std::runtime_error("no answer from " + server);
    return ToEasternEuropean(NtpTransmitTime(packet.data()));
}

void TimePlaySystem::StartOtherAPI() {
    TimePlaySystem* system = Instance();
    // An index outside the list ends the chain silently, without an event.
    if (!system || serverIndex < 0 || serverIndex >= static_cast<int>(Servers.size())) return;
    system->StartTask(system->NtpStep());
}

engine::Task<sys_time<milliseconds>> TimePlaySystem::GetNtpTimeAsync(std::string server, std::uint16_t port) {
    // The query runs on a thread of its own that nobody waits for: it shares only this state with the task, so
    // a task that ends first (its scene unloads, the game quits) leaves it to finish on its own, however long
    // the exchange takes.
    struct Query {
        std::atomic<bool> done{false};
        sys_time<milliseconds> time{};
        std::exception_ptr error;
    };
    // Owned jointly by the thread and the waiting task, so whichever finishes last frees it.
    auto query = std::make_shared<Query>();
    std::thread([query, server = std::move(server), port] {
        try {
            query->time = GetNtpTime(server, port);
        } catch (...) {
            // An exception leaving a thread's function would terminate the program, so it is
            // carried over to the task instead.
            query->error = std::current_exception();
        }
        // Must stay the last write: the release pairs with the acquire below, so a task that sees
        // done also sees the finished time or error.
        query->done.store(true, std::memory_order_release);
    }).detach();
    const auto answered = [query] { return query->done.load(std::memory_order_acquire); };
    co_await engine::Until(answered);
    if (query->error) std::rethrow_exception(query->error);
    co_return query->time;
}

engine::Task<> TimePlaySystem::NtpStep() {
    try {
        const auto time = co_await GetNtpTimeAsync(Servers.at(static_cast<std::size_t>(serverIndex)), NtpPort);
        // Milliseconds are dropped, as the event carries whole seconds: 12:00:00.750 is announced
        // as 12:00:00.
        OnDateTimeHasBeenResponsed.Raise(floor<seconds>(time));
    } catch (const std::exception&) {
        // The index is moved only on failure, so a later start begins with the server that last
        // answered, and does nothing once the list is used up, unless the index is set anew.
        ++serverIndex;
        if (serverIndex < static_cast<int>(Servers.size())) StartOtherAPI();
    }
}

void TimePlaySystem::SetDateTime(engine::SettingsStore& settings, const std::string& key, Date value) {
    // The value is written as it stands, with no zone conversion; a four-digit year gives the 20
    // characters that GetDataTime insists on.
    settings.SetString(key, fmt::format("{:%Y-%m-%d %H:%M:%S}Z", value));
}

TimePlaySystem::Date TimePlaySystem::GetDataTime(const engine::SettingsStore& settings, const std::string& key,
                                                 Date defaultValue) {
    if (!settings.HasKey(key)) return defaultValue;
    const std::string text = settings.GetString(key);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z' || !Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) ||
        !Digits(text, 8, 2, d) || !Digits(text, 11, 2, h) || !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s))
        throw std::invalid_argument("not a stored date: " + text);
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Text of the right shape can still name no real time, such as month 13 or hour 24, and is
    // refused like malformed text.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) throw std::invalid_argument("not a stored date: " + text);
    return sys_days{date} + hours(h) + minutes(mi) + seconds(s);
}

}  // namespace greyfen
