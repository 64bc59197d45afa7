/*
 * Runs the benchmarks chosen on the command line one after another and prints their figures, as
 * name, value and unit, on standard output, with messages on standard error. ReadOptions turns the
 * arguments into a BenchOptions, whose Takes then decides for every group in main whether it runs.
 * The frame and nav figures are measured here, each on a scene built in an engine of its own and
 * timed with steady_clock; the other groups call functions of the bench headers. The exit code is
 * 2 for bad options, 1 when the server bench fails and 0 otherwise.
 */
#include "coop_bench.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/points_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "fight_bench.h"
#include "full_save_bench.h"
#include "room_server_bench.h"
#include "sector_bench.h"
#include "soak_bench.h"
#include "start_to_menu_bench.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <ranges>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// Moves its object a little every frame: the update cost of a plain game object.
class Drifter : public engine::Component {
protected:
    // The step is per frame and not scaled by time, so the 330 frames of a run move an object by
    // about 0.33 units.
    void Update() override { Owner().SetLocalPosition(Owner().LocalPosition() + glm::vec2(0.001f, 0)); }
};

/// Steers its body every fixed step along a slowly turning heading, as a unit driven by a stick would.
class Wanderer : public engine::Component {
public:
    explicit Wanderer(float heading) : heading_(heading) {}

protected:
    // The Rigidbody has to be on the object by the time this runs, since FixedUpdate uses the
    // pointer without a check. The scene below adds the body before the Wanderer for that reason.
    void OnCreate() override { body_ = Owner().GetComponent<engine::Rigidbody>(); }
    void FixedUpdate() override {
        // The heading is in radians: at 0.02 a step a full turn takes about 314 steps. The speed
        // stays at 3 because the cosine and sine form a unit vector.
        heading_ += 0.02f;
        body_->SetVelocity(glm::vec2(std::cos(heading_), std::sin(heading_)) * 3.0f);
    }

private:
    float heading_;
    engine::Rigidbody* body_ = nullptr;
};

// Answers the mean over 300 frames, not a median. Game time comes from the manual clock and
// advances by a sixtieth of a second a frame however long the frame really takes, so a slow
// machine simulates the same 5 seconds as a fast one.
double FrameOf2000ObjectsMs() {
    // Declared before the engine, which is given its address, so that it is destroyed after it.
    engine::ManualClock clock;
    engine::Engine engine({.clock = &clock, .capFrameRate = false});
    engine.AddSystem<engine::PhysicsSystem>();
    engine::Scene& scene = engine.Scenes().CreateScene("Bench");
    // A walled yard of 60 x 60 units with 200 moving bodies in it.
    constexpr float kHalf = 30;
    // The fifth point repeats the first, which closes the outline; four points would leave one
    // side of the yard open.
    scene.CreateObject("Walls").AddComponent<engine::EdgeCollider>().SetPoints(
        {{-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}, {-kHalf, kHalf}, {-kHalf, -kHalf}});
    for (int i = 0; i < 2000; ++i) {
        engine::SceneObject& object = scene.CreateObject(fmt::format("Object{}", i));
        // Every tenth object becomes a moving body, the rest plain drifters: 200 and 1,800 of the
        // 2,000.
        if (i % 10 != 0) {
            object.AddComponent<Drifter>();
            continue;
        }
        // The bodies start on a grid of 20 columns and 10 rows. Unit 45 stands in column 5 of row
        // 2, at x = -28.5 + 14.5 = -14 and y = -28.5 + 11.4 = -17.1. The last column is at x =
        // 26.6 and the last row at y = 22.8, so all start inside the walls.
        const int unit = i / 10;
        object.SetPosition({-kHalf + 1.5f + static_cast<float>(unit % 20) * 2.9f,
                            -kHalf + 1.5f + static_cast<float>(unit / 20) * 5.7f});
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetFixedRotation(true);
        object.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
        // Start headings 0.7 radians apart send neighbours in different directions, so bodies meet
        // instead of moving as one block.
        object.AddComponent<Wanderer>(static_cast<float>(unit) * 0.7f);
    }
    auto frame = [&] {
        clock.Advance(1.0 / 60.0);
        engine.Frame();
    };
    // Thirty frames run untimed first, so that one-time work of the first frames stays out of the
    // mean.
    for (int i = 0; i < 30; ++i) frame();
    constexpr int kFrames = 300;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) frame();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kFrames;
}

