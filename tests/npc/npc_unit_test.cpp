/*
 * Tests an NPC by calling its methods directly: creation, hits, stuns, regeneration, labels,
 * facing and pushes. Make assembles an inactive object, activates it so that the creation hook
 * sees the finished fields, and then builds the stat block. Hits depend on random draws, so a test
 * that needs a certain outcome calls SeedDraws immediately before the hit, with its conditions in
 * the order in which the hit draws. Time passes only through Frame and Advance, which run starts,
 * stuns and pushes.
 */
#include "core/state_machine/state_machine.h"
#include "core/tick/tick_controller.h"
#include "engine/animation/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/net/remote_call.h"
#include "engine/render/particle_emitter.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "engine/ui/ui_text.h"
#include "model/items/wearable_item.h"
#include "model/stats/requirement.h"
#include "npc/bodies/beast.h"
#include "npc/bodies/entity_enemy_observe.h"
#include "npc/bodies/humanoid.h"
#include "npc/bodies/zombie_npc.h"
#include "npc/bots/npc_bot.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc_stats.h"
#include "npc/states/patrol_npc_state.h"
#include "quests/fractions/fraction.h"
#include "support/engine_fixture.h"
#include "world/units/scene_units.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace greyfen {
namespace {

/// A patrol that only keeps its point.
class StandingPatrol final : public PatrolNpcState {
public:
    // The overrides are empty, so nothing in this state moves the point and a change of
    // currentPoint has to come from the hit under test.
    void Init(const std::vector<glm::vec2>&) override {}
    void Init() override {}
    bool IsCorrectState() override { return true; }
    void UpdateTick() override {}
    void OnFinished() override {}
};

class NPCUnitTest : public testing_support::EngineTest {
protected:
    enum class Body { plain, bot, zombie, beast };

    /// An NPC of that body with its stat block built, its agent, animator and blood, not yet framed.
    NPC& Make(Body body = Body::plain, bool stalker = false) {
        // Hidden while it is put together, so that the authored fields come before the creation hook.
        auto& object = scene_->CreateObject("Unit");
        object.SetActive(false);
        object.AddComponent<engine::NavAgent>();
        auto& animator = object.AddComponent<engine::Animator>();
        auto& block = object.AddComponent<NPCStats>();
        if (body == Body::bot) object.AddComponent<NPCBot>();
        if (body == Body::zombie) object.AddComponent<ZombieNPC>();
        if (body == Body::bot) object.AddComponent<NPCEquipment>();
        // A beast is an NPC itself. The bot and zombie components only mark the body, so they
        // stand beside a Humanoid that plays the NPC.
        NPC& npc = body == Body::beast ? static_cast<NPC&>(object.AddComponent<Beast>())
                                       : static_cast<NPC&>(object.AddComponent<Humanoid>());
        npc.IsStalker = stalker;
        npc.animator = animator;
        npc.bloodSpillEffect = object.CreateChild("Blood").AddComponent<engine::ParticleEmitter>();
        object.SetActive(true);
        // Builds the stats at once, so a test can read health and level without running a frame
        // first.
        block.Init("Enemy");
        return npc;
    }
    static NPCStats& Stats(NPC& npc) { return *npc.npcStats; }
    static float Health(NPC& npc) { return npc.stats->Health()->CurrentValue(); }

