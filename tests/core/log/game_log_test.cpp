/*
 * Posts lines to the on-screen log through its static entry point and follows them from fade-in
 * back to the idle pool. The fixture builds a scene with a local character, its inventory
 * controller and a log made from the shipped template. Tests move time on with Advance, then read
 * the log's child objects and its counters of built lines, idle lines and queued posts.
 */
#include "core/log/game_log.h"

#include "core/popups/popup_fixture.h"
#include "engine/animation/tween_system.h"
#include "inventory/inventory_system_controller.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using greyfen::GameLog;

class GameLogTest : public testing_support::ShippedContentTest {
protected:
    // The character gets its controller before it becomes the local one, and the log is made last,
    // so both are in place when it starts.
    GameLogTest() {
        engine_.AddSystem<engine::TweenSystem>(engine_);
        engine::SceneObject& player = scene_->CreateObject("Player");
        character_ = &player.AddComponent<greyfen::Character>();
        controller_ = &player.AddComponent<greyfen::InventorySystemController>();
        character_->InventorySystemController = controller_;
        greyfen::PlayerFactory::SetLocalCharacter(character_);
        log_ = engine::Instantiate("screens/hud/game_log.json", *scene_).GetComponent<GameLog>();
    }
    // The local character and the log instance are held statically and would outlast the scene, so
    // both are cleared before the base class takes it down.
    ~GameLogTest() override {
        greyfen::PlayerFactory::SetLocalCharacter(nullptr);
        GameLog::SetInstance(nullptr);
    }

    /// The texts of the shown lines, in layout order.
    std::vector<std::string> ShownLines() const {
        // Idle lines remain children of the log but are inactive, so activity tells the shown ones
        // apart.
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < log_->Owner().ChildCount(); ++i) {
            const engine::SceneObject& line = log_->Owner().Child(i);
            if (line.ActiveInHierarchy()) shown.push_back(line.GetComponent<engine::UiText>()->Text());
        }
        return shown;
    }
    // Counts active children alone, so index 0 is the first shown line; -1, which is no real
    // opacity, means that fewer lines are shown.
    float Opacity(std::size_t shownIndex) const {
        std::size_t seen = 0;
        for (std::size_t i = 0; i < log_->Owner().ChildCount(); ++i) {
            const engine::SceneObject& line = log_->Owner().Child(i);
            if (!line.ActiveInHierarchy()) continue;
            if (seen++ == shownIndex) return line.GetComponent<engine::UiText>()->GetColor().a;
        }
        return -1;
    }

    greyfen::Character* character_ = nullptr;
    greyfen::InventorySystemController* controller_ = nullptr;
    GameLog* log_ = nullptr;
};

TEST_F(GameLogTest, ALineFadesInStaysAndFadesOutIntoThePool) {
    ASSERT_NE(log_, nullptr);
    EXPECT_EQ(GameLog::Instance(), log_);
    EXPECT_EQ(log_->LineCount(), 10);
    EXPECT_EQ(log_->IdleCount(), 10);
    GameLog::RegNewLog("<color=red> No free space in the bag");
    EXPECT_EQ(ShownLines(), std::vector<std::string>{"<color=red> No free space in the bag"});
    // A line lives 4 s: 1 s in, 2 s held, 1 s out. The checks fall at 0.5 s (half in), 2 s (full),
    // 3.5 s (half out) and 4.1 s (gone).
    Advance(0.5);
    EXPECT_NEAR(Opacity(0), 0.5f, 0.05f);
    Advance(1.5);
    EXPECT_FLOAT_EQ(Opacity(0), 1);  // fully in after 1 s, and held
    Advance(1.5);
    EXPECT_NEAR(Opacity(0), 0.5f, 0.05f);
    Advance(0.6);
    EXPECT_TRUE(ShownLines().empty());
    EXPECT_EQ(log_->IdleCount(), 10);
}

TEST_F(GameLogTest, PostsWithinASecondShowAtOnceAndThePoolGrowsOnlyWhenAllLinesAreBusy) {
    for (int i = 0; i < 5; ++i) {
        GameLog::RegNewLog("line " + std::to_string(i));
        Advance(0.2);
    }
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"line 0", "line 1", "line 2", "line 3", "line 4"}));
    EXPECT_EQ(log_->LineCount(), 10);
    // Six more posts make eleven busy lines for the ten built ones, so one is added; it stays in
    // the pool, which later counts 11 idle.
    for (int i = 5; i < 11; ++i) GameLog::RegNewLog("line " + std::to_string(i));
    EXPECT_EQ(ShownLines().size(), 11u);
    EXPECT_EQ(log_->LineCount(), 11);
    Advance(4.5);
    EXPECT_TRUE(ShownLines().empty());
    EXPECT_EQ(log_->IdleCount(), 11);
    EXPECT_EQ(log_->QueuedCount(), 0u);
}

TEST_F(GameLogTest, APostIsDroppedWhileTheInventoryLoadsOrWithoutACharacter) {
    controller_->IsLoading = true;
    GameLog::RegNewLog("lost while loading");
    controller_->IsLoading = false;
    greyfen::PlayerFactory::SetLocalCharacter(nullptr);
    GameLog::RegNewLog("lost without a character");
    greyfen::PlayerFactory::SetLocalCharacter(character_);
    // The conditions for showing are met again by now, so a post that had merely been held back
    // would appear within this second.
    Advance(1);
    EXPECT_TRUE(ShownLines().empty());
    EXPECT_EQ(log_->QueuedCount(), 0u);
    GameLog::RegNewLog("shown");
    EXPECT_EQ(ShownLines(), std::vector<std::string>{"shown"});

    log_->Owner().Destroy();
    Frame();
    GameLog::RegNewLog("no log: dropped");  // and no fault
}

TEST_F(GameLogTest, ALogWithoutAUsableLineTemplateSaysSoOnceAndDropsEveryPost) {
    for (const char* broken : {"templates/hud/no_such_line.json", "templates/popups/info.json"}) {
        auto& object = scene_->CreateObject("BrokenLog");
        // Switched off while the path is set, so the log first starts with the broken template
        // when the object is activated.
        object.SetActive(false);
        auto& log = object.AddComponent<GameLog>();
        log.textPrefab = broken;  // missing, and a template whose root holds no text
        object.SetActive(true);
        EXPECT_EQ(GameLog::Instance(), &log);
        // Taking the errors also empties the list, so the later check sees just what the two posts
        // and four seconds added.
        EXPECT_EQ(TakeErrors().size(), 1u) << broken;
        GameLog::RegNewLog("dropped");
        GameLog::RegNewLog("dropped too");
        Advance(4);
        EXPECT_EQ(log.LineCount(), 0) << broken;
        EXPECT_EQ(log.QueuedCount(), 0u);
        EXPECT_EQ(object.ChildCount(), 0u);
        EXPECT_TRUE(TakeErrors().empty()) << broken;
        object.Destroy();
        Frame();
    }
}

}  // namespace
