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

#include <fmt/format.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace bench {
namespace {

using nlohmann::json;

constexpr int kGuests = 3;
constexpr int kFightNpcs = 60;
/// Game seconds of one step of the whole room: three frames of each member.
constexpr double kSlice = 0.05;
constexpr double kMeasureSeconds = 20;
constexpr double kWarmUpSeconds = 3;
/// Game seconds at most for a join, for the fight's NPCs to come, and for each wait of the set-up.
constexpr double kMostSeconds = 60;

class Room {
public:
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
            if (!guests_.back()->ReadLine(line) || line.rfind("ok", 0) != 0)
                throw std::runtime_error(fmt::format("guest {} did not start: {}", i + 1, line));
        }
    }

    pilot::Pilot& Master() { return *master_; }
    PilotChild& Guest(int i) { return *guests_.at(static_cast<std::size_t>(i)); }

    void Do(int guest, const std::string& command) {
        if (!Guest(guest).Ask(command)) throw std::runtime_error(fmt::format("guest {}: {}", guest + 1, command));
    }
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
        const int slices = std::max(1, static_cast<int>(std::lround(seconds / kSlice)));
        for (int slice = 0; slice < slices; ++slice) {
            for (const auto& guest : guests_)
                if (!guest->Send(fmt::format("wait {}", kSlice))) throw std::runtime_error("a guest went");
            master_->Wait(kSlice);
            std::string line;
            for (const auto& guest : guests_)
                if (!guest->ReadLine(line) || line.rfind("ok", 0) != 0)
                    throw std::runtime_error("a guest did not step: " + line);
            each();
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

}  // namespace

std::optional<double> CoopClientKbPerSecond(const std::filesystem::path& pilotProgram,
                                            const std::filesystem::path& serverProgram,
                                            const std::filesystem::path& contentDir) {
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
        for (int i = 0; i < kGuests; ++i)
            for (const char* control : {"InventoryButton", "Tabs/Online", "OnlineTab/Join"})
                room.Do(i, std::string("tap ") + control);
        room.StepUntil("the guests' joins", [&] {
            for (int i = 0; i < kGuests; ++i)
                if (room.State(i, "online")["inRoom"] != true ||
                    room.State(i, "object SceneTransaction/Panel")["active"] != false)
                    return false;
            return rooms.PlayerList().size() == kGuests + 1;
        });
        room.Step(8);  // each joiner is placed beside the master after its wait

        std::vector<float> healthMax;
        for (int i = 0; i < kGuests; ++i) healthMax.push_back(room.State(i, "player")["healthMax"].get<float>());
        int slices = 0;
        const auto heal = [&] {
            Fight::HealPlayer();
            if (++slices % 20 != 0) return;
            for (int i = 0; i < kGuests; ++i) room.Do(i, fmt::format("prepare health={}", healthMax[i]));
        };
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
        const double real = room.Step(kMeasureSeconds, heal);
        const FightTally end = fight.Look();
        double most = 0;
        std::string each;
        for (int i = 0; i < kGuests; ++i) {
            const json after = room.State(i, "traffic");
            const auto delta = [&](const char* key) {
                return static_cast<double>(after[key].get<std::uint64_t>() - before[i][key].get<std::uint64_t>()) /
                       1024 / kMeasureSeconds;
            };
            most = std::max(most, delta("wireBytesReceived"));
            each += fmt::format("{}guest {}: {:.1f} kB/s ({:.1f} of messages, {:.0f} messages/s)",
                                each.empty() ? "" : "; ", i + 1, delta("wireBytesReceived"), delta("bytesReceived"),
                                delta("messagesReceived") * 1024);
        }
        const engine::RoomClient::Counters own = rooms.Client().GetCounters();
        fmt::print(stderr,
                   "coop fight of {} in {} ({} players in the room, {:.1f} real s for {} game s): {}; made {}, awake "
                   "{} then {}, alive {} then {}; health lost {:.0f}/s; {}; the master sent {:.1f} kB in all\n",
                   kFightNpcs, kFightSector, rooms.PlayerList().size(), real, kMeasureSeconds, fight.Description(),
                   start.made, start.awake, end.awake, start.alive, end.alive,
                   (end.healthLost - start.healthLost) / kMeasureSeconds, each,
                   static_cast<double>(own.wireBytesSent) / 1024);
        if (rooms.PlayerList().size() != kGuests + 1)
            throw std::runtime_error("a player left the room during the fight");
        std::filesystem::remove_all(logs);
        return most;
    } catch (const std::exception& error) {
        fmt::print(stderr, "coop_client_kb_s: {} (the guests' logs are in {})\n", error.what(), logs.string());
    }
    return std::nullopt;
}

}  // namespace bench
