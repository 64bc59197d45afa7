/*
 * Checks the network and stored dates of TimePlaySystem against servers that run inside the test
 * process. Web dates come from an HTTP page on the loopback and NTP dates from a UDP socket, each
 * served on a thread of its own, while the test thread runs frames until the announced date or an
 * error line arrives. The fixture points the static page address at its page, and the chain tests
 * set the static server list and port themselves. Since those statics outlive a test, the fixture
 * puts them back when it goes. The last test needs no network and covers how a date is written to
 * and read from the settings.
 */
#include "online/time/time_play_system.h"

#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/storage/settings_store.h"
#include "support/engine_fixture.h"
#include "support/save_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace greyfen {
namespace {

using namespace std::chrono;

// The parts are simply added to midnight UTC of the day, without a range check, so an hour of 24
// would give the next day.
sys_seconds At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return sys_days{year{y} / month{mo} / day{d}} + hours(h) + minutes(mi) + seconds(s);
}

/// The time system in a scene, a web page of the test whose "date" header the test chooses, and the dates
/// and the error lines heard.
class TimePlaySystemTest : public testing_support::EngineTest {
protected:
    TimePlaySystemTest() {
        system = &scene_->CreateObject("Time").AddComponent<TimePlaySystem>();
        TimePlaySystem::OnDateTimeHasBeenResponsed.Add(this, &TimePlaySystemTest::Heard);
        listener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::error) faults.emplace_back(line);
        });
        page_.Get("/", [this](const httplib::Request&, httplib::Response& response) {
            // An empty header_ leaves the response without a date. The handler runs on a thread of
            // the page, so tests set header_ before they start a request.
            if (header_) response.set_header("Date", *header_);
        });
        // Binding comes before the thread starts because the port chosen here is needed for
        // PageAddress; listen_after_bind then blocks its thread until stop().
        port_ = page_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { page_.listen_after_bind(); });
        while (!page_.is_running()) std::this_thread::sleep_for(milliseconds(1));
        savedPage_ = TimePlaySystem::PageAddress;
        savedServers_ = TimePlaySystem::Servers;
        savedPort_ = TimePlaySystem::NtpPort;
        TimePlaySystem::PageAddress = "http://127.0.0.1:" + std::to_string(port_) + "/";
    }
    ~TimePlaySystemTest() override {
        TimePlaySystem::OnDateTimeHasBeenResponsed.Remove(this, &TimePlaySystemTest::Heard);
        engine::Log::RemoveListener(listener_);
        // stop() makes the listening call return, and only then can join() finish. A thread still
        // joinable when its member is destroyed would end the process.
        page_.stop();
        thread_.join();
        TimePlaySystem::PageAddress = savedPage_;
        TimePlaySystem::Servers = savedServers_;
        TimePlaySystem::NtpPort = savedPort_;
        TimePlaySystem::serverIndex = 0;
    }
    void Heard(sys_seconds date) { dates.push_back(date); }

    /// Runs frames until the condition holds or a few real seconds passed.
    bool Until(const std::function<bool()>& done) {
        const auto deadline = steady_clock::now() + seconds(5);
        while (!done() && steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(milliseconds(1));
        }
        // The condition is asked once more, so one that came true in the last frame before the
        // deadline still counts.
        return done();
    }

    TimePlaySystem* system = nullptr;
    std::vector<sys_seconds> dates;
    std::vector<std::string> faults;
    std::optional<std::string> header_;

private:
    int listener_ = 0;
    httplib::Server page_;
    int port_ = 0;
    std::thread thread_;
    std::string savedPage_;
    std::vector<std::string> savedServers_;
    std::uint16_t savedPort_ = 0;
};

