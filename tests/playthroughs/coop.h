#pragma once
// Shared by the co-op playthroughs: a real server program and game processes driven as a crew, each with a
// new stalker in a sector and its log in a file of the test's, going online through the game's room service, and
// fighting the creatures of the room.
#include "pilot/crew.h"
#include "pilot/server_process.h"
#include "playthrough_start.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace coop {

using nlohmann::json;

/// Game seconds within which what the server relays at once must have arrived.
inline constexpr double kSoon = 10;

class Crew : public ::testing::Test {
protected:
    Crew() {
        std::random_device seed;
        logs_ = std::filesystem::temp_directory_path() / ("greyfen-coop-" + std::to_string(seed()));
        std::filesystem::create_directories(logs_);
    }

    ~Crew() override {
        if (HasFailure()) {  // the members' logs and saves tell what went wrong
            std::cerr << "the members' logs and saves are kept in " << logs_.string() << "\n";
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(logs_, ignored);
    }

    void TearDown() override {
        if (HasFailure()) {
            const auto lines = server_.Lines();
            std::ofstream out(logs_ / "server.log");
            for (const std::string& line : lines) out << line << "\n";
        }
    }

    /// A game process with a new stalker of that name in the sector, playing against the test's server.
    /// An empty server address is the test's server; an empty sector leaves the process in the game's menu.
    std::size_t Player(const std::string& name, std::uint64_t seed, const std::string& sector = "Sector13",
                       const std::string& serverAddress = {}) {
        const std::size_t member = Started(name, seed, serverAddress);
        if (!sector.empty()) Do(member, "enter " + name + " " + sector);
        return member;
    }

    /// A game process on the stalker of that name kept in its data folder (by an earlier Player), played from
    /// the title by its card (the first: a member's folder holds one stalker) into the sector it was saved in.
    std::size_t Returning(const std::string& name, std::uint64_t seed, const std::string& serverAddress = {}) {
        const std::size_t member = Started(name, seed, serverAddress);
        Do(member, "wait 1");
        Do(member, "tap Card0");
        WaitForCharacter(member);
        WaitPanelGone(member);
        return member;
    }

    /// Steps the crew until the member's game has its local character. (The game scene holds an object named
    /// Player from its load on, so "find Player" tells nothing.)
    void WaitForCharacter(std::size_t member, double timeout = 60) {
        crew_.WaitUntil(
            member, "character", [](const json& path) { return !path.is_null(); }, timeout);
    }

    /// The game process of that name at its title, its data folder and log in the test's folder.
    std::size_t Started(const std::string& name, std::uint64_t seed, const std::string& serverAddress) {
        pilot::MemberOptions options;
        options.name = name;
        options.pilot.contentDir = GREYFEN_CONTENT_DIR;
        options.pilot.seed = seed;
        options.pilot.dataDir = logs_ / (name + "-data");  // kept for a restart
        options.pilot.size = {320, 180};  // small frames draw fast; taps work on the canvas all the same
        options.pilot.drawEvery = playthrough::kDrawEvery;  // every frame runs, only some are drawn
        options.pilot.pace = memberPace_;
        options.pilot.gameArguments = {"--server", serverAddress.empty() ? server_.Address() : serverAddress};
        options.stderrFile = logs_ / (name + ".log");
        for (int again = 2; std::filesystem::exists(options.stderrFile); ++again)  // the same player started again
            options.stderrFile = logs_ / (name + "-" + std::to_string(again) + ".log");
        const std::size_t member = crew_.Add(options);
        logFiles_.push_back(options.stderrFile);
        return member;
    }

    /// A command that must succeed.
    void Do(std::size_t member, const std::string& line) {
        const auto answer = crew_.Send(member, line);
        if (answer.empty() || answer.front().rfind("ok", 0) != 0)
            throw pilot::CrewError(crew_.Name(member) + ": " + line + ": " + (answer.empty() ? "" : answer.front()));
    }

    json Online(std::size_t member) { return crew_.State(member, "online"); }
    json WaitOnline(std::size_t member, const pilot::Crew::Predicate& done, double timeout = kSoon) {
        return crew_.WaitUntil(member, "online", done, timeout);
    }

    /// Connects, then makes the room or enters it; returns the member's view of the room once it is in.
    json GoOnline(std::size_t member, const std::string& room, bool create) {
        Do(member, "online connect");
        WaitOnline(member, [](const json& online) { return online["ready"] == true; });
        Do(member, (create ? "online create " : "online join ") + room);
        return WaitOnline(member, [](const json& online) { return online["inRoom"] == true; });
    }

    /// Goes online as a player does: the PDA's online tab, then its button to go online (making a room of the
    /// sector) or to join one at random; returns the member's view of the room once it is in.
    json GoOnlineByTab(std::size_t member, bool join) {
        Do(member, "tap InventoryButton");
        Do(member, "tap Tabs/Online");
        Do(member, join ? "tap OnlineTab/Join" : "tap OnlineTab/GoOnline");
        const json online = WaitOnline(
            member, [](const json& state) { return state["inRoom"] == true; }, 60);
        WaitPanelGone(member);
        return online;
    }

    /// The loading panel, over the screen while a sector or a room's scene comes up, has faded.
    void WaitPanelGone(std::size_t member) {
        crew_.WaitUntil(
            member, "object SceneTransaction/Panel", [](const json& panel) { return panel["active"] == false; }, 30);
    }

    /// The views of the online characters that the member sees, by their owner.
    static std::vector<int> CharacterOwners(const json& online) {
        std::vector<int> owners;
        for (const json& view : online["views"])
            if (view["id"].get<std::int64_t>() >= 10000 &&
                view["template"].get<std::string>().find("player") != std::string::npos)
                owners.push_back(view["owner"].get<int>());
        std::sort(owners.begin(), owners.end());
        return owners;
    }

    /// Steps the crew until the member's log holds one of the texts; throws after the game seconds given.
    void WaitForLog(std::size_t member, const std::vector<std::string>& texts, double timeout) {
        for (double waited = 0;; waited += 0.5) {
            std::ifstream in(logFiles_.at(member));
            for (std::string line; std::getline(in, line);)
                for (const std::string& text : texts)
                    if (line.find(text) != std::string::npos) return;
            if (waited >= timeout)
                throw pilot::CrewError(crew_.Name(member) + ": no log line with \"" + texts.front() + "\" within " +
                                       std::to_string(timeout) + " s");
            crew_.Step(0.5);
        }
    }

    /// The dead NPCs of that entity name that the member sees, by their network view.
    std::set<std::int64_t> Bodies(std::size_t member, const std::string& entity) {
        std::set<std::int64_t> bodies;
        for (const json& npc : crew_.State(member, "npcs"))
            if (npc["entity"] == entity && npc["dead"] == true && npc["view"] != 0)
                bodies.insert(npc["view"].get<std::int64_t>());
        return bodies;
    }

    /// The member fights the creatures of that entity name near it, a press of the fire button at a time,
    /// until one of them falls (waiting for the zone to make one while none lives); returns the view of the
    /// new body.
    std::int64_t FightUntilOneFalls(std::size_t member, const std::string& entity, double timeout) {
        const std::set<std::int64_t> before = Bodies(member, entity);
        for (double fought = 0; fought < timeout; fought += 0.35) {
            const json npcs = crew_.State(member, "npcs");
            std::optional<json> nearest;
            for (const json& npc : npcs) {
                if (npc["entity"] != entity || npc["view"] == 0) continue;
                if (npc["dead"] == true) {
                    if (!before.count(npc["view"].get<std::int64_t>())) return npc["view"].get<std::int64_t>();
                } else if (!nearest || npc["distance"].get<float>() < (*nearest)["distance"].get<float>()) {
                    nearest = npc;
                }
            }
            if (!nearest) {  // the zone makes more a while after the last fell
                crew_.Step(1);
                fought += 1;
                continue;
            }
            if ((*nearest)["distance"].get<float>() > 14) {
                const json& at = (*nearest)["position"];
                crew_.Send(member, "walk " + std::to_string(at[0].get<float>()) + "," +
                                       std::to_string(at[1].get<float>()) + " 5 10");
                continue;  // a tree in the way ends the walk early: shoot from there
            }
            Do(member, "tap FireButton");
            crew_.Step(0.3);
        }
        throw pilot::CrewError(crew_.Name(member) + ": no " + entity + " fell within " + std::to_string(timeout) +
                               " s");
    }

    /// Lines of the members' logs that tell of a crash or of undefined behaviour: there must be none.
    std::vector<std::string> CrashLines() const {
        static const char* const kMarks[] = {"AddressSanitizer", "runtime error:", "terminate called", "Segmentation",
                                             "Aborted",          "pure virtual",   "stack-overflow"};
        std::vector<std::string> found;
        for (const auto& file : logFiles_) {
            std::ifstream in(file);
            for (std::string line; std::getline(in, line);)
                for (const char* mark : kMarks)
                    if (line.find(mark) != std::string::npos) {
                        found.push_back(file.stem().string() + ": " + line.substr(0, 300));
                        break;
                    }
        }
        return found;
    }

    /// The pace of each game process started from here on, its own commands too (PilotOptions::pace; 0: as fast
    /// as it runs). The crew's steps keep their own pace (Crew::SetPace).
    double memberPace_ = 0;
    std::filesystem::path logs_;
    std::vector<std::filesystem::path> logFiles_;
    pilot::ServerProcess server_{GREYFEN_SERVER_BINARY};
    pilot::Crew crew_{GREYFEN_PILOT_BINARY};
};

}  // namespace coop
