// The engine's road through a yard that is not shipped: the real game, headless on a manual clock, driven by
// fingers on the screen and by nothing else.

#include "app/game.h"
#include "engine/animation/animator.h"
#include "engine/input/input_system.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_group.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_system.h"
#include "playthroughs/yard/item_icon.h"
#include "playthroughs/yard/item_slot.h"
#include "playthroughs/yard/trigger_counter.h"
#include "playthroughs/yard/walker.h"
#include "playthroughs/yard/yard_components.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr engine::FingerId kStickFinger = 1;
constexpr engine::FingerId kRunFinger = 2;
constexpr engine::FingerId kItemFinger = 3;

class EngineYard : public ::testing::Test {
protected:
    EngineYard() {
        dataDir_ = std::filesystem::temp_directory_path() / ("greyfen-yard-" + std::to_string(::getpid()));
        listener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::error) errors_.emplace_back(line);
        });
    }

    ~EngineYard() override {
        game_.reset();
        engine::Log::RemoveListener(listener_);
        for (const auto& error : errors_) ADD_FAILURE() << "error line: " << error;
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    void SetUp() override {
        yard::RegisterYardComponents();
        greyfen::GameOptions options;
        options.configuration.contentDir = GREYFEN_CONTENT_DIR;
        options.configuration.dataDir = dataDir_;
        options.headless = true;
        options.clock = &clock_;
        options.seed = 1207;
        options.firstScene = "Yard";
        options.extraContentDir = GREYFEN_TEST_CONTENT_DIR;
        options.openSoundDevice = false;
        game_ = std::make_unique<greyfen::Game>(std::move(options));
        game_->Start();
        for (int frame = 0; frame < 600 && !Loaded(); ++frame) Frame();
        ASSERT_TRUE(Loaded()) << "the yard did not load";
        Advance(0.25);  // starts, a first layout and a few physics steps
    }

    bool Loaded() const {
        const engine::Scene* scene = game_->GetEngine().Scenes().Find("Yard");
        return scene && scene->IsLive() && scene->Find("Doll");
    }

    engine::Scene& Yard() { return *game_->GetEngine().Scenes().Find("Yard"); }

    engine::SceneObject& Object(const std::string& path) {
        engine::SceneObject* object = Yard().Find(path);
        if (!object) throw std::runtime_error("no object " + path + " in the yard");
        return *object;
    }

    template <class T>
    T& Get(const std::string& path) {
        T* component = Object(path).GetComponent<T>();
        if (!component) throw std::runtime_error("no such component on " + path);
        return *component;
    }

    void Frame() {
        clock_.Advance(1.0 / 60.0);
        game_->GetEngine().Frame();
    }

    void Advance(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) Frame();
    }

    /// Frames until the condition holds, for at most the given game time; whether it came to hold.
    bool AdvanceUntil(const std::function<bool()>& done, double maxSeconds) {
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60); ++frame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    /// Where a finger finds a control on the screen.
    glm::vec2 On(const std::string& path) {
        const auto point = game_->Ui().WindowPointOf(Object(path));
        if (!point) throw std::runtime_error(path + " is not on the screen");
        return *point;
    }

    engine::InputSystem& Fingers() { return game_->Input(); }

    /// A finger on the stick, pushed beyond its rim in a direction (down first when it is not on it yet).
    void PushStick(glm::vec2 direction) {
        const glm::vec2 centre = On("Hud/Stick");
        if (!stickDown_) {
            Fingers().InjectFingerDown(kStickFinger, centre);
            Frame();
            stickDown_ = true;
        }
        const float rim = 140 * Get<engine::Canvas>("Hud").ScaleFactor();
        // Window pixels run down the screen.
        Fingers().InjectFingerMove(kStickFinger, centre + glm::vec2(direction.x, -direction.y) * rim);
        Frame();
    }

    void ReleaseStick() {
        Fingers().InjectFingerUp(kStickFinger);
        stickDown_ = false;
        Frame();
    }

    /// A finger that goes down at one point, moves to another in small steps and is lifted there.
    void Drag(engine::FingerId finger, glm::vec2 from, glm::vec2 to) {
        Fingers().InjectFingerDown(finger, from);
        Frame();
        constexpr int kSteps = 12;
        for (int step = 1; step <= kSteps; ++step) {
            Fingers().InjectFingerMove(finger, from + (to - from) * (static_cast<float>(step) / kSteps));
            Frame();
        }
        Fingers().InjectFingerUp(finger, to);
        Frame();
    }

    glm::vec2 Doll() { return Object("Doll").Position(); }
    int SortingOrder(const std::string& path) { return Get<engine::SortingGroup>(path).SortingOrder(); }

    /// The last frame as a PNG beside the test's working folder, to be looked at.
    void SaveShot(const std::string& name) {
        const engine::Image image = game_->Render().Capture();
        ASSERT_GT(image.width, 0);
        const auto png = engine::EncodePng(image);
        const auto file = std::filesystem::current_path() / "shots" / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        RecordProperty("shot", file.string());
    }

    engine::ManualClock clock_;
    std::unique_ptr<greyfen::Game> game_;

