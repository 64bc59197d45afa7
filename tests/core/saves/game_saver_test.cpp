/*
 * Tests how the game saver finds the components to save and how a coroutine waits for a save to
 * finish. The list of savers is filled once, about four seconds after the start, so the test moves
 * the clock to either side of that moment before it asks for a save.
 */
#include "core/saves/game_saver.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

using testing_support::EngineTest;

class Stash final : public engine::Component, public ISaveData {
public:
    void SaveData() override { ++saves; }
    int saves = 0;
};

TEST_F(EngineTest, GameSaverCollectsTheSaversFourSecondsAfterItStarts) {
    auto& saver = scene_->CreateObject("Saver").AddComponent<GameSaver>();
    auto& second = scene_->CreateObject("Second").AddComponent<GameSaver>();
    EXPECT_TRUE(second.Destroying());  // one saver at a time
    auto& stash = scene_->CreateObject("Stash").AddComponent<Stash>();
    auto& hidden = scene_->CreateObject("Hidden").AddComponent<Stash>();
    // Made inactive before the collection, so it must not be listed or saved.
    hidden.Owner().SetActive(false);
    Frame();
    EXPECT_EQ(GameSaver::Instance.Get(), &saver);
    Advance(3.9);
    EXPECT_TRUE(saver.Interfaces().empty());
    Advance(0.2);
    ASSERT_EQ(saver.Interfaces().size(), 1u);
    EXPECT_EQ(saver.Interfaces()[0].Get(), &stash);

    bool done = false;
    struct Awaiter final : engine::Component {
        engine::RoutineHandle Run(GameSaver& target, bool& flag) {
            // The lambda captures nothing: its closure is gone before the coroutine ends, whereas
            // parameters live in the coroutine's own frame.
            return StartTask([](GameSaver& saver, bool& finished) -> engine::Task<> {
                co_await saver.SaveAllData();
                finished = true;
            }(target, flag));
        }
    };
    scene_->CreateObject("Awaiter").AddComponent<Awaiter>().Run(saver, done);
    // No time has passed since the call, so the savers run before the save first suspends; only
    // its completion comes later.
    EXPECT_EQ(stash.saves, 1);
    EXPECT_EQ(hidden.saves, 0);
    EXPECT_FALSE(done);
    Advance(0.2);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace greyfen