    /// Seeds the shared random numbers so that the next draws from 0 to 99 pass each test in turn.
    static void SeedDraws(const std::vector<std::function<bool(int)>>& wanted) {
        // Tries seeds from 1 upwards on a private generator until one passes all the conditions.
        // There is no upper limit: a condition that no draw can meet, such as Below(0), would loop
        // forever.
        for (std::uint64_t seed = 1;; ++seed) {
            engine::Random predicted(seed);
            bool all = true;
            for (const auto& test : wanted) all = all && test(predicted.Range(0, 100));
            if (all) {
                // The shared generator now repeats the predicted draws. This holds only while the
                // tested code asks for the same range and nothing else draws in between.
                engine::Random::Shared().Seed(seed);
                return;
            }
        }
    }
    static std::function<bool(int)> Below(int chance) {
        return [chance](int draw) { return draw < chance; };
    }
    static std::function<bool(int)> NotBelow(int chance) {
        return [chance](int draw) { return draw >= chance; };
    }
    static std::shared_ptr<WearableItem> Piece(ItemType type) {
        auto piece = std::make_shared<WearableItem>();
        piece->Type = type;
        return piece;
    }
};

TEST_F(NPCUnitTest, AtCreationOnlyStalkersAndNPCsNeverDisabledStayOnAndAnAuthoredCorpseLiesDead) {
    NPC& plain = Make();
    EXPECT_FALSE(plain.Enabled());
    EXPECT_FALSE(plain.IsEnabled);
    EXPECT_FALSE(plain.animator->Enabled());
    EXPECT_FALSE(plain.agent->Enabled());
    NPC& stalker = Make(Body::plain, true);
    EXPECT_TRUE(stalker.Enabled());
    EXPECT_TRUE(stalker.agent->Enabled());
    auto& object = scene_->CreateObject("Corpse");
    object.SetActive(false);
    auto& agent = object.AddComponent<engine::NavAgent>();
    auto& animator = object.AddComponent<engine::Animator>();
    auto& corpse = object.AddComponent<Humanoid>();
    corpse.IsDead = true;
    // Keeps the NPC from being switched off at creation, so that the disabled agent below is owed
    // to the death and not to that.
    corpse.DoNotDisable = true;
    corpse.animator = animator;
    object.SetActive(true);
    EXPECT_TRUE(animator.GetBool("IsDead"));
    EXPECT_FALSE(agent.Enabled());
}

TEST_F(NPCUnitTest, BotsAndZombiesNeverJoinTheUnitRegistry) {
    auto& units = scene_->CreateObject("Units").AddComponent<SceneUnits>();
    for (const auto& [body, listed] : {std::pair{Body::plain, true}, {Body::bot, false}, {Body::zombie, false}}) {
        NPC& npc = Make(body);
        // The registry is handed over in each case; only the plain body keeps it, while for a bot
        // or a zombie Units() stays null.
        npc.Initialize(nullptr, nullptr, nullptr, nullptr, &units, nullptr);
        EXPECT_EQ(npc.Units() != nullptr, listed);
    }
}

TEST_F(NPCUnitTest, TheStunChanceIsTwoAndAHalfTimesTheDamageLessATenthOfTheMaximumHealth) {
    NPC& npc = Make();  // 95 maximum health
    // Draws run from 0 to 99 and pass when they lie below the chance, so 0 can never pass and 100
    // always does. The repeats would catch a comparison that is off by one.
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(npc.CheckIsStunned(3.8f));  // floor(9.5 - 9.5) = 0
        EXPECT_TRUE(npc.CheckIsStunned(44));     // floor(110 - 9.5) = 100
    }
    // A chance of 1 passes only on a draw of 0.
    SeedDraws({Below(1)});
    EXPECT_TRUE(npc.CheckIsStunned(4.4f));  // floor(11 - 9.5) = 1
    SeedDraws({NotBelow(1)});
    EXPECT_FALSE(npc.CheckIsStunned(4.4f));
}

