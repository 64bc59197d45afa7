#include "soak/soak.h"

#include "pilot/crew.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <optional>
#include <random>
#include <set>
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
/// The sector scenes, which the warp points lead between.
bool IsSector(std::string_view scene) { return scene.starts_with("Sector") || scene == "BarScene"; }

/// Controls that a player may touch but a run must not: the menu's button that ends the program.
bool Spared(const std::string& name) { return name == "Quit"; }

/// Reads the lines that the game has added to its standard error since the last look.
class LogWatch {
public:
    explicit LogWatch(fs::path file) : file_(std::move(file)) {}

    /// Calls `each` for every whole line written since the last call.
    template <class Each>
    void Scan(Each each) {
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

private:
    fs::path file_;
    std::streamoff offset_ = 0;
};

class Run {
public:
    Run(const SoakOptions& options, const fs::path& logFolder)
        : options_(options), random_(options.seed), log_(logFolder / "game.log") {
        crew_.SetPace(0);
        crew_.SetAnswerTimeout(120);
        pilot::MemberOptions member;
        member.name = "game";
        member.pilot.contentDir = options.contentDir;
        member.pilot.seed = options.seed;
        member.pilot.size = {1280, 720};
        member.stderrFile = logFolder / "game.log";
        game_ = crew_.Add(std::move(member));
    }

    SoakReport Play() {
        try {
            Ask("wait 1");
            EnterFromMenu();
            while (report_.gameSeconds < options_.gameSeconds &&
                   (options_.mostSectorChanges <= 0 || report_.sectorChanges < options_.mostSectorChanges)) {
                Gesture();
                ++report_.gestures;
                Clock();
                ScanLog();
                if (report_.gestures % 4 == 0) CheckInvariants();
                KeepPlaying();
                if (options_.verbose && report_.gestures % 200 == 0)
                    fmt::print(stderr, "soak: {:.0f} s of game time, {} gestures, {} sector changes, {} errors\n",
                               report_.gameSeconds, report_.gestures, report_.sectorChanges, report_.Errors());
            }
            if (crew_.Quit(game_) != 0) {
                // Commands that fail are part of random play (a covered control, a walk cut short); only the
                // program's end is judged, by what its log holds.
            }
        } catch (const pilot::CrewError& error) {
            Found(report_.crashes, std::string("the game stopped: ") + error.what());
        }
        ScanLog();
        return report_;
    }

private:
    /// One command; its answer lines. A command that fails answers "error: ...", as a player's tap on a covered
    /// button does nothing.
    std::vector<std::string> Ask(const std::string& line) {
        lastCommand_ = line;
        auto answer = crew_.Send(game_, line);
        if (options_.trace)
            fmt::print(stderr, "soak> {}\n  {}\n", line, answer.empty() ? "" : answer[0].substr(0, 160));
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
    void Wait(double seconds) { Ask(fmt::format("wait {:.3f}", seconds)); }
    /// The game's own clock: the game seconds played so far.
    double Clock() {
        const auto time = State("time");
        if (time && time->contains("unscaledTime")) report_.gameSeconds = (*time)["unscaledTime"].get<double>();
        return report_.gameSeconds;
    }
    double Uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(random_); }
    template <class T>
    const T& Pick(const std::vector<T>& among) {
        return among[std::uniform_int_distribution<std::size_t>(0, among.size() - 1)(random_)];
    }

    void Found(int& counter, const std::string& what) {
        ++counter;
        const std::string line = fmt::format("gesture {} ({}): {}", report_.gestures, lastCommand_, what);
        if (options_.verbose) fmt::print(stderr, "soak: {}\n", line);
        if (report_.firstErrors.size() < 20) report_.firstErrors.push_back(line);
    }

    void ScanLog() {
        log_.Scan([&](const std::string& line) {
            const std::string shown = line.substr(0, 300);
            for (const std::string_view mark : kSanitizerMarks)
                if (line.find(mark) != std::string::npos) return Found(report_.sanitizerReports, shown);
            if (line.find(kLoggedError) != std::string::npos) Found(report_.loggedErrors, shown);
        });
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
        Ask("tap Card0");  // a stored character plays; an empty card opens the creation panel
        Wait(0.5);
        if (Shown(Reachable(), "Create")) Ask("tap Create");
        for (int i = 0; i < 40 && Sector().empty(); ++i) Wait(1);
        Wait(4);  // the warp points get ready 3 s after the sector starts
        sector_ = Sector();
    }

