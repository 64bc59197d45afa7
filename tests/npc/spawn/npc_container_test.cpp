/*
 * Checks which NPCs the registry switches on or off for a fixed camera, and how its list treats
 * repeated, removed and destroyed entries. The registry judges the view in passes two seconds
 * apart, so the tests set a known state first and then move time past a pass.
 */
#include "engine/animation/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/camera.h"
#include "npc/npc_visibility.h"
#include "npc/spawn/spawn_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class NPCContainerTest : public testing_support::SpawnFixture<> {
protected:
    NPCContainerTest() {
        engine::SceneObject& eye = scene_->CreateObject("Camera");
        camera = &eye.AddComponent<engine::Camera>();
        // The size is half the height, so the view is 20 units tall, and the aspect of 1600 / 1000
        // = 1.6 makes it 32 wide.
        camera->SetOrthographicSize(10);
        camera->SetScreenSize({1600, 1000});  // 32 x 20 units around the origin
    }
    /// An NPC of the creature template at a point, not listed.
    NPC& Creature(glm::vec2 at) {
        NPC& npc = *engine::Instantiate("templates/test/creature.json", *game, at).GetComponent<NPC>();
        // The template has neither an animator nor an agent, and On follows both pointers.
        npc.animator = &npc.Owner().AddComponent<engine::Animator>();
        npc.agent = &npc.Owner().AddComponent<engine::NavAgent>();
        return npc;
    }
    static bool On(const NPC& npc) {
        return npc.Enabled() && npc.IsEnabled && npc.animator->Enabled() && npc.agent->Enabled();
    }

    engine::Camera* camera = nullptr;
};

TEST_F(NPCContainerTest, EveryTwoSecondsNpcsInTheWidenedViewAreOnAndTheOthersOff) {
    // The view spans x from -16 to 16: the border of 0.2 reaches 6.4 units beyond each side.
    NPC& edge = Creature({16 + 6.4f, 0});
    // 6.72 / 32 = 0.21 of the width, just past the border of 0.2.
    NPC& beyond = Creature({16 + 6.72f, 0});
    // The border below is 0.2 * 20 = 4 units, so this one lies 0.1 too low.
    NPC& below = Creature({0, -10 - 4.1f});
    NPC& middle = Creature({0, 0});
    for (NPC* npc : {&edge, &beyond, &below, &middle}) {
        // They start switched off, so one that is on afterwards was switched on by the pass.
        SwitchNpcParts(*npc, false, true);
        registry_->AddNPC(npc);
    }
    EXPECT_TRUE(registry_->InView({1.2f, 0.5f}));
    EXPECT_FALSE(registry_->InView({1.21f, 0.5f}));
    Frame();  // the registry starts its pass
    EXPECT_TRUE(On(edge));
    EXPECT_FALSE(On(beyond));
    EXPECT_FALSE(On(below));
    EXPECT_TRUE(On(middle));
    EXPECT_FALSE(beyond.IsEnabled);

    middle.Owner().SetPosition({100, 0});
    Advance(1.9);
    EXPECT_TRUE(On(middle)) << "between passes nothing changes";
    Advance(0.2);
    EXPECT_FALSE(On(middle));
    EXPECT_FALSE(middle.animator->Enabled()) << "offline its animator and agent rest too";

    // One that never switches off.
    middle.DoNotDisable = true;
    // It still stands at x = 100, out of view, so without the flag the next pass would switch it
    // off again.
    middle.EnableNPC();
    Advance(2.1);
    EXPECT_TRUE(On(middle));
}

TEST_F(NPCContainerTest, AddingTwiceListsTwiceAndOneRemovalLeavesOne) {
    NPC& npc = Creature({0, 0});
    registry_->AddNPC(&npc);
    registry_->AddNPC(&npc);
    EXPECT_EQ(Listed().size(), 2u);
    registry_->RemoveNPC(&npc);
    EXPECT_EQ(Listed(), std::vector<NPC*>{&npc});
    registry_->RemoveNPC(&npc);
    // One removal too many: taking out an NPC that is no longer listed changes nothing.
    registry_->RemoveNPC(&npc);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(NPCContainerTest, ADestroyedNpcIsPassedOver) {
    NPC& gone = Creature({0, 0});
    NPC& kept = Creature({1, 0});
    registry_->AddNPC(&gone);
    registry_->AddNPC(&kept);
    // It is destroyed while still listed, ahead of the other, so the pass has to get beyond the
    // dead entry to switch the second one on.
    gone.Owner().Destroy();
    SwitchNpcParts(kept, false, true);
    Advance(2.1);
    EXPECT_TRUE(On(kept));
}

TEST_F(NPCContainerTest, ASecondRegistryOfTheSameSceneRemovesItself) {
    engine::Instantiate("templates/test/enemies.json", *scene_);
    Frame();
    EXPECT_EQ(NPCContainer::Instance(), registry_);
    EXPECT_EQ(scene_->FindComponents<NPCContainer>(true).size(), 1u);
}

}  // namespace
}  // namespace greyfen
