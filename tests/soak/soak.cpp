#include "soak/soak.h"

#include "pilot/crew.h"
#include "pilot/server_process.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace soak {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// The sanitizers' and the leak checker's first line of a report; a failed check of the standard library.
constexpr std::string_view kSanitizerMarks[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                                "runtime error:", "terminate called", "pure virtual method called"};
/// A line that the game's log wrote at the error level.
constexpr std::string_view kLoggedError = "] [error] ";
}  // namespace

void LogWatch::Scan(const std::function<void(const std::string&)>& each) {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    in.seekg(offset_);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // a line still being written: read it whole next time
        offset_ += static_cast<std::streamoff>(line.size() + 1);
        each(line);
    }
}

LogLine ClassifyLogLine(std::string_view line) {
    for (const std::string_view mark : kSanitizerMarks)
        if (line.find(mark) != std::string_view::npos) return LogLine::sanitizer;
    if (line.find(kLoggedError) != std::string_view::npos) return LogLine::loggedError;
    return LogLine::fine;
}

namespace {

/// The sector scenes, which the warp points lead between.
bool IsSector(std::string_view scene) { return scene.starts_with("Sector") || scene == "BarScene"; }

/// Controls that a player may touch but a run must not: the menu's button that ends the program.
bool Spared(const std::string& name) { return name == "Quit"; }

/// A room's slice of game time: the frames that the run leaves undrawn and the one drawn after them, kept
/// between 0.1 s (the players stay near in step) and 0.25 s.
double RoomSlice(int drawEvery) { return std::clamp(drawEvery / 60.0, 0.1, 0.25); }

/// One game process of the run: its member of the crew, its files and what the run knows of its play.
struct Player {
    std::string name;
    fs::path dataDir;
    fs::path logFile;
    std::unique_ptr<LogWatch> log;
    std::size_t member = 0;
    int starts = 0;
    /// The run's game time when this process started.
    double clockBase = 0;
    std::string sector;
    int outOfGame = 0;
    int halfLoaded = 0;
    bool inRoom = false;
    /// After a join: the gesture of the run by which this player's next room event comes at the latest. A
    /// player rarely stays long in a room by chance alone (a death or a random tap on the menu's Leave room
    /// takes it out), so its leave or kill would hardly ever come.
    int roomEventDue = 0;
};

class Run {
public:
    Run(const SoakOptions& options, const fs::path& folder)
        : options_(options), folder_(folder), random_(options.seed) {
        crew_.SetPace(Room() ? 8 : 0);  // a server counts what each client sends by real time
        crew_.SetAnswerTimeout(120);
        // The run's own server, so that no other program's room is met: alone, random taps may still go online.
        if (!options.serverProgram.empty())
            server_ = std::make_unique<pilot::ServerProcess>(options.serverProgram, folder / "server");
        serverAddress_ =
            server_ ? server_->Address() : fmt::format("127.0.0.1:{}", pilot::ServerProcess::UnusedUdpPort());
        const int count = std::max(1, options.players);
        for (int i = 0; i < count; ++i) {
            Player player;
            player.name = count == 1 ? "game" : fmt::format("player{}", i + 1);
            player.dataDir = folder / (player.name + "-data");
            players_.push_back(std::move(player));
        }
        for (Player& player : players_) Start(player);
        realStart_ = std::chrono::steady_clock::now();
    }

