#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace greyfen {

/// The date and time of the game, from a web server rather than the device: a GET of the configured page,
/// whose "date" header, moved by a fixed three hours, is announced on the main thread. A second source, a
/// chain of NTP queries over a list of time servers, is there for whoever starts it.
class TimePlaySystem final : public engine::Component {
public:
    static void Describe(engine::Schema<TimePlaySystem>&) {}

    using Date = std::chrono::sys_seconds;

    /// The newest component.
    static TimePlaySystem* Instance() { return instance_.Get(); }
    /// Raised on the main thread with each date that arrives.
    static inline engine::Event<Date> OnDateTimeHasBeenResponsed;

    /// The page asked for its date (a setting of the game: by default our room server's web front).
    static inline std::string PageAddress = "http://127.0.0.1:7180/";
    /// Run before each ask when the page is that of a server inside the game, which it starts when none runs.
    static inline std::function<void()> LocalServerStarter;
    /// The NTP servers, tried in order, and the port they answer on.
    static inline std::vector<std::string> Servers = {"time.nist.gov", "pool.ntp.org", "time.google.com",
                                                      "time.windows.com"};
    static inline std::uint16_t NtpPort = 123;
    /// The server of Servers that the NTP chain tries next.
    static inline int serverIndex = 0;
    /// The offset of the announced web date from universal time.
    static constexpr std::chrono::hours kWebDateOffset{3};

    /// Asks the page for its date; returns at once. The date comes through OnDateTimeHasBeenResponsed.
    static void GetNetworkTime();
    /// One step of the NTP chain with the server at serverIndex: its time is announced, or the next server is
    /// tried; after the last one nothing more happens.
    static void StartOtherAPI();
    /// One NTP query, on the calling thread: the server's transmit time in Eastern European time. Throws
    /// std::runtime_error when the name, the socket or the exchange fails.
    static std::chrono::sys_time<std::chrono::milliseconds> GetNtpTime(const std::string& server, std::uint16_t port);
    /// The same query on a worker thread, awaited on the main thread, which it never holds up: a task ended
    /// before the answer leaves the worker to finish alone. Its failure reaches the awaiting coroutine.
    static engine::Task<std::chrono::sys_time<std::chrono::milliseconds>> GetNtpTimeAsync(std::string server,
                                                                                          std::uint16_t port);

    /// A web date header in the RFC 1123 form ("Sun, 06 Nov 1994 08:49:37 GMT"), or nothing when it is not
    /// exactly that (the weekday included).
    static std::optional<Date> ParseHttpDate(std::string_view text);
    /// The time of an NTP reply's transmit stamp (bytes 40 to 47 of the 48), in universal time.
    static std::chrono::sys_time<std::chrono::milliseconds> NtpTransmitTime(const std::uint8_t* packet);
    /// Universal time to Eastern European time (UTC+2, UTC+3 from the last Sunday of March to the last Sunday of
    /// October, changing at 01:00 UTC).
    static std::chrono::sys_time<std::chrono::milliseconds> ToEasternEuropean(
        std::chrono::sys_time<std::chrono::milliseconds> utc);
    static std::chrono::sys_time<std::chrono::milliseconds> ConvertUtcToKyiv(
        std::chrono::sys_time<std::chrono::milliseconds> utc) {
        return ToEasternEuropean(utc);
    }

    /// A date in the settings, in the universal sortable form ("1994-11-06 08:49:37Z").
    static void SetDateTime(engine::SettingsStore& settings, const std::string& key, Date value);
    /// The stored date, or defaultValue without the key; throws std::invalid_argument on malformed text.
    static Date GetDataTime(const engine::SettingsStore& settings, const std::string& key, Date defaultValue);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Task<> WebDate();
    engine::Task<> NtpStep();
    static inline engine::Ref<TimePlaySystem> instance_;
};

}  // namespace greyfen