/// Bakes the walkable area of a 300 x 300 map with 1,500 props on it.
double NavBake300Ms() {
    engine::ManualClock clock;
    engine::Engine engine({.clock = &clock, .capFrameRate = false});
    engine::Scene& scene = engine.Scenes().CreateScene("Bench");
    // A fixed seed gives the same props on every run, which keeps the figures of two runs
    // comparable.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // The unsigned product wraps modulo 2^32, as a linear congruential generator needs.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits are kept: they fit a float's mantissa exactly, so the result is at
        // least 0 and can never round up to 1.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 1500; ++i) {
        engine::SceneObject& prop = scene.CreateObject(fmt::format("Prop{}", i));
        // Positions lie between -145 and 145, 5 units inside the map's edge at 150, more than the
        // largest prop reaches from its centre. Inside braces x is drawn before y, so the sequence
        // does not depend on the compiler.
        prop.SetPosition({next() * 290 - 145, next() * 290 - 145});
        prop.SetRotation(next() * 90);
        // One prop in three is a circle of radius 0.5 to 1.5, the others boxes with sides of 1 to
        // 3: 500 circles and 1,000 boxes.
        if (i % 3 == 0)
            prop.AddComponent<engine::CircleCollider>().SetRadius(0.5f + next());
        else
            prop.AddComponent<engine::BoxCollider>().SetSize({1 + next() * 2, 1 + next() * 2});
    }
    auto& surface = scene.CreateObject("Ground").AddComponent<engine::NavSurface>();
    surface.SetSize({300, 300});
    // The clock starts after the scene is built, so the figure covers the bake alone.
    const auto start = std::chrono::steady_clock::now();
    surface.Bake();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count();
}

/// What the command line asks for: by default every figure, each start and load figure the median of its own
/// number of runs.
struct BenchOptions {
    std::filesystem::path contentDir = "content";
    /// The figures to take, by group; empty for all of them but the long ones.
    std::set<std::string, std::less<>> only;
    /// Runs behind each start and load figure's median; 0 for each one's own number.
    int runs = 0;

    /// The soak plays 110 sector changes, a run of tens of minutes: it is taken only when named.
    static bool Long(std::string_view group) { return group == "soak"; }
    bool Takes(std::string_view group) const { return only.empty() ? !Long(group) : only.contains(group); }
};

// The names that --only accepts, also listed in its error messages. A name here has to match the
// text that main passes to Takes, or the group could be asked for and never run.
constexpr std::array<std::string_view, 10> kGroups{"frame", "nav",  "save",  "start", "sector",
                                                   "rss",   "soak", "fight", "coop",  "server"};