private:
    std::filesystem::path dataDir_;
    int listener_ = 0;
    std::vector<std::string> errors_;
    bool stickDown_ = false;
};

// The playthrough goes by the name of its road.
using engine_yard = EngineYard;

TEST_F(engine_yard, DollWalksByTheStickAndRunsWhileASecondFingerHoldsTheButton) {
    auto& animator = Get<engine::Animator>("Doll");
    auto& walker = Get<yard::YardWalker>("Doll");
    EXPECT_FALSE(animator.GetBool("isMove"));

    PushStick({1, 0});
    Advance(0.3);
    const glm::vec2 start = Doll();
    Advance(0.5);
    const float walked = Doll().x - start.x;
    EXPECT_NEAR(walked, 1.5f, 0.15f);
    EXPECT_NEAR(Doll().y, start.y, 0.01f);
    EXPECT_TRUE(animator.GetBool("isMove"));
    EXPECT_EQ(animator.CurrentState(), "Walk");
    EXPECT_FALSE(walker.FacingLeft());

    // The second finger holds the button while the first keeps the stick.
    Fingers().InjectFingerDown(kRunFinger, On("Hud/Run"));
    Advance(0.1);
    ASSERT_TRUE(Get<engine::Button>("Hud/Run").Pressed());
    EXPECT_TRUE(Get<engine::Joystick>("Hud/Stick").Held());
    SaveShot("engine_yard");
    const float before = Doll().x;
    Advance(0.5);
    const float ran = Doll().x - before;
    EXPECT_NEAR(ran, 3.0f, 0.2f);
    EXPECT_GT(ran, walked * 1.6f);

    // Turning round mirrors the rig; letting go stops the doll and its walk.
    PushStick({-1, 0});
    Advance(0.2);
    EXPECT_TRUE(walker.FacingLeft());
    EXPECT_LT(Object("Doll/Rig").LocalScale().x, 0);
    Fingers().InjectFingerUp(kRunFinger);
    ReleaseStick();
    Advance(0.3);
    const glm::vec2 resting = Doll();
    Advance(0.3);
    EXPECT_NEAR(Doll().x, resting.x, 1e-3f);
    EXPECT_FALSE(animator.GetBool("isMove"));
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(engine_yard, WallStopsTheDoll) {
    const glm::vec2 start = Doll();
    const float wallFoot = Object("Wall").Position().y;
    ASSERT_LT(start.y, wallFoot - 2);

    PushStick({0, 1});
    ASSERT_TRUE(AdvanceUntil([&] { return Doll().y > wallFoot - 1.2f; }, 3)) << "the doll never got to the wall";
    Advance(1.5);
    const glm::vec2 stopped = Doll();
    EXPECT_LT(stopped.y, wallFoot - 0.4f) << "the doll went into the wall";
    Advance(0.5);
    EXPECT_NEAR(Doll().y, stopped.y, 0.02f) << "the doll kept going while pushed against the wall";
    EXPECT_NEAR(Doll().x, start.x, 0.05f);
    EXPECT_TRUE(Get<engine::Animator>("Doll").GetBool("isMove"));  // it still tries
}

TEST_F(engine_yard, DollDrawsBehindTheTreeWhileItsFootIsHigherAndInFrontWhileLower) {
    const glm::vec2 tree = Object("Birch").Position();
    const int treeOrder = SortingOrder("Birch");
    ASSERT_GT(Doll().y, tree.y);
    ASSERT_LT(Doll().x, tree.x - 2);

    // Passing along above the tree's foot: behind it all the way.
    int behind = 0;
    PushStick({1, 0});
    ASSERT_TRUE(AdvanceUntil(
        [&] {
            if (std::abs(Doll().x - tree.x) < 1.5f) {
                EXPECT_LT(SortingOrder("Doll"), treeOrder) << "in front of the tree at x " << Doll().x;
                ++behind;
            }
            return Doll().x > tree.x + 2;
        },
        5));
    EXPECT_GT(behind, 10);

    // Down below its foot and back along: in front of it.
    PushStick({0, -1});
    ASSERT_TRUE(AdvanceUntil([&] { return Doll().y < tree.y - 1; }, 3));
    int inFront = 0;
    PushStick({-1, 0});
    ASSERT_TRUE(AdvanceUntil(
        [&] {
            if (std::abs(Doll().x - tree.x) < 1.5f) {
                EXPECT_GT(SortingOrder("Doll"), treeOrder) << "behind the tree at x " << Doll().x;
                ++inFront;
            }
            return Doll().x < tree.x - 2;
        },
        5));
    EXPECT_GT(inFront, 10);
}

TEST_F(engine_yard, TriggerZoneCountsTheDollOnceAndSeesItLeave) {
    auto& zone = Get<yard::YardTriggerCounter>("TriggerZone");
    const float zoneX = Object("TriggerZone").Position().x;
    EXPECT_EQ(zone.Entries(), 0);

    PushStick({-1, 0});
    ASSERT_TRUE(AdvanceUntil([&] { return zone.Entries() > 0; }, 4)) << "the doll never came into the zone";
    EXPECT_EQ(zone.Exits(), 0);
    EXPECT_TRUE(zone.Occupied());
    EXPECT_GT(Doll().x, zoneX);  // it came in from the right

    ASSERT_TRUE(AdvanceUntil([&] { return zone.Exits() > 0; }, 3)) << "the doll never left the zone";
    EXPECT_LT(Doll().x, zoneX);
    ReleaseStick();
    Advance(0.5);
    EXPECT_EQ(zone.Entries(), 1);
    EXPECT_EQ(zone.Exits(), 1);
    EXPECT_FALSE(zone.Occupied());
}

TEST_F(engine_yard, AgentFindsItsWayRoundTheWallToItsGoal) {
    auto& agent = Get<engine::NavAgent>("Agent");
    const glm::vec2 goal = Object("AgentGoal").Position();
    const glm::vec2 wall = Object("Wall").Position();
    glm::vec2 last = Object("Agent").Position();
    const float straight = glm::distance(last, goal);
    ASSERT_GT(last.y, wall.y);  // the wall lies between them
    ASSERT_LT(goal.y, wall.y);

    float walked = 0;
    bool wentRound = false;
    ASSERT_TRUE(AdvanceUntil(
        [&] {
            const glm::vec2 now = Object("Agent").Position();
            walked += glm::distance(now, last);
            last = now;
            // Where it crosses the wall's line it is beyond one of the wall's ends.
            if (std::abs(now.y - wall.y) < 0.3f) wentRound = wentRound || std::abs(now.x - wall.x) > 2.2f;
            return agent.Arrived();
        },
        10))
        << "the agent is at " << last.x << ", " << last.y;
    EXPECT_TRUE(wentRound);
    EXPECT_GT(walked, straight * 1.05f);
    EXPECT_LT(glm::distance(Object("Agent").Position(), goal), 0.5f);
    EXPECT_TRUE(agent.PathComplete());
    Advance(0.3);
    EXPECT_FALSE(Get<engine::Animator>("Agent").GetBool("isMove"));
}

TEST_F(engine_yard, FingerDragsTheIconFromOneSlotToTheOther) {
    auto& slotA = Get<yard::YardSlot>("Hud/SlotA");
    auto& slotB = Get<yard::YardSlot>("Hud/SlotB");
    yard::YardIcon* tin = slotA.Item();
    ASSERT_NE(tin, nullptr);
    EXPECT_EQ(slotB.Item(), nullptr);

    Drag(kItemFinger, On("Hud/SlotA/Tin"), On("Hud/SlotB"));
    EXPECT_EQ(slotB.Item(), tin);
    EXPECT_EQ(slotA.Item(), nullptr);
    EXPECT_FALSE(tin->Dragged());
    Advance(0.1);
    EXPECT_EQ(On("Hud/SlotB/Tin"), On("Hud/SlotB")) << "the icon does not sit in its new slot";

    // Let go where no slot is: it goes back to where it came from, and a finger finds it there again.
    Drag(kItemFinger, On("Hud/SlotB/Tin"), On("Hud/SlotB") + glm::vec2(0, -300));
    EXPECT_EQ(slotB.Item(), tin);
    Advance(0.1);
    EXPECT_EQ(game_->Ui().Raycast(On("Hud/SlotB")), &tin->Owner());
}

}  // namespace