    SoakReport Play() {
        try {
            for (std::size_t i = 0; i < players_.size(); ++i) Guarded(i, [&] { EnterFromMenu(); });
            while (!Over()) {
                current_ = players_.size() == 1 ? 0 : Pick(players_.size());
                Guarded(current_, [&] {
                    Gesture();
                    ++report_.gestures;
                    const int due = Current().roomEventDue;
                    if (Room() && (Uniform(0, 1) < options_.eventChance || (due > 0 && report_.gestures >= due)))
                        RoomEvent();
                    ScanLogs();
                    if (report_.gestures % 4 == 0) CheckInvariants();
                    KeepPlaying();
                    Clock();
                });
                if (options_.verbose && report_.gameSeconds >= shownAt_ + 60) {
                    shownAt_ = report_.gameSeconds;
                    fmt::print(stderr,
                               "soak: {:.0f} s of game time in {:.0f} s, {} gestures, {} sector changes, {} joins, "
                               "{} leaves, {} kills, {} creatures killed, {} errors\n",
                               report_.gameSeconds, RealSeconds(), report_.gestures, report_.sectorChanges,
                               report_.joins, report_.leaves, report_.kills, report_.creatureKills, report_.Errors());
                }
            }
            // Commands that fail are part of random play (a covered control, a walk cut short); only each
            // program's end is judged, by what its log holds (the leak checker reports at the end).
            for (std::size_t i = 0; i < players_.size(); ++i)
                Guarded(i, [&] {
                    if (crew_.Live(players_[i].member)) crew_.Quit(players_[i].member);
                });
        } catch (const pilot::PilotError& error) {
            Found(report_.crashes, std::string("the run stopped: ") + error.what());
        }
        ScanLogs();
        if (server_) {
            try {
                server_->Terminate();
            } catch (const pilot::PilotError& error) {
                Found(report_.crashes, std::string("the server did not stop: ") + error.what());
            }
            ScanServer();
            std::ofstream out(folder_ / "server.log");
            for (const std::string& line : server_->Lines()) out << line << "\n";
        }
        report_.realSeconds = RealSeconds();
        return report_;
    }

private:
    bool Room() const { return options_.players > 1; }
    Player& Current() { return players_[current_]; }
    double RealSeconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart_).count();
    }
    bool Over() const {
        return report_.gameSeconds >= options_.gameSeconds ||
               (options_.mostSectorChanges > 0 && report_.sectorChanges >= options_.mostSectorChanges) ||
               (options_.realSeconds > 0 && RealSeconds() >= options_.realSeconds) ||
               (options_.stop && options_.stop->load());
    }

    /// Starts the player's game process (again, after a kill or a crash, on the same data folder).
    void Start(Player& player) {
        ++player.starts;
        player.clockBase = report_.gameSeconds;  // a game started again counts its clock from 0
        pilot::MemberOptions member;
        member.name = player.name;
        member.pilot.contentDir = options_.contentDir;
        member.pilot.seed = options_.seed + static_cast<std::uint64_t>(player.starts * 1000) +
                            static_cast<std::uint64_t>(&player - players_.data());
        member.pilot.dataDir = player.dataDir;
        member.pilot.size = {320, 180};  // small frames draw fast; taps work on the canvas all the same
        member.pilot.drawEvery = options_.drawEvery;
        member.pilot.gameArguments = {"--server", serverAddress_};
        // The date comes from the server's web front, which the game would look for on the default port.
        if (server_)
            member.pilot.gameArguments.insert(
                member.pilot.gameArguments.end(),
                {"--date-page", fmt::format("http://127.0.0.1:{}/", server_->HttpPort())});
        player.logFile = folder_ / (player.starts == 1 ? player.name + ".log"
                                                       : fmt::format("{}-{}.log", player.name, player.starts));
        member.stderrFile = player.logFile;
        player.log = std::make_unique<LogWatch>(player.logFile);
        player.member = crew_.Add(std::move(member));
        player.sector.clear();
        player.outOfGame = player.halfLoaded = 0;
        player.inRoom = false;
        player.roomEventDue = 0;
    }

    /// Runs one step of play on a player; when its process ended or stopped answering, counts a crash (unless
    /// the run killed it itself) and starts it again, so that one fault does not end a long run.
    template <class Step>
    void Guarded(std::size_t index, Step step) {
        const std::size_t before = current_;
        current_ = index;
        try {
            step();
        } catch (const pilot::CrewError& error) {
            bool restarted = false;
            for (std::size_t i = 0; i < players_.size(); ++i) {
                Player& player = players_[i];
                if (crew_.Live(player.member)) continue;
                restarted = true;
                current_ = i;
                ScanLog(player);
                Found(report_.crashes, fmt::format("{} stopped: {}", player.name, error.what()));
                Restart(player);
            }
            if (!restarted)
                Found(report_.failedInvariants, std::string("a live game failed the crew: ") + error.what());
        }
        current_ = before;
    }

    /// Starts the current player's process again and plays it in from the menu. A start that fails as well
    /// (the new process stops answering too) is counted and tried again, up to three times; after that the
    /// player waits, not live, for its next gesture, and the run goes on rather than ending.
    void Restart(Player& player) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            try {
                if (!crew_.Live(player.member)) Start(player);
                EnterFromMenu();
                return;
            } catch (const pilot::CrewError& again) {
                ScanLog(player);
                Found(report_.crashes, fmt::format("{} stopped again on its way in: {}", player.name, again.what()));
            }
        }
    }

    /// One command to the current player; its answer lines. A command that fails answers "error: ...", as a
    /// player's tap on a covered button does nothing.
    std::vector<std::string> Ask(const std::string& line) {
        lastCommand_ = Room() ? Current().name + ": " + line : line;
        auto answer = crew_.Send(Current().member, line);
        if (options_.trace)
            fmt::print(stderr, "soak> {}\n  {}\n", lastCommand_, answer.empty() ? "" : answer[0].substr(0, 160));
        return answer;
    }
    static bool Ok(const std::vector<std::string>& answer) { return !answer.empty() && answer[0].starts_with("ok"); }
    std::optional<json> State(const std::string& query) {
        const auto answer = Ask("state " + query);
        if (!Ok(answer) || answer[0].size() < 3) return std::nullopt;
        try {
            return json::parse(answer[0].substr(3));
        } catch (const json::exception&) {
            return std::nullopt;
        }
    }
    /// Game time for every player at once: in a room the others play on meanwhile, slice by slice. A slice
    /// draws its last frame, so it spans the frames that the run leaves undrawn (at least 0.1 s, at most 0.25 s).
    void Wait(double seconds) { crew_.Step(seconds, Room() ? RoomSlice(options_.drawEvery) : seconds); }
    /// The game seconds played so far: the game's own clock alone; in a room, the time that all ran together.
    double Clock() {
        if (Room()) return report_.gameSeconds = std::max(report_.gameSeconds, crew_.Time());
        const auto time = State("time");
        if (time && time->contains("unscaledTime"))
            report_.gameSeconds = Current().clockBase + (*time)["unscaledTime"].get<double>();
        return report_.gameSeconds;
    }
    double Uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(random_); }
    std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }
    template <class T>
    const T& Pick(const std::vector<T>& among) {
        return among[Pick(among.size())];
    }

    void Found(int& counter, const std::string& what) {
        ++counter;
        const std::string line = fmt::format("gesture {} ({}): {}", report_.gestures, lastCommand_, what);
        if (options_.verbose) fmt::print(stderr, "soak: {}\n", line);
        if (report_.firstErrors.size() < 20) report_.firstErrors.push_back(line);
    }
    void FoundInLog(const std::string& who, std::string_view line) {
        const std::string shown = (Room() ? who + ": " : std::string()) + std::string(line.substr(0, 300));
        switch (ClassifyLogLine(line)) {
            case LogLine::sanitizer:
                return Found(report_.sanitizerReports, shown);
            case LogLine::loggedError:
                return Found(report_.loggedErrors, shown);
            case LogLine::fine:
                return;
        }
    }

    void ScanLog(Player& player) {
        player.log->Scan([&](const std::string& line) { FoundInLog(player.name, line); });
    }
    void ScanLogs() {
        for (Player& player : players_) ScanLog(player);
    }
    void ScanServer() {
        const std::vector<std::string> lines = server_->Lines();
        for (; serverLines_ < lines.size(); ++serverLines_) FoundInLog("server", lines[serverLines_]);
    }

    /// The shown controls that a finger would reach, by path.
    std::vector<std::string> Reachable() {
        std::vector<std::string> paths;
        const auto answer = Ask("controls");
        if (!Ok(answer)) return paths;
        for (std::size_t i = 1; i < answer.size(); ++i) {
            try {
                const json control = json::parse(answer[i]);
                if (control.value("reachable", false) && !Spared(control.value("name", "")))
                    paths.push_back(control.value("path", ""));
            } catch (const json::exception&) {
            }
        }
        return paths;
    }
    bool Shown(const std::vector<std::string>& controls, std::string_view name) {
        return std::ranges::any_of(
            controls, [&](const std::string& path) { return path == name || path.ends_with("/" + std::string(name)); });
    }

    /// Whether the game scene is live, and the live sector scene ("" while none is).
    struct Where {
        bool inGame = false;
        std::string sector;
    };
    Where Scenes() {
        Where where;
        const auto scenes = State("scenes");
        if (!scenes) return where;
        for (const json& scene : *scenes) {
            const std::string name = scene.value("name", "");
            if (!scene.value("live", false)) continue;
            if (name == "Game") where.inGame = true;
            if (IsSector(name)) where.sector = name;
        }
        return where;
    }
    std::string Sector() { return Scenes().sector; }

    void EnterFromMenu() {
        Ask("wait 1");
        Ask("tap Card0");  // a stored character plays; an empty card opens the creation panel
        Wait(0.5);
        if (Shown(Reachable(), "Create")) Ask("tap Create");
        for (int i = 0; i < 40 && Sector().empty(); ++i) Wait(1);
        Wait(4);  // the warp points get ready 3 s after the sector starts
        Current().sector = Sector();
    }

    void Gesture() {
        struct Choice {
            int weight;
            void (Run::*act)();
        };
        const Choice choices[] = {{30, &Run::Walk},
                                  {30, &Run::TapSomething},
                                  {10, &Run::Fire},
                                  {8, &Run::Drag},
                                  {10, &Run::Idle},
                                  {2, &Run::Back},
                                  {1, &Run::Minimise},
                                  {options_.travelWeight, &Run::Travel},
                                  {options_.huntWeight, &Run::Hunt}};
        int total = 0;
        for (const Choice& choice : choices) total += choice.weight;
        int pick = std::uniform_int_distribution<int>(0, total - 1)(random_);
        for (const Choice& choice : choices) {
            if (pick < choice.weight) return (this->*choice.act)();
            pick -= choice.weight;
        }
    }

    void Walk() {
        const double angle = Uniform(0, 2 * std::numbers::pi);
        const double push = Uniform(0.4, 1);
        const double seconds = Uniform(0.3, 2.5);
        if (!Ok(Ask(fmt::format("stick {:.3f} {:.3f} 0", push * std::cos(angle), push * std::sin(angle))))) return;
        Wait(seconds);
        Ask("stick release");
    }
    void TapSomething() {
        const auto controls = Reachable();
        if (controls.empty()) return Wait(0.5);
        Ask("tap \"" + Pick(controls) + "\"");
        Wait(Uniform(0.1, 1));
    }
    void Fire() {
        if (!Shown(Reachable(), "FireButton")) return Walk();
        Fight(LookAround().targeted ? 3 : 1);
    }
    /// The paths of the live creatures within reach of a fight, and whether an enemy of a new character
    /// (a mutant, a bandit, a man of the Organization) is near enough for the game to aim at.
    struct Around {
        std::set<std::string> living;
        bool targeted = false;
    };
    Around LookAround() {
        Around around;
        if (const auto near = State("npcs 40"); near && near->is_array())
            for (const json& npc : *near)
                if (!npc.value("dead", true)) {
                    around.living.insert(npc.value("path", ""));
                    const std::string faction = npc.value("faction", "");
                    around.targeted = around.targeted ||
                                      (npc.value("distance", 99.0) < 18 &&
                                       (faction == "Mutants" || faction == "Bandits" || faction == "Organization"));
                }
        return around;
    }
    /// Fires for up to `bursts` bursts, held or tapped (a pistol shoots once a press), with a random step
    /// between them while an enemy stays targeted; counts the creatures alive before and dead after. With
    /// no weapon in the hands the fire button is hidden, and a player takes one up by its quick slot first.
    void Fight(int bursts) {
        const Around before = LookAround();
        if (!Shown(Reachable(), "FireButton")) {
            std::vector<std::string> slots;
            for (const std::string& path : Reachable())
                if (path.find("QuickPanels/Weapons/Main") != std::string::npos ||
                    path.find("QuickPanels/Weapons/Additive") != std::string::npos)
                    slots.push_back(path);
            if (slots.empty()) return;
            Ask("tap \"" + Pick(slots) + "\"");
            Wait(1);  // the weapon is taken up
        }
        for (int burst = 0; burst < bursts; ++burst) {
            if (burst > 0) {
                if (!LookAround().targeted) break;
                const double angle = Uniform(0, 2 * std::numbers::pi);
                if (Ok(Ask(fmt::format("stick {:.3f} {:.3f} 0", 0.5 * std::cos(angle), 0.5 * std::sin(angle))))) {
                    Wait(Uniform(0.2, 0.8));
                    Ask("stick release");
                }
            }
            if (Uniform(0, 1) < 0.5) {
                Ask("hold FireButton");
                Wait(Uniform(0.5, 2.5));
                Ask("release FireButton");
            } else {
                for (int shot = 0, shots = static_cast<int>(Uniform(3, 8)); shot < shots; ++shot) {
                    Ask("tap FireButton");
                    Wait(Uniform(0.15, 0.4));
                }
            }
        }
        if (const auto after = State("npcs 40"); after && after->is_array())
            for (const json& npc : *after)
                if (npc.value("dead", false) && before.living.contains(npc.value("path", ""))) ++report_.creatureKills;
    }

    /// Goes out after the creatures, as a player looking for loot does: to a spawn zone that is on (half the
    /// time the nearest, else any in the sector) by the stick along the ground's way, a step aside where it is
    /// blocked, and fights wherever an enemy comes near on the way or there.
    void Hunt() {
        const auto zones = State("zones");
        const auto player = State("player");
        if (!zones || !zones->is_array() || !player || !player->contains("position")) return Walk();
        std::vector<std::pair<float, float>> places;
        for (const json& zone : *zones)
            if (zone.value("active", false))
                places.emplace_back(zone["position"][0].get<float>(), zone["position"][1].get<float>());
        if (places.empty()) return Walk();
        const float px = (*player)["position"][0].get<float>(), py = (*player)["position"][1].get<float>();
        auto away = [&](const std::pair<float, float>& at) { return std::hypot(at.first - px, at.second - py); };
        const auto goal = Uniform(0, 1) < 0.5 ? *std::ranges::min_element(places, {}, away) : Pick(places);
        for (int leg = 0; leg < 16; ++leg) {
            if (LookAround().targeted) return Fight(6);
            const Step step = WalkLeg(goal, 3, 3);
            if (step == Step::arrived) break;
            if (step == Step::stopped) return;
            if (step == Step::blocked) StepAside(1, 3);
        }
        // At the zone its creatures may be out on their rounds: a look about before going on.
        for (int look = 0; look < 3; ++look) {
            if (LookAround().targeted) return Fight(6);
            Walk();
        }
    }
    /// Where the local character stands while it lives.
    std::optional<std::pair<float, float>> Standing() {
        const auto now = State("player");
        if (!now || !now->contains("position") || now->value("dead", false)) return std::nullopt;
        return std::pair((*now)["position"][0].get<float>(), (*now)["position"][1].get<float>());
    }
    enum class Step { arrived, walked, blocked, stopped };
    /// One leg of a walk to the goal by the stick, as a player who knows the sector goes: toward the next
    /// corner of the ground's way (round a camp's fence to its gate), straight on where the game tells no way.
    /// Blocked when it got less than 1.5 m on; stopped when the player is dead or no stick shows.
    Step WalkLeg(std::pair<float, float> goal, double seconds, float near) {
        const auto before = Standing();
        if (!before) return Step::stopped;
        auto apart = [](std::pair<float, float> a, std::pair<float, float> b) {
            return std::hypot(a.first - b.first, a.second - b.second);
        };
        std::pair<float, float> next = goal;
        if (const auto way = State(fmt::format("way {:.2f},{:.2f}", goal.first, goal.second)); way && way->is_object())
            for (const json& corner : (*way)["corners"])
                if (const std::pair at(corner[0].get<float>(), corner[1].get<float>()); apart(at, *before) > 1.5f) {
                    next = at;
                    break;
                }
        const float within = next == goal ? near : 0.8f;  // a corner is passed close, not cut across a gate
        const auto walked = Ask(fmt::format("walk {:.2f},{:.2f} {} {}", next.first, next.second, seconds, within));
        const bool reached = Ok(walked);
        if (!reached && (walked.empty() || walked[0].find("did not reach") == std::string::npos)) return Step::stopped;
        const auto after = Standing();
        if (!after) return Step::stopped;
        if (apart(*after, goal) <= near + 0.1f) return Step::arrived;
        return !reached && apart(*after, *before) < 1.5f ? Step::blocked : Step::walked;
    }
    void StepAside(double shortest, double longest) {
        const double aside = Uniform(0, 2 * std::numbers::pi);
        if (Ok(Ask(fmt::format("stick {:.3f} {:.3f} 0", std::cos(aside), std::sin(aside))))) {
            Wait(Uniform(shortest, longest));
            Ask("stick release");
        }
    }
    void Drag() {
        const auto controls = Reachable();
        if (controls.size() < 2) return Wait(0.5);
        Ask("drag \"" + Pick(controls) + "\" \"" + Pick(controls) + "\" 0.3");
    }
    void Idle() { Wait(Uniform(0.2, 3)); }
    void Back() {
        Ask("key Escape");
        Wait(0.3);
    }
    void Minimise() {
        Ask("pause");
        Ask("resume");
        Wait(0.5);
    }

    /// Walks to a ready warp point by the stick along the ground's way, stepping aside where it is blocked, and
    /// uses it.
    void Travel() {
        const auto warps = State("warps");
        const auto player = State("player");
        if (!warps || !player || warps->empty() || !player->contains("position")) return Walk();
        std::vector<json> ready;
        for (const json& warp : *warps)
            if (warp.value("ready", false)) ready.push_back(warp);
        if (ready.empty()) return Walk();
        // Half the walks go to the nearest point (just after an arrival, the one that leads back), the others
        // to any, across the sector.
        const float px = (*player)["position"][0].get<float>(), py = (*player)["position"][1].get<float>();
        auto distance = [&](const json& warp) {
            return std::hypot(warp["position"][0].get<float>() - px, warp["position"][1].get<float>() - py);
        };
        std::size_t chosen =
            Uniform(0, 1) < 0.5
                ? static_cast<std::size_t>(std::ranges::min_element(ready, {}, distance) - ready.begin())
                : std::uniform_int_distribution<std::size_t>(0, ready.size() - 1)(random_);
        auto placeOf = [&](std::size_t index) {
            const json& at = ready[index]["position"];
            return std::pair(at[0].get<float>(), at[1].get<float>());
        };
        std::pair<float, float> target = placeOf(chosen);
        int blocked = 0;
        const std::string from = Sector();
        const auto tried = std::chrono::steady_clock::now();
        for (int leg = 0; leg < 30; ++leg) {
            const Step step = WalkLeg(target, 4, 1.2f);
            if (step == Step::arrived) break;
            if (step == Step::stopped) return;
            if (step == Step::blocked) {
                // Something stands on the way that the ground does not know of (a creature, a crate pushed
                // over): a step aside, and after a few, another point.
                StepAside(1.5, 4);
                if (++blocked % 4 == 0 && ready.size() > 1) {
                    chosen = (chosen + 1 + std::uniform_int_distribution<std::size_t>(0, ready.size() - 2)(random_)) %
                             ready.size();
                    target = placeOf(chosen);
                }
            }
            if (std::chrono::steady_clock::now() - tried > std::chrono::minutes(3)) return;
        }
        for (int attempt = 0; attempt < 3; ++attempt) {
            Wait(1);  // the interaction button follows the nearest target
            if (Shown(Reachable(), "Use")) {
                Ask("tap Interaction/Use");
                break;
            }
        }
        ArrivalFrom(from);
    }

    /// After a use of a warp point: waits for the next sector and counts the change.
    void ArrivalFrom(const std::string& from) {
        for (int i = 0; i < 40; ++i) {
            Wait(0.5);
            const std::string now = Sector();
            if (!now.empty() && now != from) {
                Wait(4);
                Arrived(now);
                return;
            }
        }
    }
    void Arrived(const std::string& sector) {
        Current().sector = sector;
        ++report_.sectorChanges;
        if (options_.onSectorChange)
            options_.onSectorChange(report_.sectorChanges, crew_.Pid(Current().member), sector);
    }

    /// Takes the player back into play when random taps left the sector: from the menu by a card, after a
    /// death by waiting for the revive buttons that random taps will find.
    void KeepPlaying() {
        Player& player = Current();
        const Where where = Scenes();
        if (where.inGame) {
            player.outOfGame = 0;
            const std::string& now = where.sector;
            // A change by a random tap (a guide, the bar's door, a room's scene): counted as a change too.
            if (!now.empty() && !player.sector.empty() && now != player.sector) Arrived(now);
            if (!now.empty()) {
                player.halfLoaded = 0;
                player.sector = now;
            } else if (++player.halfLoaded == 60) {
                Found(report_.failedInvariants, "the game scene has stood without a sector for 60 gestures");
            }
            return;
        }
        if (++player.outOfGame < 3) return;
        player.outOfGame = 0;
        ++report_.recoveries;
        EnterFromMenu();
    }

    /// Whether the current player is in a room now, as its room service tells.
    bool InRoom() {
        const auto online = State("online");
        return Current().inRoom = online && online->value("inRoom", false);
    }
    /// Game seconds of play until the current player's room service tells that it is in a room (or not).
    bool AwaitRoom(bool in, double seconds) {
        for (double waited = 0; waited < seconds; waited += 0.5) {
            if (InRoom() == in) return true;
            Wait(0.5);
        }
        return InRoom() == in;
    }
    /// The name of another player that is in a room while it plays in the sector, as each one's game tells now;
    /// "" when none is.
    std::string RoomHeldIn(const std::string& sector) {
        const std::size_t asking = current_;
        std::string holder;
        for (std::size_t i = 0; i < players_.size() && holder.empty(); ++i) {
            if (i == asking || !crew_.Live(players_[i].member)) continue;
            current_ = i;
            if (InRoom() && !sector.empty() && Sector() == sector) holder = players_[i].name;
        }
        current_ = asking;
        return holder;
    }
    /// Opens the device at its online tab; false when a panel covers its button.
    bool OpenOnlineTab() {
        if (!Shown(Reachable(), "Tabs/Online") && !Ok(Ask("tap InventoryButton"))) return false;
        Wait(0.3);
        return Ok(Ask("tap Tabs/Online"));
    }

    /// A room event on the current player: out of the room it goes in by the online tab (making the room when
    /// nobody holds one, joining at random otherwise); in the room it leaves by the tab, or its process is
    /// killed and started again on its saves, to play back from the menu.
    void RoomEvent() {
        Player& player = Current();
        player.roomEventDue = 0;
        if (Sector().empty()) return;
        if (!InRoom()) {
            // The tab's Join enters a room of the player's own sector; a room elsewhere is not one to join.
            const std::string here = player.sector;
            const std::string held = RoomHeldIn(here);
            if (!OpenOnlineTab() || !Ok(Ask(held.empty() ? "tap OnlineTab/GoOnline" : "tap OnlineTab/Join"))) return;
            if (AwaitRoom(true, 60)) {
                ++report_.joins;
                player.roomEventDue =
                    report_.gestures + static_cast<int>(Uniform(8, 60)) * static_cast<int>(players_.size());
                Back();
            } else if (!held.empty() && RoomHeldIn(here) == held) {
                Found(report_.failedInvariants,
                      fmt::format("the join by the online tab did not enter {}'s room in {} within 60 s", held, here));
            }
            return;
        }
        // A leave or a kill, the one the run has had fewer of (a coin when even), so that both are met.
        const bool leave = report_.leaves != report_.kills ? report_.leaves < report_.kills : Uniform(0, 1) < 0.5;
        if (leave) {
            if (!OpenOnlineTab() || !Ok(Ask("tap OnlineTab/Leave"))) return;
            if (AwaitRoom(false, 30))
                ++report_.leaves;
            else
                Found(report_.failedInvariants, "the leave by the online tab still showed the room after 30 s");
            Back();
            return;
        }
        ScanLog(player);
        crew_.Kill(player.member);
        ++report_.kills;
        Wait(Uniform(0.5, 5));  // the others play on without it for a while
        Start(player);
        EnterFromMenu();
    }

    void CheckInvariants() {
        const auto player = State("player");
        if (!player || player->is_null() || !player->is_object()) return;
        auto finite = [](const json& value) { return value.is_number() && std::isfinite(value.get<double>()); };
        for (const char* field : {"health", "hunger", "thirst"}) {
            const std::string most = std::string(field) + "Max";
            if (!player->contains(field) || !player->contains(most)) continue;
            const json& value = (*player)[field];
            const json& top = (*player)[most];
            if (!finite(value) || !finite(top)) {
                Found(report_.failedInvariants,
                      fmt::format("the player's {} is {} of {}", field, value.dump(), top.dump()));
                continue;
            }
            if (value.get<double>() < -0.01 || value.get<double>() > top.get<double>() + 0.01)
                Found(report_.failedInvariants,
                      fmt::format("the player's {} is {} of {}", field, value.dump(), top.dump()));
        }
        if (player->contains("rubles") && (!finite((*player)["rubles"]) || (*player)["rubles"].get<double>() < 0))
            Found(report_.failedInvariants, "the player's rubles are " + (*player)["rubles"].dump());
        if (player->contains("position")) {
            const json& at = (*player)["position"];
            if (!at.is_array() || at.size() != 2 || !finite(at[0]) || !finite(at[1]))
                Found(report_.failedInvariants, "the player stands at " + at.dump());
        }
        if (player->contains("bag") && (*player)["bag"].is_array())
            for (const json& cell : (*player)["bag"]) {
                if (!cell.is_string()) continue;
                const std::string text = cell.get<std::string>();
                const std::size_t times = text.rfind(" x");
                if (text.empty()) continue;
                if (times == std::string::npos || std::atoi(text.c_str() + times + 2) < 1)
                    Found(report_.failedInvariants, "a bag cell holds \"" + text + "\"");
            }
    }

    const SoakOptions& options_;
    fs::path folder_;
    std::mt19937_64 random_;
    pilot::Crew crew_{options_.pilotProgram};
    std::unique_ptr<pilot::ServerProcess> server_;
    std::string serverAddress_;
    std::size_t serverLines_ = 0;
    std::vector<Player> players_;
    std::size_t current_ = 0;
    SoakReport report_;
    std::string lastCommand_;
    double shownAt_ = 0;
    std::chrono::steady_clock::time_point realStart_ = std::chrono::steady_clock::now();
};

}  // namespace

SoakReport RunSoak(const SoakOptions& options) {
    if (options.players > 1 && options.serverProgram.empty())
        throw std::invalid_argument("a run of several players needs the room server program");
    if (options.players < 1) throw std::invalid_argument("a run needs one player at least");
    fs::path folder = options.logFolder;
    fs::path own;
    if (folder.empty()) {
        own = folder = fs::temp_directory_path() / fmt::format("greyfen-soak-{}", std::random_device()());
    }
    fs::create_directories(folder);
    SoakReport report;
    {
        Run run(options, folder);
        report = run.Play();
    }
    std::error_code ignored;
    if (!own.empty()) fs::remove_all(own, ignored);
    return report;
}

}  // namespace soak