// Reads the arguments as pairs of option and value. A repeated --only adds to the set, while a
// repeated --content-dir or --runs replaces the earlier value. Any error prints its reason and
// answers nothing, which main turns into exit code 2.
std::optional<BenchOptions> ReadOptions(int argc, char** argv) {
    BenchOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) {
            fmt::print(stderr, "{}: no value given\n", option);
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        if (option == "--content-dir") {
            options.contentDir = value;
        } else if (option == "--only") {
            // An empty part is looked up like any other, so "nav," is refused for the empty name
            // after its comma.
            for (const auto part : std::views::split(value, ',')) {
                const std::string_view group(part.begin(), part.end());
                if (std::ranges::find(kGroups, group) == kGroups.end()) {
                    fmt::print(stderr, "--only: no figures named \"{}\" (there are {})\n", group,
                               fmt::join(kGroups, ", "));
                    return std::nullopt;
                }
                options.only.emplace(group);
            }
        } else if (option == "--runs") {
            const auto [rest, fault] = std::from_chars(value.data(), value.data() + value.size(), options.runs);
            // The whole text must be a number: "5x" stops at the x and is refused. So is 0, which
            // inside BenchOptions stands for each figure's own number.
            if (fault != std::errc() || rest != value.data() + value.size() || options.runs < 1) {
                fmt::print(stderr, "--runs: \"{}\" is no count of runs\n", value);
                return std::nullopt;
            }
        } else {
            fmt::print(stderr, "{}: no such option (--content-dir DIR, --only {}, --runs N)\n", option,
                       fmt::join(kGroups, ","));
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ReadOptions(argc, argv);
    if (!options) return 2;
    // Standard output carries the figures alone: the log of the games run in this process goes to standard error.
    spdlog::set_default_logger(spdlog::stderr_color_mt("greyfen"));
    const std::filesystem::path& contentDir = options->contentDir;
    auto runsOr = [&](int own) { return options->runs > 0 ? options->runs : own; };
    if (options->Takes("frame")) fmt::print("frame_2000_objects_ms {:.3f} ms\n", FrameOf2000ObjectsMs());
    if (options->Takes("nav")) fmt::print("nav_bake_300_ms {:.1f} ms\n", NavBake300Ms());
    if (options->Takes("save")) fmt::print("full_save_ms {:.2f} ms\n", bench::FullSaveMs(contentDir));
    if (options->Takes("start")) {
        if (const auto menu = bench::StartToMenuMs(GREYFEN_PILOT_EXECUTABLE, contentDir, runsOr(5)))
            fmt::print("start_to_menu_ms {:.1f} ms\n", *menu);
        else
            fmt::print(stderr, "start_to_menu_ms: the pilot did not reach the menu\n");
    }
    // The camp's figures keep their names; another sector's carry its name.
    for (const std::string sector : {"Sector13", "Sector14"}) {
        const std::string suffix = sector == bench::kFirstSector ? "" : "_" + sector;
        if (options->Takes("sector")) {
            if (const auto load = bench::SectorLoadMs(contentDir, sector, runsOr(3)))
                fmt::print("sector_load_ms{} {:.1f} ms\n", suffix, *load);
            else
                fmt::print(stderr, "sector_load_ms{}: the sector did not load\n", suffix);
        }
        if (options->Takes("rss")) {
            if (const auto resident = bench::SectorResidentMb(GREYFEN_PILOT_EXECUTABLE, contentDir, sector))
                fmt::print("sector_rss_mb{} {:.1f} MB\n", suffix, *resident);
            else
                fmt::print(stderr, "sector_rss_mb{}: the pilot did not reach the sector\n", suffix);
        }
    }
    // Flushed before the long runs and after each of them, so that figures already taken are
    // visible at once and are not left in the buffer if the process is ended early.
    std::fflush(stdout);
    if (options->Takes("soak")) {
        if (const auto growth = bench::SoakRssGrowthPercent(GREYFEN_PILOT_EXECUTABLE, contentDir))
            fmt::print("soak_rss_growth_pct {:.1f} %\n", *growth);
        std::fflush(stdout);
    }
    if (options->Takes("fight")) {
        // The same frame with no fight, for the log: what the sector and the interface take by themselves.
        if (const auto none = bench::FightFrameMs(contentDir, 0))
            fmt::print(stderr, "frame with no fight: median {:.3f} ms, 99th percentile {:.3f} ms\n", none->medianMs,
                       none->p99Ms);
        // Kept beyond its own lines because the run with 240 is printed as a ratio to it: medians
        // of 12 ms and 4 ms give 3.0. Without it the ratio is printed as 0.0.
        const auto sixty = bench::FightFrameMs(contentDir, 60);
        if (sixty) {
            fmt::print("fight_frame_ms {:.3f} ms\n", sixty->medianMs);
            fmt::print("fight_frame_p99_ms {:.3f} ms\n", sixty->p99Ms);
        }
        std::fflush(stdout);
        if (const auto many = bench::FightFrameMs(contentDir, 240))
            fmt::print("fight_240_frame_ms {:.3f} ms ({:.1f} times the median with 60)\n", many->medianMs,
                       sixty ? many->medianMs / sixty->medianMs : 0.0);
        std::fflush(stdout);
    }
    if (options->Takes("coop")) {
        if (const auto kb =
                bench::CoopClientKbPerSecond(GREYFEN_PILOT_EXECUTABLE, GREYFEN_SERVER_EXECUTABLE, contentDir))
            fmt::print("coop_client_kb_s {:.1f} kB/s\n", *kb);
        std::fflush(stdout);
    }
    // The server group runs last and is the one group whose result decides the exit code.
    if (!options->Takes("server")) return 0;
    return bench::RoomServerFigures(GREYFEN_SERVER_EXECUTABLE) ? 0 : 1;
}