TEST_F(NPCUnitTest, APlainNPCsHitLosesItsArmourDoublesOnTheHeadStunsAndBleeds) {
    struct Case {
        float damage;
        float armour;
        bool head;
        float loss;
    } cases[] = {
        {30, 10, false, 20},
        {30, 10, true, 40},
        {5, 10, false, 1},  // armour blunts, never heals
        {5, 10, true, 2},
    };
    // Armour is taken off first, but at least 1 is left, and the head doubles the result: 30 - 10
    // = 20, or 40 on the head; 5 - 10 becomes 1, or 2 on the head.
    for (const Case& c : cases) {
        NPC& npc = Make();
        Frame();
        Stats(npc).physArmor->SetBaseValue(c.armour);
        // Stopped beforehand, so that the effect can be playing later only because of the hit.
        npc.bloodSpillEffect->Stop();
        // The first draw decides on the head. The stun of a plain NPC takes no draw before it,
        // unlike the stun of a bot.
        SeedDraws({c.head ? Below(5) : NotBelow(5)});
        npc.NPCGetDamage(c.damage, static_cast<int>(WeaponType::Automatic), nullptr);
        EXPECT_FLOAT_EQ(Health(npc), NPCStats::kHumanHealth - c.loss) << c.damage << (c.head ? " head" : "");
        EXPECT_TRUE(npc.bloodSpillEffect->Playing());
        // Every hit stuns a plain NPC of 95 health, for damage / 100 seconds.
        EXPECT_TRUE(npc.IsStunned);
        EXPECT_FLOAT_EQ(npc.agent->Speed(), 0);
        // Waits just past the end of the stun: 0.35 seconds for a damage of 30, 0.1 for a damage
        // of 5.
        Advance(c.damage / 100 + 0.05);
        EXPECT_FALSE(npc.IsStunned);
        EXPECT_FLOAT_EQ(npc.agent->Speed(), npc.stats->MoveSpeed()->Value());
    }
}

TEST_F(NPCUnitTest, ABotsWornPieceTakesTheHitWithoutBloodAndABareHeadTakesTwice) {
    struct Case {
        const char* what;
        std::vector<std::function<bool(int)>> draws;  ///< stun (chance 66), head, legs
        std::vector<ItemType> worn;
        float loss;
        bool blood;
    } cases[] = {
        {"helmet", {NotBelow(66), Below(5)}, {ItemType::Head}, 60, false},  // twice the piece's 30
        {"bare head", {NotBelow(66), Below(5)}, {ItemType::Body}, 61, true},
        {"vest", {NotBelow(66), NotBelow(5), NotBelow(30)}, {ItemType::Body}, 30, false},
        {"bare legs", {NotBelow(66), NotBelow(5), Below(30)}, {ItemType::Body}, 30.5f, true},
    };
    // The damage of 30.5 tells the two paths apart: a worn piece lets 30 through, bare skin the
    // full 30.5, and the head doubles either to 60 or 61. The stun chance is floor(2.5 x 30.5 -
    // 9.5) = floor(66.75) = 66, so a first draw of 66 or more leaves the bot standing. A vest
    // covers neither head nor legs.
    for (const Case& c : cases) {
        NPC& npc = Make(Body::bot);
        Frame();
        for (ItemType type : c.worn) npc.Owner().GetComponent<NPCEquipment>()->NpcItems.push_back(Piece(type));
        npc.bloodSpillEffect->Stop();
        // Comes after all the setup, since any draw made in between would shift the ones meant for
        // stun, head and legs.
        SeedDraws(c.draws);
        npc.NPCGetDamage(30.5f, static_cast<int>(WeaponType::Automatic), nullptr);
        EXPECT_FLOAT_EQ(Health(npc), NPCStats::kHumanHealth - c.loss) << c.what;
        EXPECT_EQ(npc.bloodSpillEffect->Playing(), c.blood) << c.what;
        EXPECT_FALSE(npc.IsStunned) << c.what;
    }
}

TEST_F(NPCUnitTest, AHitRemembersItsHitterOrNoneAndSendsAPatrolTowardsTheHitter) {
    NPC& npc = Make();
    auto& machine = npc.Owner().AddComponent<StateMachine>();
    auto& patrol = machine.ConfigureState(std::make_unique<StandingPatrol>());
    machine.SetIdleState(&patrol);
    // The hit finds the patrol through this link, so it has to be set before the first hit.
    npc._stateMachine = machine;
    NPC& shooter = Make();
    shooter.Owner().SetPosition({7, -2});
    Frame();
    npc.NPCGetDamage(1, 0, &shooter);
    EXPECT_EQ(npc.LastHittedEntity.Get(), &shooter);
    EXPECT_EQ(patrol.currentPoint, glm::vec2(7, -2));
    npc.NPCGetDamage(1, 0, nullptr);  // another NPC's hit: the player earns nothing for the kill
    EXPECT_EQ(npc.LastHittedEntity.Get(), nullptr);
    // A hit without a hitter clears the memory of the last one but gives no new place to go, so
    // the earlier point stays.
    EXPECT_EQ(patrol.currentPoint, glm::vec2(7, -2));
}