// The second case crosses midnight: 23:30 on 6 November plus three hours is 02:30 on the 7th, so
// the day must move along with the hour.
TEST_F(TimePlaySystemTest, TheWebDateIsThePagesDateHeaderThreeHoursOnOnTheMainThread) {
    const struct {
        const char* header;
        sys_seconds heard;
    } cases[] = {{"Sun, 06 Nov 1994 08:49:37 GMT", At(1994, 11, 6, 11, 49, 37)},
                 {"Sun, 06 Nov 1994 23:30:00 GMT", At(1994, 11, 7, 2, 30, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        dates.clear();
        header_ = c.header;
        TimePlaySystem::GetNetworkTime();
        // No frame has run since the request, so a date already here would mean it was announced
        // from within the call.
        EXPECT_TRUE(dates.empty()) << "the request returns at once";
        ASSERT_TRUE(Until([&] { return !dates.empty(); }));
        EXPECT_THAT(dates, ::testing::ElementsAre(c.heard));
    }
}

TEST_F(TimePlaySystemTest, AMissingOrMalformedHeaderOrNoPageIsAnErrorLineAndNoDate) {
    // Expects exactly one error line per request, and no date by the time that line is heard.
    const auto quiet = [&](const std::string& expected) {
        faults.clear();
        TimePlaySystem::GetNetworkTime();
        EXPECT_TRUE(Until([&] { return !faults.empty(); }));
        EXPECT_THAT(faults, ::testing::ElementsAre(expected));
        EXPECT_TRUE(dates.empty());
        TakeErrors();
    };
    header_.reset();
    quiet("No 'date' header found in response.");
    // The same moment in the older RFC 850 form, with a full weekday and a two-digit year, which
    // is refused. The error line repeats the text as received.
    header_ = "Sunday, 06-Nov-94 08:49:37 GMT";
    quiet("Could not parse server date: Sunday, 06-Nov-94 08:49:37 GMT");
    // A failed connection gives the same line as a page without the header.
    TimePlaySystem::PageAddress = "http://127.0.0.1:1/";
    quiet("No 'date' header found in response.");
}

TEST_F(TimePlaySystemTest, OnlyTheExactFormOfAWebDateReads) {
    // The parser itself returns plain UTC: 08:49:37 stays 08:49:37, and the three hours are added
    // only on the way to the announcement.
    EXPECT_EQ(TimePlaySystem::ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), At(1994, 11, 6, 8, 49, 37));
    EXPECT_EQ(TimePlaySystem::ParseHttpDate("Thu, 31 Dec 2026 23:59:59 GMT"), At(2026, 12, 31, 23, 59, 59));
    // Each text breaks one rule: letter case, a two-digit day, the zone name, a day the month
    // lacks, an hour past 23, a trailing space, or no text at all.
    for (const char* wrong :
         {"Mon, 06 Nov 1994 08:49:37 GMT",  // the weekday of another day
          "sun, 06 Nov 1994 08:49:37 GMT", "Sun, 6 Nov 1994 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:37 UTC",
          "Sun, 31 Nov 1994 08:49:37 GMT", "Sun, 06 Nov 1994 24:00:00 GMT", "Sun, 06 Nov 1994 08:49:37 GMT ", ""})
        EXPECT_FALSE(TimePlaySystem::ParseHttpDate(wrong)) << wrong;
}

/// A time server of the test on a loopback UDP port: it answers each request with the stamp it is given.
class NtpStandIn {
public:
    explicit NtpStandIn(std::array<std::uint8_t, 8> stamp) : stamp_(stamp) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        // The port is left at zero, so the system picks a free one at bind, and getsockname reads
        // it back below.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~NtpStandIn() {
        // Set before the join, since both loops in Serve watch it; a held request is let go by it
        // too.
        stopping_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::uint16_t Port() const { return port_; }
    int Requests() const { return requests_; }
    /// While held, a request waits for its answer.
    void Hold(bool held) { held_ = held; }

private:
    void Serve() {
        // Receiving gives up after 100 ms, so the loop gets to look at stopping_ even when no
        // request comes.
        timeval wait{0, 100000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        while (!stopping_) {
            std::array<std::uint8_t, 48> packet{};
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const auto got =
                ::recvfrom(fd_, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
            // A timeout gives -1 and is skipped here like any packet that is not a 48-byte
            // request. 0x1B is binary 00 011 011: leap indicator 0, version 3, client mode.
            if (got != 48 || packet[0] != 0x1B) continue;
            // Counted before the hold, so a test can tell that a query has arrived and is now
            // waiting.
            ++requests_;
            while (held_ && !stopping_) std::this_thread::sleep_for(milliseconds(1));
            // Bytes 40 to 47 hold the transmit stamp: 32 bits of seconds since 1900, then 32 bits
            // of fraction, both big-endian.
            std::copy(stamp_.begin(), stamp_.end(), packet.begin() + 40);
            ::sendto(fd_, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    std::array<std::uint8_t, 8> stamp_;
    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> held_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

TEST_F(TimePlaySystemTest, AnNtpQueryReadsTheTransmitStampInEasternEuropeanTime) {
    {
        NtpStandIn zero({0, 0, 0, 0, 0, 0, 0, 0});
        EXPECT_EQ(TimePlaySystem::GetNtpTime("127.0.0.1", zero.Port()), sys_days{year{1900} / January / 1} + hours(2))
            << "the NTP epoch, shown in winter time";
        EXPECT_EQ(zero.Requests(), 1);
    }
    // 3 600 000 000 s after 1900 is 2014-01-29 16:00 UTC (winter); a fraction of 2^31 is half a second.
    NtpStandIn half({0xD6, 0x93, 0xA4, 0x00, 0x80, 0x00, 0x00, 0x00});
    // 16:00 UTC becomes 18:00 in winter time, and the half second is kept rather than cut off.
    EXPECT_EQ(TimePlaySystem::GetNtpTime("127.0.0.1", half.Port()),
              sys_days{year{2014} / January / 29} + hours(18) + milliseconds(500));
}

// The pairs sit one second apart around 01:00 UTC, when the offset changes on 29 March and 25
// October 2026.
TEST_F(TimePlaySystemTest, EasternEuropeanTimeHasItsSummerFromTheLastSundayOfMarchToThatOfOctober) {
    const struct {
        sys_seconds utc;
        int offset;
    } cases[] = {{At(2026, 3, 29, 0, 59, 59), 2},  {At(2026, 3, 29, 1, 0, 0), 3},  {At(2026, 7, 1, 12, 0, 0), 3},
                 {At(2026, 10, 25, 0, 59, 59), 3}, {At(2026, 10, 25, 1, 0, 0), 2}, {At(2026, 12, 31, 22, 0, 0), 2}};
    for (const auto& c : cases)
        EXPECT_EQ(TimePlaySystem::ToEasternEuropean(c.utc) - c.utc, hours(c.offset))
            << c.utc.time_since_epoch().count();
}

TEST_F(TimePlaySystemTest, TheNtpChainAnnouncesTheFirstServerThatAnswersAndStopsAfterTheLast) {
    NtpStandIn answering({0xD6, 0x93, 0xA4, 0x00, 0, 0, 0, 0});
    // Nothing answers on a port of a closed socket: the loopback refuses it at once.
    int closed = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(closed, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(closed, reinterpret_cast<sockaddr*>(&address), &length);
    const std::uint16_t refused = ntohs(address.sin_port);
    ::close(closed);

    // An empty name fails before any lookup, as an unknown one would, without leaving the machine.
    TimePlaySystem::Servers = {"", "127.0.0.1", "127.0.0.1", "127.0.0.1"};
    TimePlaySystem::NtpPort = answering.Port();
    TimePlaySystem::serverIndex = 0;
    TimePlaySystem::StartOtherAPI();
    ASSERT_TRUE(Until([&] { return !dates.empty(); }));
    EXPECT_EQ(TimePlaySystem::serverIndex, 1) << "the name without an address moved the chain on";
    EXPECT_EQ(dates.front(), At(2014, 1, 29, 18, 0, 0));

    // The index is still 1 from the run before, so this run starts at the second entry and is
    // refused three times: 1, 2, 3, then 4, the size of the list.
    dates.clear();
    TimePlaySystem::NtpPort = refused;
    TimePlaySystem::StartOtherAPI();
    ASSERT_TRUE(Until([&] { return TimePlaySystem::serverIndex == 4; }));
    // More game time, in which a chain running past its end would show as a changed index or a
    // date.
    Advance(0.5);
    EXPECT_EQ(TimePlaySystem::serverIndex, 4);
    EXPECT_TRUE(dates.empty());
    TimePlaySystem::StartOtherAPI();  // after the last server nothing more is tried
    Advance(0.5);
    EXPECT_EQ(TimePlaySystem::serverIndex, 4);
}

TEST_F(TimePlaySystemTest, AnNtpQueryWaitingForItsAnswerNeverHoldsUpTheGame) {
    NtpStandIn slow({0xD6, 0x93, 0xA4, 0x00, 0, 0, 0, 0});
    slow.Hold(true);
    TimePlaySystem::Servers = {"127.0.0.1"};
    TimePlaySystem::NtpPort = slow.Port();
    TimePlaySystem::StartOtherAPI();
    // From here the query is known to be in flight, with its answer held back.
    ASSERT_TRUE(Until([&] { return slow.Requests() == 1; }));
    // Real time is measured across both advances and the destruction; a wait for the answer on the
    // main thread would use up the two seconds.
    const auto before = steady_clock::now();
    Advance(0.5);
    // The scene goes while the query waits: its task ends at once, and the late answer reaches nobody.
    system->Owner().Destroy();
    Advance(0.5);
    EXPECT_LT(steady_clock::now() - before, seconds(2));
    slow.Hold(false);
    // Leaves the released answer time to arrive before the frames that could deliver it.
    std::this_thread::sleep_for(milliseconds(50));
    Advance(0.5);
    EXPECT_TRUE(dates.empty());
    // An abandoned query does not count as a failed server, so the chain has not moved on.
    EXPECT_EQ(TimePlaySystem::serverIndex, 0);
}

class StoredDateTest : public testing_support::SaveFolder, public ::testing::Test {};

TEST_F(StoredDateTest, ADateIsStoredInTheUniversalSortableForm) {
    TimePlaySystem::SetDateTime(settings, "When", At(2026, 12, 31, 16, 5, 9));
    EXPECT_EQ(settings.GetString("When"), "2026-12-31 16:05:09Z");
    EXPECT_EQ(TimePlaySystem::GetDataTime(settings, "When", {}), At(2026, 12, 31, 16, 5, 9));
    // The given default is returned only for a key that was never stored.
    EXPECT_EQ(TimePlaySystem::GetDataTime(settings, "Never", At(2000, 1, 1, 0, 0, 0)), At(2000, 1, 1, 0, 0, 0));
    // Text in another form throws instead of falling back to the default.
    settings.SetString("When", "31.12.2026 16:05");
    EXPECT_THROW(TimePlaySystem::GetDataTime(settings, "When", {}), std::invalid_argument);
}

}  // namespace
}  // namespace greyfen
