/*
 * Stages a fight in a room of four players and measures how much the busiest guest downloads. The
 * function at the end starts a server process, then a `Room` that holds the master as a pilot in
 * this process and three guests as child processes driven by text commands. `Room` steps its
 * members by equal slices of game time, so counters read on either side of a step cover the same
 * span for each of them. The figures are differences between counters read after the warm-up and
 * again after the measured run. A failed step throws, and the handler turns the exception into an
 * empty result.
 */
#include "coop_bench.h"

#include "app/game.h"
#include "engine/net/room_service.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_object.h"
#include "fight_bench.h"
#include "pilot/pilot.h"
#include "pilot/server_process.h"
#include "pilot/showcase/enter_sector.h"
#include "pilot_child.h"
#include "server/server_limits.h"

#include <fmt/format.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace bench {
namespace {

using nlohmann::json;

// The master comes on top of these, so a full room is `kGuests + 1` players.
constexpr int kGuests = 3;
constexpr int kFightNpcs = 60;
/// Game seconds of one step of the whole room: three frames of each member.
constexpr double kSlice = 0.05;
// At 0.05 s a slice this makes 400 slices, and so 401 samples with the one taken before the first.
constexpr double kMeasureSeconds = 20;
constexpr double kWarmUpSeconds = 3;
/// Game seconds at most for a join, for the fight's NPCs to come, and for each wait of the set-up.
constexpr double kMostSeconds = 60;

// Owns the master and the guest processes. Guests are numbered from 0 in calls and from 1 in
// names, log files and error messages.
class Room {
public:
    // Starts the guests one after another, each of which must answer before the next is launched.
    // A throw here destroys the members built so far, so no half-filled room is left. The seeds
    // differ by member: 21 for the master, then 31, 32 and 33.
    Room(const std::filesystem::path& pilotProgram, const std::filesystem::path& contentDir, const std::string& server,
         const std::filesystem::path& logs) {
        pilot::PilotOptions options;
        options.contentDir = contentDir;
        options.size = {1280, 720};
        options.seed = 21;
        options.gameArguments = {"--server", server};
        master_ = std::make_unique<pilot::Pilot>(options);
        master_->GetGame().Render().SetRasterising(false);
        for (int i = 0; i < kGuests; ++i) {
            // Small frames draw fast; the guests' cameras see as much of the world as the master's.
            guests_.push_back(std::make_unique<PilotChild>(
                pilotProgram,
                std::vector<std::string>{"--content-dir", contentDir.string(), "--size", "320x180", "--seed",
                                         std::to_string(31 + i), "--ready", "--", "--server", server},
                logs / fmt::format("guest{}.log", i + 1)));
            std::string line;
            // `rfind` from position 0 can match only at the very start, which makes this a prefix
            // test: "ok 3" passes and "not ok" does not.
            if (!guests_.back()->ReadLine(line) || line.rfind("ok", 0) != 0)
                throw std::runtime_error(fmt::format("guest {} did not start: {}", i + 1, line));
        }
    }

    pilot::Pilot& Master() { return *master_; }
    PilotChild& Guest(int i) { return *guests_.at(static_cast<std::size_t>(i)); }

    // Turns a refused command into an exception that names the guest and the command, so the
    // set-up code can run straight on without checking each call.
    void Do(int guest, const std::string& command) {
        if (!Guest(guest).Ask(command)) throw std::runtime_error(fmt::format("guest {}: {}", guest + 1, command));
    }
    // An answer that is not valid JSON makes `parse` throw as well; that exception also derives
    // from `std::exception` and ends in the same handler as a missing answer.
    json State(int guest, const std::string& query) {
        const auto answer = Guest(guest).Query("state " + query);
        if (!answer) throw std::runtime_error(fmt::format("guest {}: state {}", guest + 1, query));
        return json::parse(*answer);
    }