TEST_F(NPCUnitTest, ARemoteHitWeakerThanTheArmourTakesOneAndOneEqualToItNone) {
    struct Case {
        float damage;
        float loss;
    } cases[] = {{5, 1}, {10, 0}, {30, 20}};
    // The least loss of 1 applies only where the armour exceeds the damage: 5 - 10 becomes 1, but
    // 10 - 10 stays 0. No draw is seeded, as the losses are expected without a doubled head shot.
    for (const Case& c : cases) {
        NPC& npc = Make();
        Frame();
        Stats(npc).physArmor->SetBaseValue(10);
        npc.NPCGetDamageRPC(c.damage, -1, engine::CallInfo{});
        EXPECT_FLOAT_EQ(Health(npc), NPCStats::kHumanHealth - c.loss) << c.damage;
        EXPECT_EQ(npc.LastHittedCharacter, -1);
    }
}

TEST_F(NPCUnitTest, NumbersThatAreNoNumbersNeitherHurtNorStallTheNPC) {
    NPC& npc = Make();
    Frame();
    // Read before the calls, because a stun sets the speed to 0 and a refused one must leave it as
    // it was.
    const float speed = npc.agent->Speed();
    npc.NPCGetDamageRPC(std::numeric_limits<float>::quiet_NaN(), -1, engine::CallInfo{});
    npc.NPCGetDamageRPC(std::numeric_limits<float>::infinity(), -1, engine::CallInfo{});
    npc.SyncStun(std::numeric_limits<float>::quiet_NaN(), true, engine::CallInfo{});
    EXPECT_FLOAT_EQ(Health(npc), NPCStats::kHumanHealth);
    EXPECT_FALSE(npc.IsStunned);
    EXPECT_FLOAT_EQ(npc.agent->Speed(), speed);
    // The counterpart to the refused call: a finite length, even 0, does start a stun, so it was
    // the value and not the call that was turned down.
    npc.SyncStun(0, true, engine::CallInfo{});
    EXPECT_TRUE(npc.IsStunned);
    EXPECT_FLOAT_EQ(npc.agent->Speed(), 0);
}

TEST_F(NPCUnitTest, EachTickRegeneratesTheLivingABeastTwiceAndNothingOnceGone) {
    NPC& human = Make(Body::plain, true);
    NPC& beast = Make(Body::beast, true);
    NPC& dead = Make(Body::plain, true);
    Frame();
    for (NPC* npc : {&human, &beast, &dead}) {
        // One tick adds 3 to the human, 20 + 3 = 23. The beast is registered twice and gains 6,
        // which makes 26. Health of 0 counts as dead and gains nothing.
        Stats(*npc).RegenValue = 3;
        npc->stats->Health()->SetCurrentValue(20);
    }
    dead.stats->Health()->SetCurrentValue(0);
    TickController::OnTick.Raise();
    EXPECT_FLOAT_EQ(Health(human), 23);
    EXPECT_FLOAT_EQ(Health(beast), 26);
    EXPECT_FLOAT_EQ(Health(dead), 0);
    // The tick forgets receivers that are gone as it raises; a beast takes both of its registrations along.
    const std::size_t all = TickController::OnTick.ListenerCount();
    // Two registrations go with the beast and one with the human, hence 2 and then 3 fewer than
    // before.
    beast.Owner().Destroy();
    Frame();
    EXPECT_EQ(TickController::OnTick.ListenerCount(), all - 2);
    human.Owner().Destroy();
    Frame();
    EXPECT_EQ(TickController::OnTick.ListenerCount(), all - 3);
    // Raised once more with two receivers gone, to show that the tick no longer reaches them and
    // that the dead one still gains nothing.
    TickController::OnTick.Raise();
    EXPECT_FLOAT_EQ(Health(dead), 0);
}

