/*
 * Checks which source random numbers come from, inside and outside a scope. A component logs what
 * it draws through the shared accessor, and the log is compared with a fresh source of the same
 * seed, so a number from elsewhere or out of order breaks the match. The shared source is reached
 * statically, so each test seeds it before relying on its numbers.
 */
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/services/random.h"
#include "support/engine_fixture.h"

#include <cstdint>
#include <vector>

namespace {

using testing_support::EngineTest;

/// Draws once in each callback and once a second in a routine, noting what it drew.
class Drawer : public engine::Component {
public:
    std::vector<std::uint64_t> drawn;

    // Waits before it draws, so the first number comes a second after the start; the loop has no
    // end of its own.
    engine::Routine EverySecond() {
        for (;;) {
            co_await engine::Seconds(1);
            drawn.push_back(engine::Random::Shared().Next());
        }
    }
    using Component::StartRoutine;

protected:
    void Start() override { drawn.push_back(engine::Random::Shared().Next()); }
    void Update() override { drawn.push_back(engine::Random::Shared().Next()); }
};

std::vector<std::uint64_t> Draws(std::uint64_t seed, int count) {
    engine::Random source(seed);
    std::vector<std::uint64_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(source.Next());
    return draws;
}

TEST_F(EngineTest, WhatIsMadeUnderAScopeDrawsFromItsSourceForItsLifeAndLeavesTheSharedOneAlone) {
    engine::Random::Shared().Seed(5);
    // Declared outside the block because the object keeps pointing to it and draws from it after
    // the scope has closed.
    engine::Random dressing(9);
    Drawer* dressed = nullptr;
    {
        engine::Random::Scope scope(dressing);
        auto& object = scene_->CreateObject("Dressed");
        dressed = &object.AddComponent<Drawer>();
        dressed->StartRoutine(dressed->EverySecond());
        EXPECT_EQ(object.CreateChild("Part").ChanceSource(), &dressing);
    }
    EXPECT_EQ(engine::Random::Scoped(), nullptr);
    Advance(1.05);  // Start, updates and one routine step, all after the scope has closed

    // Three is the least that covers Start, one Update and one routine step.
    ASSERT_GE(dressed->drawn.size(), 3u);
    // The length follows the log, so the test does not depend on how many frames the advance
    // takes.
    const auto expected = Draws(9, static_cast<int>(dressed->drawn.size()));
    EXPECT_EQ(dressed->drawn, expected);
    // Seeded with 5 and untouched since, the shared source must still give the first number of
    // that seed.
    EXPECT_EQ(engine::Random::Shared().Next(), Draws(5, 1).front()) << "the shared source has not moved";
}

TEST_F(EngineTest, WhatIsMadeOutsideAScopeDrawsFromTheSharedSource) {
    engine::Random::Shared().Seed(5);
    auto& plain = scene_->CreateObject("Plain").AddComponent<Drawer>();
    EXPECT_EQ(plain.Owner().ChanceSource(), nullptr);
    Frame();
    Frame();
    EXPECT_EQ(plain.drawn, Draws(5, static_cast<int>(plain.drawn.size())));
}

TEST(RandomTest, ScopesNestAndTheRunsSeedGivesTheDressingItsOwnSequence) {
    engine::Random outer(1), inner(2);
    {
        engine::Random::Scope first(outer);
        {
            engine::Random::Scope second(inner);
            EXPECT_EQ(&engine::Random::Shared(), &inner);
        }
        EXPECT_EQ(&engine::Random::Shared(), &outer);
    }
    EXPECT_EQ(engine::Random::Scoped(), nullptr);

    engine::Random::SeedRun(3);
    const std::uint64_t shared = engine::Random::Shared().Next();
    const std::uint64_t dressing = engine::Random::Dressing().Next();
    EXPECT_NE(shared, dressing);
    engine::Random::SeedRun(3);
    // Asked in the opposite order from the first run: equal numbers show that neither source's
    // sequence depends on draws from the other.
    EXPECT_EQ(engine::Random::Dressing().Next(), dressing);
    EXPECT_EQ(engine::Random::Shared().Next(), shared);
}

}  // namespace
