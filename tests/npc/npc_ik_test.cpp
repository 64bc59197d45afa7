// The shipped NPC doll bends its arms with two-bone solvers; an NPC that faces either way keeps its elbows as
// the mirror image of the other facing, and a guest takes the solvers' flip from the NPC's driver.
#include "engine/animation/two_bone_ik.h"
#include "engine/assets/template_builder.h"
#include "engine/net/network_view.h"
#include "engine/scene/scene_object.h"
#include "npc/bodies/gizmo_sphere.h"
#include "npc/bodies/humanoid.h"
#include "support/shipped_content.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <string>

namespace greyfen {
namespace {

constexpr const char* kArms[] = {"Pelvis/Torso/ArmFront", "Pelvis/Torso/ArmBack"};

class NpcIkTest : public testing_support::ShippedItemsTest {
protected:
    /// The shipped NPC doll at the place as a humanoid NPC whose doll is its own object, its arm solvers
    /// named as the NPC templates name them.
    Humanoid& Npc(glm::vec2 at) {
        engine::TemplateBuilder templates(assets_);
        engine::SceneObject& object = templates.Instantiate("templates/characters/npcs/npc_doll.json", *scene_, at);
        object.SetActive(false);
        auto& npc = object.AddComponent<Humanoid>();
        npc.DoNotDisable = true;
        npc.doll = &object;
        for (const char* arm : kArms) npc.ikHandlesReversed.emplace_back(Solver(object, arm));
        object.SetActive(true);
        return npc;
    }
    static engine::TwoBoneIk* Solver(const engine::SceneObject& npc, const char* arm) {
        return npc.Find(arm)->GetComponent<engine::TwoBoneIk>();
    }
    /// Where the elbow and the hand of an arm are, from the NPC's own place.
    static glm::vec2 Elbow(const engine::SceneObject& npc, const char* arm) {
        return npc.Find(std::string(arm) + "/Forearm")->Position() - npc.Position();
    }
    static glm::vec2 Hand(const engine::SceneObject& npc, const char* arm) {
        return npc.Find(std::string(arm) + "/Forearm/Hand")->Position() - npc.Position();
    }
};

TEST_F(NpcIkTest, AnNPCFacingLeftBendsItsArmsAsTheMirrorImageOfOneFacingRight) {
    Humanoid& first = Npc({0, 0});
    Humanoid& second = Npc({10, 0});
    // Each turns one way and then back the other.
    for (bool firstRight : {true, false}) {
        SCOPED_TRACE(firstRight ? "the first faces right" : "the first faces left");
        first.FlipDollInRightSide(firstRight);
        second.FlipDollInRightSide(!firstRight);
        Frame();
        const engine::SceneObject& right = (firstRight ? first : second).Owner();
        const engine::SceneObject& left = (firstRight ? second : first).Owner();
        const auto mirrored = [](glm::vec2 p) { return glm::vec2(-p.x, p.y); };
        for (const char* arm : kArms) {
            SCOPED_TRACE(arm);
            EXPECT_LT(glm::distance(Elbow(left, arm), mirrored(Elbow(right, arm))), 0.02f)
                << "the elbow bends the other way round";
            EXPECT_LT(glm::distance(Hand(left, arm), mirrored(Hand(right, arm))), 0.02f);
            EXPECT_TRUE(Solver(right, arm)->Flipped());
            EXPECT_FALSE(Solver(left, arm)->Flipped());
        }
    }
}

TEST_F(NpcIkTest, TheSolversFlipsTravelWithTheStreamAndTheSolversOwnObjectIsTheDefault) {
    Humanoid& npc = Npc({0, 0});
    engine::SceneObject& object = npc.Owner();
    auto& front = object.AddComponent<GizmoSphere>();
    front.IkHandle = Solver(object, kArms[0]);
    auto& own = object.Find(kArms[1])->AddComponent<GizmoSphere>();
    EXPECT_EQ(own.IkHandle.Get(), Solver(object, kArms[1])) << "found on its own object";
    EXPECT_FLOAT_EQ(front.radius, 0.2f);

    npc.FlipDollInRightSide(false);
    engine::NetArray state;
    engine::NetStream writing(state);
    front.OnStream(writing);
    ASSERT_EQ(state.size(), 1u);
    npc.FlipDollInRightSide(true);
    engine::NetStream reading(state, 2, 0);
    front.OnStream(reading);
    EXPECT_FALSE(Solver(object, kArms[0])->Flipped()) << "a guest takes the driver's flip";
    EXPECT_TRUE(Solver(object, kArms[1])->Flipped());
}

}  // namespace
}  // namespace greyfen