    void Gesture() {
        struct Choice {
            int weight;
            void (Run::*act)();
        };
        const Choice choices[] = {
            {30, &Run::Walk}, {30, &Run::TapSomething}, {10, &Run::Fire},    {8, &Run::Drag},
            {10, &Run::Idle}, {2, &Run::Back},          {1, &Run::Minimise}, {options_.travelWeight, &Run::Travel}};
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
        Ask(fmt::format("stick {:.3f} {:.3f} {:.3f}", push * std::cos(angle), push * std::sin(angle), seconds));
    }
    void TapSomething() {
        const auto controls = Reachable();
        if (controls.empty()) return Wait(0.5);
        Ask("tap \"" + Pick(controls) + "\"");
        Wait(Uniform(0.1, 1));
    }
    void Fire() {
        if (!Shown(Reachable(), "Fire")) return Walk();
        Ask("hold Fire");
        Wait(Uniform(0.2, 1.5));
        Ask("release Fire");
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

    /// Walks to a ready warp point by the stick, stepping aside where the way is blocked, and uses it.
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
        const json& warp = Uniform(0, 1) < 0.5 ? *std::ranges::min_element(ready, {}, distance) : Pick(ready);
        const float x = warp["position"][0].get<float>(), y = warp["position"][1].get<float>();
        const std::string target = fmt::format("{:.2f},{:.2f}", x, y);
        auto where = [&]() -> std::optional<std::pair<float, float>> {
            const auto now = State("player");
            if (!now || !now->contains("position") || now->value("dead", false)) return std::nullopt;
            return std::pair((*now)["position"][0].get<float>(), (*now)["position"][1].get<float>());
        };
        const std::string from = Sector();
        const double giveUp = Clock() + 90;
        while (Clock() < giveUp) {
            const auto before = where();
            if (!before) return;
            const auto walked = Ask("walk " + target + " 4 1.2");
            if (Ok(walked)) break;
            if (walked.empty() || walked[0].find("did not reach") == std::string::npos) return;  // no stick shown
            const auto after = where();
            if (!after) return;
            if (std::hypot(after->first - before->first, after->second - before->second) < 1.5f) {
                const double aside = Uniform(0, 2 * std::numbers::pi);
                Ask(fmt::format("stick {:.3f} {:.3f} 1.5", std::cos(aside), std::sin(aside)));
            }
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
                sector_ = now;
                ++report_.sectorChanges;
                if (options_.onSectorChange) options_.onSectorChange(report_.sectorChanges, crew_.Pid(game_));
                return;
            }
        }
    }

    /// Takes the player back into play when random taps left the sector: from the menu by a card, after a
    /// death by waiting for the revive buttons that random taps will find.
    void KeepPlaying() {
        const Where where = Scenes();
        if (where.inGame) {
            outOfGame_ = 0;
            const std::string& now = where.sector;
            if (!now.empty() && !sector_.empty() && now != sector_) {
                // A change by a random tap (a guide, the bar's door): counted as a change too.
                sector_ = now;
                ++report_.sectorChanges;
                if (options_.onSectorChange) options_.onSectorChange(report_.sectorChanges, crew_.Pid(game_));
            }
            if (!now.empty())
                halfLoaded_ = 0;
            else if (++halfLoaded_ == 60)
                Found(report_.failedInvariants, "the game scene has stood without a sector for 60 gestures");
            return;
        }
        if (++outOfGame_ < 3) return;
        outOfGame_ = 0;
        ++report_.recoveries;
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
    std::mt19937_64 random_;
    LogWatch log_;
    pilot::Crew crew_{options_.pilotProgram};
    std::size_t game_ = 0;
    SoakReport report_;
    std::string sector_;
    std::string lastCommand_;
    int outOfGame_ = 0;
    int halfLoaded_ = 0;
};

}  // namespace

SoakReport RunSoak(const SoakOptions& options) {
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