TEST_F(NPCUnitTest, RegenerationSkipsAnNPCWithoutHealth) {
    auto& object = scene_->CreateObject("Bare");
    // Put together by hand because Make would build the block, and this test needs one that has no
    // health yet.
    object.AddComponent<NPCStats>();
    auto& npc = object.AddComponent<Humanoid>();
    npc.Regen();  // not built yet: nothing to regain, nothing to fail
    EXPECT_EQ(npc.stats->Health(), nullptr);
    object.Destroy();
    Frame();
}

TEST_F(NPCUnitTest, TheNameLabelNamesTheFactionAboveTheNameAndTheLevelLabelFallsBackToPlainText) {
    NPC& npc = Make();
    npc.CreatureNameLabel = npc.Owner().CreateChild("Name").AddComponent<engine::UiText>();
    npc.UpdateCreatureNameLabel("Amos Reedman");
    EXPECT_EQ(npc.CreatureNameLabel->Text(), "Amos Reedman");
    auto faction = std::make_shared<Fraction>();
    faction->fractionName = "Duty";
    npc.fraction = faction;
    npc.UpdateCreatureNameLabel("Amos Reedman");
    EXPECT_EQ(npc.CreatureNameLabel->Text(), "Fractions.Duty\nAmos Reedman");  // no text table: the key
    NPCStats& block = Stats(npc);
    block.levelText = npc.Owner().CreateChild("Level").AddComponent<engine::UiText>();
    block.Level()->UpdateBaseValue(7);
    npc.UpdateLevelText(&block);  // no rarity colours in this scene
    EXPECT_EQ(block.levelText->Text(), "DescWords.Lvl 7");
    // Takes the logged errors and allows exactly one for the whole test.
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(NPCUnitTest, OfflineTheIdentityCallBuildsTheBlockOnItsLevelAndKeepsThatLevelForTheStart) {
    NPC& npc = Make(Body::zombie);
    npc.CreatureNameLabel = npc.Owner().CreateChild("Name").AddComponent<engine::UiText>();
    npc.InitOnline("Zombie", 8, 12345, engine::CallInfo{});
    EXPECT_EQ(npc.stats->Name(), "Zombie");
    EXPECT_EQ(npc.LevelNumber(), 8);
    // The field has to carry the level as well as the stat, because a later build at the start
    // reads the level from the field.
    EXPECT_EQ(Stats(npc).level, 8);
    EXPECT_EQ(npc.CreatureNameLabel->Text(), "Zombie");  // no faction
    EXPECT_EQ(TakeErrors().size(), 1u);                  // no zone of view 12345
}

TEST_F(NPCUnitTest, AHumanFacesRightWithAPositiveScaleAndABeastWithANegativeOne) {
    for (const auto& [body, rightSign] : {std::pair{Body::plain, 1.0f}, {Body::beast, -1.0f}}) {
        NPC& npc = Make(body);
        auto& doll = npc.Owner().CreateChild("Doll");
        doll.SetLocalScale({2, 3});
        npc.doll = doll;
        // Sets the side and does not toggle it: a human doll that already faces right keeps its 2.
        // Only the sign of x changes, so the size of the doll and its y scale survive.
        npc.FlipDollInRightSide(true);
        EXPECT_FLOAT_EQ(doll.LocalScale().x, 2 * rightSign);
        npc.FlipDollInRightSide(false);
        EXPECT_FLOAT_EQ(doll.LocalScale().x, -2 * rightSign);
        EXPECT_FLOAT_EQ(doll.LocalScale().y, 3);
    }
}

TEST_F(NPCUnitTest, APushCoversTheWholeOffsetInASecondSlowingAsItGoes) {
    NPC& npc = Make();
    npc.Owner().SetPosition({1, 1});
    Frame();
    npc.PushBack({0, 4});
    Advance(0.5);
    const float half = npc.Owner().Position().y;
    EXPECT_GT(half, 3);  // more than half the way by half the time
    // Brings the total to 1.1 seconds, past the end of the push, so the final place must be 1 + 4
    // = 5 without running on beyond it.
    Advance(0.6);
    EXPECT_NEAR(npc.Owner().Position().y, 5, 1e-4);
    EXPECT_NEAR(npc.Owner().Position().x, 1, 1e-4);
}

}  // namespace
}  // namespace greyfen
