#include "engine/nav/nav_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/points_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "full_save_bench.h"
#include "room_server_bench.h"
#include "sector_bench.h"
#include "start_to_menu_bench.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

namespace {

/// Moves its object a little every frame: the update cost of a plain game object.
class Drifter : public engine::Component {
protected:
    void Update() override { Owner().SetLocalPosition(Owner().LocalPosition() + glm::vec2(0.001f, 0)); }
};

/// Steers its body every fixed step along a slowly turning heading, as a unit driven by a stick would.
class Wanderer : public engine::Component {
public:
    explicit Wanderer(float heading) : heading_(heading) {}

protected:
    void OnCreate() override { body_ = Owner().GetComponent<engine::Rigidbody>(); }
    void FixedUpdate() override {
        heading_ += 0.02f;
        body_->SetVelocity(glm::vec2(std::cos(heading_), std::sin(heading_)) * 3.0f);
    }

private:
    float heading_;
    engine::Rigidbody* body_ = nullptr;
};

double FrameOf2000ObjectsMs() {
    engine::ManualClock clock;
    engine::Engine engine({.clock = &clock, .capFrameRate = false});
    engine.AddSystem<engine::PhysicsSystem>();
    engine::Scene& scene = engine.Scenes().CreateScene("Bench");
    // A walled yard of 60 x 60 units with 200 moving bodies in it.
    constexpr float kHalf = 30;
    scene.CreateObject("Walls").AddComponent<engine::EdgeCollider>().SetPoints(
        {{-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}, {-kHalf, kHalf}, {-kHalf, -kHalf}});
    for (int i = 0; i < 2000; ++i) {
        engine::SceneObject& object = scene.CreateObject(fmt::format("Object{}", i));
        if (i % 10 != 0) {
            object.AddComponent<Drifter>();
            continue;
        }
        const int unit = i / 10;
        object.SetPosition({-kHalf + 1.5f + static_cast<float>(unit % 20) * 2.9f,
                            -kHalf + 1.5f + static_cast<float>(unit / 20) * 5.7f});
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetFixedRotation(true);
        object.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
        object.AddComponent<Wanderer>(static_cast<float>(unit) * 0.7f);
    }
    auto frame = [&] {
        clock.Advance(1.0 / 60.0);
        engine.Frame();
    };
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
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 1500; ++i) {
        engine::SceneObject& prop = scene.CreateObject(fmt::format("Prop{}", i));
        prop.SetPosition({next() * 290 - 145, next() * 290 - 145});
        prop.SetRotation(next() * 90);
        if (i % 3 == 0)
            prop.AddComponent<engine::CircleCollider>().SetRadius(0.5f + next());
        else
            prop.AddComponent<engine::BoxCollider>().SetSize({1 + next() * 2, 1 + next() * 2});
    }
    auto& surface = scene.CreateObject("Ground").AddComponent<engine::NavSurface>();
    surface.SetSize({300, 300});
    const auto start = std::chrono::steady_clock::now();
    surface.Bake();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count();
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path contentDir = "content";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--content-dir") contentDir = argv[i + 1];
    fmt::print("frame_2000_objects_ms {:.3f} ms\n", FrameOf2000ObjectsMs());
    fmt::print("nav_bake_300_ms {:.1f} ms\n", NavBake300Ms());
    fmt::print("full_save_ms {:.2f} ms\n", bench::FullSaveMs(contentDir));
    if (const auto menu = bench::StartToMenuMs(GREYFEN_PILOT_EXECUTABLE, contentDir))
        fmt::print("start_to_menu_ms {:.1f} ms\n", *menu);
    else
        fmt::print(stderr, "start_to_menu_ms: the pilot did not reach the menu\n");
    // The camp's figures keep their names; another sector's carry its name.
    for (const std::string sector : {"Sector13", "Sector14"}) {
        const std::string suffix = sector == bench::kFirstSector ? "" : "_" + sector;
        if (const auto load = bench::SectorLoadMs(contentDir, sector))
            fmt::print("sector_load_ms{} {:.1f} ms\n", suffix, *load);
        else
            fmt::print(stderr, "sector_load_ms{}: the sector did not load\n", suffix);
        if (const auto resident = bench::SectorResidentMb(GREYFEN_PILOT_EXECUTABLE, contentDir, sector))
            fmt::print("sector_rss_mb{} {:.1f} MB\n", suffix, *resident);
        else
            fmt::print(stderr, "sector_rss_mb{}: the pilot did not reach the sector\n", suffix);
    }
    std::fflush(stdout);
    return bench::RoomServerFigures(GREYFEN_SERVER_EXECUTABLE) ? 0 : 1;
}
