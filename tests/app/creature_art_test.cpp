// The creatures' animations as the content ships them: the parameters that the NPC code drives, the corpse's pose
// and the hook that removes a dead human body.
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/state_behaviour.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/engine_types.h"
#include "player/combat/combat_components.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

using engine::ParameterKind;

struct Parameter {
    std::string name;
    ParameterKind kind;
};

const std::vector<Parameter> kBeastParameters = {
    {"isMove", ParameterKind::boolValue}, {"moveSpeed", ParameterKind::floatValue},
    {"IsDead", ParameterKind::boolValue}, {"Attack", ParameterKind::trigger},
    {"GetStun", ParameterKind::trigger},  {"OutStun", ParameterKind::trigger}};

// What bots, the drowned, the storm boss and the other human NPCs set on the body's animator, which the hands'
// animator follows.
const std::vector<Parameter> kHumanParameters = {{"isMove", ParameterKind::boolValue},
                                                 {"moveSpeed", ParameterKind::floatValue},
                                                 {"IsDead", ParameterKind::boolValue},
                                                 {"IsAiming", ParameterKind::boolValue},
                                                 {"IsRunning", ParameterKind::boolValue},
                                                 {"IsShooting", ParameterKind::boolValue},
                                                 {"IsLimp", ParameterKind::boolValue},
                                                 {"IsZombie", ParameterKind::boolValue},
                                                 {"HasWeapon", ParameterKind::boolValue},
                                                 {"detectorHands", ParameterKind::boolValue},
                                                 {"Attack", ParameterKind::trigger},
                                                 {"GetStun", ParameterKind::trigger},
                                                 {"OutStun", ParameterKind::trigger},
                                                 {"ElementalAttack", ParameterKind::trigger},
                                                 {"handsCountOnWeapon", ParameterKind::intValue},
                                                 {"IdleIndex", ParameterKind::intValue},
                                                 {"RandomIndex", ParameterKind::intValue},
                                                 {"FireRate", ParameterKind::floatValue}};

const std::vector<std::string> kBeasts = {"sump_crawler", "marsh_leech", "bilge_rat", "hound", "boar"};

class CreatureArtTest : public ::testing::Test {
protected:
    CreatureArtTest() : assets_(GREYFEN_CONTENT_DIR) {
        RegisterCombatStateBehaviours(engine::StateBehaviourRegistry::Shared());  // the hands' state hooks
        engine::RegisterEngineAssets(assets_);
    }

    std::shared_ptr<const engine::AnimatorController> Controller(const std::string& path) {
        return assets_.Get<engine::AnimatorController>(path);
    }
    std::shared_ptr<const engine::AnimationClip> Clip(const std::string& path) {
        return assets_.Get<engine::AnimationClip>(path);
    }

    engine::AssetStore assets_;
};

void ExpectParameters(const engine::AnimatorController& controller, const std::vector<Parameter>& wanted) {
    for (const Parameter& parameter : wanted) {
        const auto* declared = controller.FindParameter(parameter.name);
        ASSERT_NE(declared, nullptr) << controller.path << " lacks " << parameter.name;
        EXPECT_EQ(declared->kind, parameter.kind) << controller.path << ": " << parameter.name;
    }
}

TEST_F(CreatureArtTest, EveryCreatureControllerDeclaresWhatTheNpcCodeSetsWithItsKind) {
    for (const auto& beast : kBeasts) {
        SCOPED_TRACE(beast);
        ExpectParameters(*Controller("animations/creatures/" + beast + "/" + beast), kBeastParameters);
    }
    ExpectParameters(*Controller("animations/creatures/sump_crawler/sump_crawler"),
                     {{"PreparingForJump", ParameterKind::boolValue}});
    ExpectParameters(*Controller("animations/creatures/human/npc"), kHumanParameters);
    ExpectParameters(*Controller("animations/creatures/human/npc_hands"), kHumanParameters);
}

// A beast's death hands over to the lying clip: the corpse must not jump between the two.
TEST_F(CreatureArtTest, EveryBeastLiesStillInThePoseItsDeathEndsIn) {
    for (const auto& beast : kBeasts) {
        SCOPED_TRACE(beast);
        const auto death = Clip("animations/creatures/" + beast + "/death");
        const auto dead = Clip("animations/creatures/" + beast + "/dead");
        ASSERT_FALSE(death->loop);
        for (const auto& lying : dead->tracks) {
            const engine::BoneTrack* falling = nullptr;
            for (const auto& track : death->tracks)
                if (track.bone == lying.bone) falling = &track;
            ASSERT_NE(falling, nullptr) << lying.bone;
            EXPECT_NEAR(engine::Sample(lying.rotation, 0), engine::Sample(falling->rotation, death->length), 0.01f)
                << lying.bone;
            EXPECT_NEAR(engine::Sample(lying.rotation, 0), engine::Sample(lying.rotation, dead->length), 0.01f)
                << lying.bone;
            if (!lying.position.empty()) {
                const auto end = engine::Sample(falling->position, death->length);
                const auto rest = engine::Sample(lying.position, 0);
                EXPECT_NEAR(rest.x, end.x, 0.01f) << lying.bone;
                EXPECT_NEAR(rest.y, end.y, 0.01f) << lying.bone;
            }
        }
    }
}

TEST_F(CreatureArtTest, AHumanNpcsDeathCallsDieAsItEnds) {
    const auto controller = Controller("animations/creatures/human/npc");
    const int death = controller->FindState("Death");
    ASSERT_GE(death, 0);
    const auto& clip = *controller->states[death].clip;
    ASSERT_EQ(clip.events.size(), 1u);
    EXPECT_EQ(clip.events[0].action, "Die");
    EXPECT_FLOAT_EQ(clip.events[0].time, clip.length);
}

}  // namespace
}  // namespace greyfen