    /// Steps all four for the game seconds, slice by slice, no faster than real time; between slices `each`
    /// runs on the master's side. Answers the real seconds it took.
    template <class F>
    double Step(double seconds, F&& each) {
        const auto start = std::chrono::steady_clock::now();
        // Rounded rather than cut off, since 20 / 0.05 may come out a hair under 400. The lower
        // bound of 1 means that even a very short step moves the room by one slice.
        const int slices = std::max(1, static_cast<int>(std::lround(seconds / kSlice)));
        for (int slice = 0; slice < slices; ++slice) {
            // The command goes to all guests before the master steps and before any answer is
            // read, so the processes can work on the slice at the same time instead of in turn.
            for (const auto& guest : guests_)
                if (!guest->Send(fmt::format("wait {}", kSlice))) throw std::runtime_error("a guest went");
            master_->Wait(kSlice);
            // One answer is read for each `wait` sent. This has to be finished before `each` runs,
            // because `each` may send commands of its own and would otherwise read a stale answer.
            std::string line;
            for (const auto& guest : guests_)
                if (!guest->ReadLine(line) || line.rfind("ok", 0) != 0)
                    throw std::runtime_error("a guest did not step: " + line);
            each();
            // The deadline counts from the start and not from the last slice, so lateness does not
            // add up: after the tenth slice it is 0.5 s. A slice that overran returns at once
            // here, and the next ones catch up.
            std::this_thread::sleep_until(start + std::chrono::duration<double>((slice + 1) * kSlice));
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double Step(double seconds) {
        return Step(seconds, [] {});
    }

    /// Steps until the test holds, checked every slice; throws after the game seconds given.
    template <class F>
    void StepUntil(const std::string& what, F&& done, double timeout = kMostSeconds) {
        // The test runs before the first step, so a condition that already holds costs no game
        // time. It also runs once more after the last step, before the timeout is checked. Tests
        // may have side effects: the wait for the NPCs heals the players in its test.
        for (double waited = 0; !done(); waited += kSlice) {
            if (waited >= timeout) throw std::runtime_error(what + fmt::format(" not within {} s", timeout));
            Step(kSlice);
        }
    }

    /// The loading panel has faded on the master.
    bool MasterPanelGone() {
        engine::SceneObject& panel = master_->FindObject("SceneTransaction/Panel");
        return !panel.ActiveInHierarchy();
    }

private:
    std::unique_ptr<pilot::Pilot> master_;
    std::vector<std::unique_ptr<PilotChild>> guests_;
};

/// What the client sent most between two tallies `seconds` apart (calls by method, other messages by kind), a
/// second, with their bytes a second and the most calls of one view over the client's whole time.
std::string MostSent(const std::map<std::string, engine::RoomClient::CallTally, std::less<>>& before,
                     const std::map<std::string, engine::RoomClient::CallTally, std::less<>>& after, double seconds) {
    struct Row {
        std::string method;
        engine::RoomClient::CallTally tally;
    };
    std::vector<Row> rows;
    for (const auto& [method, tally] : after) {
        const auto earlier = before.find(method);
        Row row{method, tally};
        if (earlier != before.end()) {
            // Tallies only grow, so the difference is what was sent in between: 300 calls before
            // and 500 after, over 20 s, print as 10.0/s. `mostOfOneView` is a maximum and cannot
            // be subtracted, so it stays as the later tally has it. A method absent from `before`
            // keeps its whole tally.
            row.tally.calls -= earlier->second.calls;
            row.tally.bytes -= earlier->second.bytes;
        }
        if (row.tally.calls > 0) rows.push_back(std::move(row));
    }
    // Ordered by calls and not by bytes, so a rare but heavy message can fall outside the twelve
    // that are printed.
    std::ranges::sort(rows, [](const Row& a, const Row& b) { return a.tally.calls > b.tally.calls; });
    std::string text;
    for (std::size_t i = 0; i < rows.size() && i < 12; ++i)
        text += fmt::format("{}{} {:.1f}/s {:.2f} kB/s (one view {})", i == 0 ? "" : ", ", rows[i].method,
                            static_cast<double>(rows[i].tally.calls) / seconds,
                            static_cast<double>(rows[i].tally.bytes) / 1024 / seconds, rows[i].tally.mostOfOneView);
    return text;
}

}  // namespace

// The server is declared before the room, and the room before the fight, so they are destroyed in
// the opposite order and the server outlives its clients.
std::optional<double> CoopClientKbPerSecond(const std::filesystem::path& pilotProgram,
                                            const std::filesystem::path& serverProgram,
                                            const std::filesystem::path& contentDir) {
    // The process id keeps benches running at the same time out of each other's logs. The path is
    // declared outside the `try` because the handler prints it.
    const std::filesystem::path logs =
        std::filesystem::temp_directory_path() / fmt::format("greyfen-bench-coop-{}", ::getpid());
    std::filesystem::create_directories(logs);
    try {
        pilot::ServerProcess server(serverProgram);
        Room room(pilotProgram, contentDir, server.Address(), logs);
        pilot::Pilot& master = room.Master();
        pilot::EnterSector(master, pilot::StalkerRecord(master, "Master", {1, 2, 1, 2}), kFightSector);
        for (int i = 0; i < kGuests; ++i) room.Do(i, fmt::format("enter Guest{} {}", i + 1, kFightSector));

        // The master goes online from its PDA, making a room of the sector; the guests join it from theirs.
        for (const char* control : {"InventoryButton", "Tabs/Online", "OnlineTab/GoOnline"}) master.Tap(control);
        engine::RoomService& rooms = master.GetGame().Rooms();
        room.StepUntil("the master's room", [&] { return rooms.InRoom() && room.MasterPanelGone(); });
        const auto made = std::chrono::steady_clock::now();
        for (int i = 0; i < kGuests; ++i)
            for (const char* control : {"InventoryButton", "Tabs/Online", "OnlineTab/Join"})
                room.Do(i, std::string("tap ") + control);
        // Both sides must agree: each guest reports itself in the room with its loading panel
        // gone, and the master lists all four players. The check stops at the first guest that is
        // not ready.
        room.StepUntil("the guests' joins", [&] {
            for (int i = 0; i < kGuests; ++i)
                if (room.State(i, "online")["inRoom"] != true ||
                    room.State(i, "object SceneTransaction/Panel")["active"] != false)
                    return false;
            return rooms.PlayerList().size() == kGuests + 1;
        });
        room.Step(8);  // each joiner is placed beside the master after its wait

        // The guests are healed by a command that takes a number, so their maximum is read once
        // here.
        std::vector<float> healthMax;
        for (int i = 0; i < kGuests; ++i) healthMax.push_back(room.State(i, "player")["healthMax"].get<float>());
        int slices = 0;
        // The master is healed at each call, the guests at each twentieth, which is once a game
        // second at 0.05 s a slice. The counter runs on through the wait, the warm-up and the
        // measured run.
        const auto heal = [&] {
            Fight::HealPlayer();
            if (++slices % 20 != 0) return;
            for (int i = 0; i < kGuests; ++i) room.Do(i, fmt::format("prepare health={}", healthMax[i]));
        };
        // Staged after the joins, so the spawning happens with everyone in the room. The
        // constructor runs two frames on the master alone, outside `Step`.
        Fight fight(master, kFightSector, kFightNpcs);
        room.StepUntil("the fight's NPCs", [&] {
            heal();
            const FightTally tally = fight.Look();
            return tally.made >= kFightNpcs && tally.awake >= kFightNpcs;
        });
        room.Step(kWarmUpSeconds, heal);

        const FightTally start = fight.Look();
        std::vector<json> before;
        for (int i = 0; i < kGuests; ++i) before.push_back(room.State(i, "traffic"));
        // `auto` without a reference makes this a copy, which the later tallies can be compared
        // with.
        const auto callsBefore = rooms.Client().CallsSent();
        // The master's messages at each slice: the server's budget is a rate, so the busiest second matters.
        std::vector<std::uint64_t> sentAt{rooms.Client().GetCounters().messagesSent};
        std::vector<std::map<std::string, engine::RoomClient::CallTally, std::less<>>> tallyAt{callsBefore};
        const double real = room.Step(kMeasureSeconds, [&] {
            heal();
            sentAt.push_back(rooms.Client().GetCounters().messagesSent);
            tallyAt.push_back(rooms.Client().CallsSent());
        });
        // The server's budget of the master's reliable messages, as it would have stood after each slice
        // (full at the start of the fight): how near the master came to being cut off.
        const server::ServerLimits limits;
        double budget = limits.reliableBurst;
        double leastBudget = budget;
        for (std::size_t i = 1; i < tallyAt.size(); ++i) {
            // Calls named "Stream" are taken out of the message count, and the rest is treated as
            // reliable.
            const auto streams = [&](std::size_t at) {
                const auto found = tallyAt[at].find("Stream");
                return found == tallyAt[at].end() ? std::uint64_t{0} : found->second.calls;
            };
            const auto reliable = (sentAt[i] - sentAt[i - 1]) - (streams(i) - streams(i - 1));
            // A bucket that refills by one slice's share, never above the burst, and then pays for
            // the slice. With a burst of 100 and 200 a second, a budget of 95 refills to 100, and
            // 30 messages leave 70. It may go below zero, which shows by how much the master
            // overspent.
            budget = std::min(limits.reliableBurst, budget + limits.reliablePerSecond * kSlice) -
                     static_cast<double>(reliable);
            leastBudget = std::min(leastBudget, budget);
        }
        const std::size_t perSecond = static_cast<std::size_t>(std::lround(1 / kSlice));
        std::uint64_t busiest = 0;
        std::size_t busiestEnd = 0;
        // The one-second window slides by a slice at a time: `i` = 45 covers slices 26 to 45 and
        // ends 2.25 s into the run. Of equal windows the first is kept, and `busiestEnd` stays 0
        // if nothing was sent.
        for (std::size_t i = perSecond; i < sentAt.size(); ++i)
            if (sentAt[i] - sentAt[i - perSecond] > busiest) {
                busiest = sentAt[i] - sentAt[i - perSecond];
                busiestEnd = i;
            }
        const FightTally end = fight.Look();
        double most = 0;
        std::string each;
        for (int i = 0; i < kGuests; ++i) {
            const json after = room.State(i, "traffic");
            // Every counter is divided by 1,024 and by the 20 s: 2,048,000 bytes become 100 kB/s.
            // The message count goes through the same division, so the log line multiplies it by
            // 1,024 again.
            const auto delta = [&](const char* key) {
                return static_cast<double>(after[key].get<std::uint64_t>() - before[i][key].get<std::uint64_t>()) /
                       1024 / kMeasureSeconds;
            };
            most = std::max(most, delta("wireBytesReceived"));
            each += fmt::format("{}guest {}: {:.1f} kB/s ({:.1f} of messages, {:.0f} messages/s)",
                                each.empty() ? "" : "; ", i + 1, delta("wireBytesReceived"), delta("bytesReceived"),
                                delta("messagesReceived") * 1024);
        }
        // Brings a guest's JSON into the type `MostSent` takes. The guest's figures are given no
        // per-view maximum, so its log line shows "one view 0".
        const auto tallyOf = [](const json& traffic) {
            std::map<std::string, engine::RoomClient::CallTally, std::less<>> sent;
            for (const auto& [name, tally] : traffic.at("sent").items())
                sent[name] = {tally.at("count").get<std::uint64_t>(), tally.at("bytes").get<std::uint64_t>(), 0};
            return sent;
        };
        const std::string guestSent = MostSent(tallyOf(before[0]), tallyOf(room.State(0, "traffic")), kMeasureSeconds);
        const engine::RoomClient::Counters own = rooms.Client().GetCounters();
        fmt::print(stderr,
                   "coop fight of {} in {} ({} players in the room, {:.1f} real s for {} game s): {}; made {}, awake "
                   "{} then {}, alive {} then {}; health lost {:.0f}/s; {}; the master sent {:.1f} kB in all\n",
                   kFightNpcs, kFightSector, rooms.PlayerList().size(), real, kMeasureSeconds, fight.Description(),
                   start.made, start.awake, end.awake, start.alive, end.alive,
                   (end.healthLost - start.healthLost) / kMeasureSeconds, each,
                   static_cast<double>(own.wireBytesSent) / 1024);
        fmt::print(stderr,
                   "the master sent in the fight ({} messages in its busiest second, the least its server budget "
                   "held {:.0f} of {:.0f}): {}\n",
                   busiest, leastBudget, limits.reliableBurst,
                   MostSent(callsBefore, rooms.Client().CallsSent(), kMeasureSeconds));
        fmt::print(stderr, "guest 1 sent in the fight: {}\n", guestSent);
        if (busiestEnd > 0)
            fmt::print(stderr, "the master's busiest second ({:.2f} s into the fight): {}\n",
                       static_cast<double>(busiestEnd) * kSlice,
                       MostSent(tallyAt[busiestEnd - perSecond], tallyAt[busiestEnd], 1));
        // Checked after the figures are printed, so the log still tells what led up to it. The
        // result is dropped, since the rates would no longer be those of a full room.
        if (rooms.PlayerList().size() != kGuests + 1) {
            const double inRoom = std::chrono::duration<double>(std::chrono::steady_clock::now() - made).count();
            fmt::print(stderr, "the master sent since the room was made ({:.0f} s): {}\n", inRoom,
                       MostSent({}, rooms.Client().CallsSent(), inRoom));
            throw std::runtime_error("a player left the room during the fight");
        }
        // Reached only on success; after an exception the logs stay for reading.
        std::filesystem::remove_all(logs);
        return most;
    } catch (const std::exception& error) {
        fmt::print(stderr, "coop_client_kb_s: {} (the guests' logs are in {})\n", error.what(), logs.string());
    }
    return std::nullopt;
}

}  // namespace bench
