#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

#include <fmt/format.h>

#include <chrono>
#include <glm/vec2.hpp>

namespace {

/// Moves its object a little every frame: the update cost of a plain game object.
class Drifter : public engine::Component {
protected:
    void Update() override { Owner().SetLocalPosition(Owner().LocalPosition() + glm::vec2(0.001f, 0)); }
};

double FrameOf2000ObjectsMs() {
    engine::ManualClock clock;
    engine::Engine engine({.clock = &clock, .capFrameRate = false});
    engine::Scene& scene = engine.Scenes().CreateScene("Bench");
    for (int i = 0; i < 2000; ++i) scene.CreateObject(fmt::format("Object{}", i)).AddComponent<Drifter>();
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

}  // namespace

int main(int, char**) {
    fmt::print("frame_2000_objects_ms {:.3f} ms\n", FrameOf2000ObjectsMs());
    return 0;
}
