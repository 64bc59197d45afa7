#include "app/game.h"
#include "core/events/global_events.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "inventory/item_slot.h"
#include "model/items/item.h"
#include "model/items/weapon.h"
#include "model/stats/requirement.h"
#include "npc/attacks/snork_attack.h"
#include "npc/bodies/gizmo_sphere.h"
#include "npc/bodies/humanoid.h"
#include "npc/bots/bot_attack.h"
#include "npc/bots/npc_bot.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "player/combat/combat_fixture.h"
#include "player/combat/dummy.h"
#include "player/targets/enemy_observe.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace greyfen {
namespace {

/// A creature that the other player made in the room, and this client's copy of it.
class NPCRoomTest : public testing_support::RoomTest<testing_support::CombatTest> {
protected:
    NPCRoomTest() {
        RegisterAllComponents();
        content.Write("templates/net/creature.json", R"({"components": [{"type": "NetworkView"},
            {"type": "NPCStats"}, {"type": "NPC"}]})");
        content.Write("templates/net/zombie.json", R"({"components": [{"type": "NetworkView"},
            {"type": "NPCStats", "health": 120}, {"type": "ZombieNPC"}, {"type": "Humanoid"}]})");
        content.Write("templates/net/target.json", R"({"components": [{"type": "NetworkView"},
            {"type": "NPCStats"}, {"type": "Dummy"}]})");
        content.Write("templates/net/walker.json", R"({"components": [{"type": "NetworkView"},
            {"type": "NPCStats"}, {"type": "Humanoid", "DoNotDisable": true}]})");
        content.Write("templates/net/armed.json", R"({"components": [{"type": "NetworkView"}, {"type": "NPCStats"},
            {"type": "GizmoSphere", "IkHandle": "Doll/Arm#TwoBoneIk"},
            {"type": "Humanoid", "DoNotDisable": true, "doll": "Doll", "ikHandlesReversed": ["Doll/Arm#TwoBoneIk"]}],
            "children": [{"name": "Doll", "children": [
                {"name": "Arm", "components": [{"type": "TwoBoneIk", "upper": "Doll/Arm", "lower": "Doll/Arm/Fore",
                                                 "effector": "Doll/Arm/Fore/Hand", "target": "Doll/Aim", "flip": true}],
                 "children": [{"name": "Fore", "position": [0.3, 0],
                               "children": [{"name": "Hand", "position": [0.3, 0]}]}]},
                {"name": "Aim", "position": [0.4, 0.2]}]}]})");
        content.Write("templates/net/snork.json", R"({"components": [{"type": "NetworkView"},
            {"type": "NPCStats"}, {"type": "Beast"}, {"type": "SnorkAttack"}]})");
        content.Write("templates/net/bot.json", R"({"components": [{"type": "NetworkView"},
            {"type": "NPCStats"}, {"type": "Humanoid"}, {"type": "BotAttack"}]})");
        content.Write("templates/net/body.json", R"({"components": [{"type": "NetworkView"}, {"type": "NPCStats"},
            {"type": "Humanoid"}, {"type": "NPCEquipment", "IsNotRandom": true, "Humanoid": ".",
             "PresetItems": ["items/rifle.json"], "slotContainer": "Slots"}],
            "children": [{"name": "Slots", "children": [{"name": "C0", "components": [{"type": "ItemSlot"}]},
                                                        {"name": "C1", "components": [{"type": "ItemSlot"}]}]}]})");
        UseRooms(content.store);
    }

    float Health() const { return creature->stats->Health()->CurrentValue(); }

    /// This client's copy of what the other player makes at a place of the room that it opened.
    engine::NetworkView* CopyOfOthers(const std::string& templateName, glm::vec2 at) {
        OtherOpens();
        id = OtherMakes(templateName, at);
        EngineJoins();
        return CopyOf(id);
    }

    /// This client's copy of an NPC that the other player made and named, with its identity buffered, before
    /// this client joined; once the copy has taken the name and a few frames have passed.
    NPCStats* JoinedNamed(const std::string& templateName, const std::string& name, int level) {
        OtherOpens();
        id = OtherMakes(templateName);
        OtherCalls(id, "InitOnline", engine::protocol::CallTarget::allBuffered,
                   {engine::NetValue(name), engine::NetValue(level), engine::NetValue(0)});
        EngineJoins();
        engine::NetworkView* view = CopyOf(id);
        if (!view) return nullptr;
        auto* block = view->Owner().GetComponent<NPCStats>();
        if (!Until([&] { return block->Name() == name; })) return nullptr;
        Serve(10);
        return block;
    }

    void Arrive() {
        OtherOpens();
        id = OtherMakes("creature");
        EngineJoins();
        engine::NetworkView* view = CopyOf(id);
        ASSERT_NE(view, nullptr);
        creature = view->Owner().GetComponent<NPC>();
        ASSERT_NE(creature, nullptr);
        view->Owner().GetComponent<NPCStats>()->Init("Enemy");
        otherNumber = view->OwnerNumber();
    }

    std::int64_t id = 0;
    int otherNumber = 0;
    NPC* creature = nullptr;
};

TEST_F(NPCRoomTest, AShotCountsOnlyWhenItNamesItsOwnSenderAndNeverHeals) {
    Arrive();
    ASSERT_NE(otherNumber, 0);
    const float full = Health();
    struct Case {
        double damage;
        int shooter;
        float loss;  ///< the health lost by the copy
    } cases[] = {
        {10, otherNumber + 1, 0},  // a shot in someone else's name
        {-30, otherNumber, 0},     // a "hit" that would heal
        {10, otherNumber, 10},
    };
    float expected = full;
    for (const Case& c : cases) {
        OtherCalls(id, "NPCGetDamageRPC", engine::protocol::CallTarget::all,
                   {engine::NetValue(c.damage), engine::NetValue(c.shooter)});
        // A marker call after it: once the marker has come back, the shot has arrived too.
        OtherCalls(id, "NPCGetDamageRPC", engine::protocol::CallTarget::all,
                   {engine::NetValue(0.0), engine::NetValue(otherNumber)});
        Serve(30);
        expected -= c.loss;
        EXPECT_FLOAT_EQ(Health(), expected) << c.damage << " from " << c.shooter;
    }
}

TEST_F(NPCRoomTest, AJoinerBuildsTheBufferedIdentityBeforeTheStartSoTheNPCWalksAtItsBaseSpeed) {
    NPCStats* block = JoinedNamed("creature", "Vasil Tamsett", 7);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Owner().GetComponent<NPC>()->LevelNumber(), 7);
    EXPECT_EQ(block->level, 7);
    // Built on level 7 after the identity: the base speed, not twice the level.
    EXPECT_FLOAT_EQ(block->MoveSpeed()->Value(), 3);
    EXPECT_FLOAT_EQ(block->Health()->maxValue().Value(), NPCStats::kHumanHealth);
    TakeErrors();  // no zone of view 0 in this room
}

TEST_F(NPCRoomTest, AJoinersZombieKeepsTheLevelItWasNamedWithThroughItsStart) {
    NPCStats* block = JoinedNamed("zombie", "Zombie", 9);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Owner().GetComponent<NPC>()->LevelNumber(), 9);
    EXPECT_FLOAT_EQ(block->Health()->maxValue().Value(), 120);
    TakeErrors();  // no zone of view 0 in this room
}

TEST_F(NPCRoomTest, TheTrainingDummyKeepsItsOwnHealthThroughTheOnlineStart) {
    OtherOpens();
    id = OtherMakes("target");
    EngineJoins();
    engine::NetworkView* view = CopyOf(id);
    ASSERT_NE(view, nullptr);
    Serve(10);
    const StatsSystem::Requirement* health = view->Owner().GetComponent<NPCStats>()->Health();
    EXPECT_FLOAT_EQ(health->maxValue().Value(), Dummy::kMaxHealth);
    EXPECT_TRUE(health->OnTickMethod);
}

/// The engine leads the room, and the creature is its room object; the other player only plays.
class NPCLedRoomTest : public NPCRoomTest {
protected:
    void Lead() {
        EngineOpensOtherJoins();
        engine::SceneObject* made = rooms_->InstantiateRoomObject("creature", {0, 0});
        ASSERT_NE(made, nullptr);
        creature = made->GetComponent<NPC>();
        id = made->GetComponent<engine::NetworkView>()->ViewId();
        Serve(10);
        otherNumber = other_.client.LocalPlayer()->number;
    }
};

TEST_F(NPCLedRoomTest, ThePlayerWhoNeitherOwnsNorLeadsTheNPCCannotNameItNorHitInAnNPCsName) {
    Lead();
    const float full = Health();
    OtherCalls(id, "InitOnline", engine::protocol::CallTarget::all,
               {engine::NetValue(std::string("Forged")), engine::NetValue(30), engine::NetValue(0)});
    OtherCalls(id, "NPCGetDamageRPC", engine::protocol::CallTarget::all,
               {engine::NetValue(40.0), engine::NetValue(-1)});
    // Its own shot, in its own name, counts; the marker that the calls before it have come.
    OtherCalls(id, "NPCGetDamageRPC", engine::protocol::CallTarget::all,
               {engine::NetValue(10.0), engine::NetValue(otherNumber)});
    ASSERT_TRUE(Until([&] { return Health() < full; }));
    EXPECT_FLOAT_EQ(Health(), full - 10);
    EXPECT_NE(creature->stats->Name(), "Forged");
    EXPECT_NE(creature->LevelNumber(), 30);
    EXPECT_EQ(creature->LastHittedCharacter, otherNumber);
    // The master's own identity call is taken.
    creature->View()->Call("InitOnline", engine::protocol::CallTarget::allBuffered, std::string("Amos"), 5, 0);
    EXPECT_EQ(creature->stats->Name(), "Amos");
    EXPECT_EQ(creature->LevelNumber(), 5);
    TakeErrors();  // no zone of view 0 in this room
}

// What the NPC's driver tells (its death, its escape) counts from the view's owner while the owner is in the
// room: the master's word for it does not.
TEST_F(NPCRoomTest, TheMasterDoesNotSpeakForAnNPCWhoseOwnerIsPresent) {
    using engine::protocol::CallTarget;
    OtherOpens();  // the other player leads the room
    testing_support::OtherPlayer owner;
    furtherPlayers_ = {&owner};
    ASSERT_TRUE(owner.client.Connect(Settings("owner")));
    ASSERT_TRUE(Until([&] { return owner.client.IsConnectedAndReady(); }));
    ASSERT_TRUE(owner.client.JoinRoom("yard"));
    ASSERT_TRUE(Until([&] { return owner.replayed; }));
    engine::protocol::Instantiate object;
    object.viewId = owner.client.AllocateViewId();
    object.templateName = "creature";
    ASSERT_TRUE(owner.client.SendInstantiate(object));
    id = object.viewId;
    EngineJoins();
    engine::NetworkView* view = CopyOf(id);
    ASSERT_NE(view, nullptr);
    creature = view->Owner().GetComponent<NPC>();
    view->Owner().GetComponent<NPCStats>()->Init("Enemy");
    const int ownerNumber = owner.client.LocalPlayer()->number;
    ASSERT_EQ(view->ControllerNumber(), ownerNumber);

    for (const char* call : {"SyncNPCDeath", "SyncTargeted"}) OtherCalls(id, call, CallTarget::allBuffered);
    OtherCalls(id, "SyncIsIscaping", CallTarget::all, {engine::NetValue(true)});
    // The master's shot in its own name counts: once it has come, so have the calls before it.
    const float full = Health();
    OtherCalls(id, "NPCGetDamageRPC", CallTarget::all,
               {engine::NetValue(5.0), engine::NetValue(other_.client.LocalPlayer()->number)});
    ASSERT_TRUE(Until([&] { return Health() < full; }));
    EXPECT_FALSE(creature->IsDead);
    EXPECT_TRUE(creature->isTargeted);
    EXPECT_FALSE(creature->IsEscaping);

    ASSERT_TRUE(owner.client.SendCall({id, "SyncIsIscaping", CallTarget::all, {engine::NetValue(true)}, false}));
    EXPECT_TRUE(Until([&] { return creature->IsEscaping; }));
    furtherPlayers_.clear();
}

TEST_F(NPCRoomTest, AGuestsCopyWaitsWhereTheNPCWasMadeUntilItsFirstStreamedPosition) {
    engine::NetworkView* view = CopyOfOthers("walker", {30, 40});
    ASSERT_NE(view, nullptr);
    Serve(20);  // the other player streams nothing
    EXPECT_EQ(view->Owner().Position(), glm::vec2(30, 40));
}

TEST_F(NPCRoomTest, AGuestsCopyOfAnNPCStandingStillTurnsAsItsDriverTurnedIt) {
    engine::NetworkView* view = CopyOfOthers("armed", {5, 5});
    ASSERT_NE(view, nullptr);
    auto* solver = view->Owner().GetComponent<GizmoSphere>();
    const engine::SceneObject* doll = view->Owner().Find("Doll");
    ASSERT_TRUE(solver && doll);
    // A bot that stops and turns to its target: the driver streams its solver's flip, its position stays.
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "turned right" : "turned left");
        engine::NetArray state;
        engine::NetStream writing(state);
        writing.Send(right);
        engine::NetStream reading(state, view->OwnerNumber(), 0);
        solver->OnStream(reading);
        Serve(2);
        EXPECT_EQ(doll->LocalScale().x > 0, right) << "the copy faces another way than its driver";
        EXPECT_EQ(view->Owner().Position(), glm::vec2(5, 5));
    }
}

/// Notes the deaths that the event tells of, and whether each was an old one.
struct EnemyDeaths {
    std::vector<bool> replayed;
    void Dead(NPC*) { replayed.push_back(GlobalEvents::EnemyDeathReplayed()); }
};

TEST_F(NPCRoomTest, AJoinerSeesAnEarlierKillAsABodyAndTheKillAsAnOldOne) {
    OtherOpens();
    id = OtherMakes("creature");
    OtherCalls(id, "SyncNPCDeath", engine::protocol::CallTarget::allBuffered);
    OtherCalls(id, "SyncTargeted", engine::protocol::CallTarget::allBuffered);
    EnemyDeaths deaths;
    GlobalEvents::onEnemyDead.Add(&deaths, &EnemyDeaths::Dead);
    EngineJoins();
    engine::NetworkView* view = CopyOf(id);
    ASSERT_NE(view, nullptr);
    creature = view->Owner().GetComponent<NPC>();
    Until([&] { return !deaths.replayed.empty(); });
    GlobalEvents::onEnemyDead.Remove(&deaths, &EnemyDeaths::Dead);
    EXPECT_TRUE(creature->IsDead);
    EXPECT_FALSE(creature->isTargeted);
    ASSERT_EQ(deaths.replayed.size(), 1u);
    EXPECT_TRUE(deaths.replayed.front()) << "the quests would count a kill made before this player came";
    EXPECT_FALSE(GlobalEvents::EnemyDeathReplayed());
}

/// A room whose lead has changed hands before this client joins: the other player made the NPCs as its master
/// and left, a second master followed and left too, and a third player stays.
class NPCSecondJoinTest : public NPCRoomTest {
protected:
    void Join(testing_support::OtherPlayer& player, const char* nick, bool again = false) {
        if (!again) {
            ASSERT_TRUE(player.client.Connect(Settings(nick)));
            ASSERT_TRUE(Until([&] { return player.client.IsConnectedAndReady(); }));
        }
        player.replayed = false;
        ASSERT_TRUE(again ? player.client.RejoinRoom("yard") : player.client.JoinRoom("yard"));
        ASSERT_TRUE(Until([&] { return player.replayed; }));
    }
    static void Kill(testing_support::OtherPlayer& by, std::int64_t viewId, const char* death) {
        for (const char* call : {death, "SyncTargeted"})
            EXPECT_TRUE(by.client.SendCall({viewId, call, engine::protocol::CallTarget::allBuffered, {}, false}));
    }
    bool Leads(testing_support::OtherPlayer& player) {
        return Until([&] { return player.client.IsMasterClient(); });
    }

    testing_support::OtherPlayer second_;
    testing_support::OtherPlayer stayer_;
};

TEST_F(NPCSecondJoinTest, AJoinerAfterAChangeOfMasterNeitherRevivesNorReKillsAnything) {
    furtherPlayers_ = {&second_, &stayer_};
    ASSERT_TRUE(other_.client.Connect(Settings("maker")));
    ASSERT_TRUE(Until([&] { return other_.client.IsConnectedAndReady(); }));
    // As a co-op room keeps it: what a leaver made and said stays for the players who come later.
    ASSERT_TRUE(other_.client.CreateRoom("yard", {.playerTtl = -1, .cleanupCacheOnLeave = false}));
    ASSERT_TRUE(Until([&] { return other_.replayed; }));
    const std::int64_t firstKill = OtherMakes("body", {}, true);
    const std::int64_t secondKill = OtherMakes("body", {}, true);
    const std::int64_t living = OtherMakes("creature", {}, true);
    Kill(other_, firstKill, "SyncBotDeath");
    Join(second_, "second");
    Join(stayer_, "stayer");

    // The maker steps away and the second player leads; the maker comes back as a mere guest and, as such,
    // leaves a death behind that nobody took from it.
    ASSERT_TRUE(other_.client.LeaveRoom(true));
    ASSERT_TRUE(Leads(second_));
    Join(other_, "maker", true);
    Kill(other_, living, "SyncNPCDeath");
    Serve(10);
    ASSERT_TRUE(other_.client.LeaveRoom(false));
    // The second master kills one, then goes too; the third player leads when this client comes.
    Kill(second_, secondKill, "SyncBotDeath");
    Serve(10);
    ASSERT_TRUE(second_.client.LeaveRoom(false));
    ASSERT_TRUE(Leads(stayer_));

    EnemyDeaths deaths;
    GlobalEvents::onEnemyDead.Add(&deaths, &EnemyDeaths::Dead);
    EngineJoins();
    engine::NetworkView* firstView = CopyOf(firstKill);
    engine::NetworkView* secondView = CopyOf(secondKill);
    engine::NetworkView* livingView = CopyOf(living);
    ASSERT_TRUE(firstView && secondView && livingView);
    Serve(30);
    GlobalEvents::onEnemyDead.Remove(&deaths, &EnemyDeaths::Dead);

    for (engine::NetworkView* view : {firstView, secondView}) {
        SCOPED_TRACE(view->ViewId());
        const auto* npc = view->Owner().GetComponent<NPC>();
        const auto* body = view->Owner().GetComponent<NPCEquipment>();
        EXPECT_TRUE(npc->IsDead);
        EXPECT_FALSE(npc->isTargeted);
        EXPECT_TRUE(body->IsHiddenStash && body->IsNPCContainer && !body->NotInterractable());
        ASSERT_TRUE(body->Started());
        EXPECT_EQ(const_cast<NPCEquipment*>(body)->GetContainerSlot()[0]->GetItem()->ID(), "rifle");
    }
    const auto* alive = livingView->Owner().GetComponent<NPC>();
    EXPECT_FALSE(alive->IsDead) << "a guest's word, kept by the room, killed it for this joiner";
    EXPECT_TRUE(alive->isTargeted);
    // Two kills, each told once and as an old one: no quest counts them, no experience is given again.
    EXPECT_EQ(deaths.replayed, (std::vector<bool>{true, true}));
}

/// A creature that this client made as the room's master, and the other player, a guest.
class NPCMasterRoomTest : public NPCRoomTest {
protected:
    void Lead() {
        EngineOpensOtherJoins();
        engine::SceneObject* made = rooms_->InstantiateRoomObject("creature", {0, 0});
        ASSERT_NE(made, nullptr);
        creature = made->GetComponent<NPC>();
        made->GetComponent<NPCStats>()->Init("Enemy");
        id = made->GetComponent<engine::NetworkView>()->ViewId();
        Serve(20);
    }
};

TEST_F(NPCMasterRoomTest, AGuestCanNeitherKillNorTurnAnotherPlayersCreature) {
    Lead();
    for (const char* call : {"SyncBotDeath", "SyncSnorkDeath", "SyncNPCDeath", "SyncTargeted"})
        OtherCalls(id, call, engine::protocol::CallTarget::allBuffered);
    OtherCalls(id, "SyncIsIscaping", engine::protocol::CallTarget::all, {engine::NetValue(true)});
    // A hit that the guest may make, after them: once it has come, so have they.
    const float full = Health();
    OtherCalls(id, "NPCGetDamageRPC", engine::protocol::CallTarget::all,
               {engine::NetValue(5.0), engine::NetValue(other_.client.LocalPlayer()->number)});
    ASSERT_TRUE(Until([&] { return Health() < full; }));
    EXPECT_FALSE(creature->IsDead);
    EXPECT_TRUE(creature->isTargeted);
    EXPECT_FALSE(creature->IsEscaping);
}

TEST_F(NPCMasterRoomTest, ALeapWhoseTargetWentDuringTheCrouchOvershootsFarAndLandsNoHit) {
    Lead();
    struct Case {
        const char* what;
        bool targetGoes;
        float overshoot;
        std::size_t landings;  // "AttackRpcWithStun" heard so far
    } cases[] = {{"a target of this client that stays", false, 6, 1}, {"a target that went", true, 12, 1}};
    int leaps = 0;
    for (const Case& c : cases) {
        engine::SceneObject* made = rooms_->InstantiateRoomObject("snork", {0, 0});
        ASSERT_NE(made, nullptr);
        made->GetComponent<NPCStats>()->Init("Snork");
        engine::SceneObject& eyes = made->CreateChild("Eyes");
        eyes.SetActive(false);  // a hidden observer keeps the target that the test gives it
        auto& observer = eyes.AddComponent<EnemyObserve>();
        made->GetComponent<NPC>()->TargetsObserver = &observer;
        engine::SceneObject* target = rooms_->InstantiateRoomObject("creature", {10, 0});
        ASSERT_NE(target, nullptr);
        observer.SetCurrentTarget(target->GetComponent<NPC>());
        Frame();
        auto* snork = made->GetComponent<SnorkAttack>();
        snork->JumpAttack({10, 0, 0});
        Advance(0.5);
        if (c.targetGoes) target->Destroy();  // during the 1 s crouch
        Advance(1.2);
        Serve(30);
        ++leaps;
        EXPECT_FALSE(snork->IsJumping) << c.what;
        EXPECT_NEAR(made->Position().x, 10 + 4 + c.overshoot, 0.05f) << c.what;
        EXPECT_EQ(CallsHeard("SyncAttack").size(), static_cast<std::size_t>(leaps)) << c.what;
        EXPECT_EQ(CallsHeard("AttackRpcWithStun").size(), c.landings) << c.what;
        made->Destroy();
        if (!c.targetGoes) target->Destroy();
        Frame();
    }
}

TEST_F(NPCMasterRoomTest, ABotsAttackThatCannotBeToldToTheOthersIsOverAtOnce) {
    Lead();
    engine::SceneObject* made = rooms_->InstantiateRoomObject("bot", {0, 0});
    ASSERT_NE(made, nullptr);
    made->GetComponent<NPCStats>()->Init("Bandit");
    Frame();
    auto* attack = made->GetComponent<BotAttack>();
    NPC& unviewed = scene_->CreateObject("Unviewed").AddComponent<NPC>();  // no network view names it
    attack->StartAttackRoutine(&unviewed);
    EXPECT_FALSE(attack->IsAttacking()) << "the bot would never attack again";
    Serve(20);
    EXPECT_TRUE(CallsHeard("HandleAttackRPC").empty());
}

TEST_F(NPCMasterRoomTest, OverlappingBurstsTellOnlyChangesOfTheShootingAndTheHitTestStaysWithTheMaster) {
    Lead();
    engine::SceneObject* made = rooms_->InstantiateRoomObject("bot", {0, 0});
    ASSERT_NE(made, nullptr);
    made->GetComponent<NPCStats>()->Init("Bandit");
    auto& bot = made->AddComponent<NPCBot>();
    auto& animator = made->AddComponent<engine::Animator>();
    auto shooting = std::make_shared<engine::AnimatorController>();
    shooting->parameters = {{"IsShooting", engine::ParameterKind::boolValue},
                            {"FireRate", engine::ParameterKind::floatValue, 1},
                            {"RandomIndex", engine::ParameterKind::intValue}};
    shooting->states = {{.name = "Aim"}};
    animator.SetController(shooting);
    auto* attack = made->GetComponent<BotAttack>();
    attack->Animator = &animator;
    attack->bot = &bot;
    attack->specialAttackChance = 0;
    engine::SceneObject& eyes = made->CreateChild("Eyes");
    eyes.SetActive(false);  // a hidden observer keeps the target that the test gives it
    auto& observer = eyes.AddComponent<EnemyObserve>();
    made->GetComponent<NPC>()->TargetsObserver = &observer;
    Frame();
    bot.CurrentWeapon = content.Copy<Weapon>("items/rifle.json");  // fast: the shooting stops with the last shot
    bot.npcStats = made->GetComponent<NPCStats>();
    bot.SetNPCDamage();
    bot.SetFireType();
    bot.CurrentAccuracy = 100;  // every roll hits
    engine::SceneObject* target = rooms_->InstantiateRoomObject("creature", {3, 0});
    ASSERT_NE(target, nullptr);
    target->AddComponent<engine::Rigidbody>().SetType(engine::BodyType::kinematic);
    target->AddComponent<engine::CircleCollider>().SetRadius(0.5f);
    auto* struck = target->GetComponent<NPC>();
    observer.SetCurrentTarget(struck);
    Frame();

    // A second burst starts while the first still fires: every copy shows the shooting already, and the
    // first burst's end has stopped it everywhere by the time the second ends.
    attack->StartAttackRoutine(struck);
    Advance(0.15);
    attack->StartAttackRoutine(struck);
    Advance(1);
    ASSERT_TRUE(Until([&] { return CallsHeard("NPCGetDamageRPC").size() >= 6; }));
    Serve(30);
    EXPECT_EQ(CallsHeard("HandleAttackRPC").size(), 2u);
    const auto told = CallsHeard("SyncShootAnim");
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0]->arguments, (engine::NetArray{engine::NetValue(true), engine::NetValue(600)}));
    EXPECT_EQ(told[1]->arguments, (engine::NetArray{engine::NetValue(false), engine::NetValue(1)}));
    // Six shots hit by their rolls; the master alone runs each hit test, so the guest hears the hits that it
    // found and none of the tests.
    EXPECT_EQ(CallsHeard("NPCGetDamageRPC").size(), 6u);
    EXPECT_TRUE(CallsHeard("BotAttackRpc").empty());
    EXPECT_FALSE(animator.GetBool("IsShooting"));
}

TEST_F(NPCRoomTest, AGuestsCopyOfABotStartsNoAttackOfItsOwn) {
    OtherOpens();
    id = OtherMakes("bot");
    const std::int64_t targetId = OtherMakes("creature");
    EngineJoins();
    engine::NetworkView* view = CopyOf(id);
    engine::NetworkView* targetView = CopyOf(targetId);
    ASSERT_TRUE(view && targetView);
    auto* attack = view->Owner().GetComponent<BotAttack>();
    attack->StartAttackRoutine(targetView->Owner().GetComponent<NPC>());
    EXPECT_FALSE(attack->IsAttacking());
}

TEST_F(NPCMasterRoomTest, TheEscapeFlagGoesOutOnlyWhenItChanges) {
    Lead();
    for (bool escaping : {true, true, true, false, false, true}) {
        creature->SetIsEscaping(escaping);
        Serve(7);  // past a network tick, with which the latest flag goes out
    }
    Serve(30);
    EXPECT_EQ(CallsHeard("SyncIsIscaping").size(), 3u);
    EXPECT_TRUE(creature->IsEscaping);
}

}  // namespace
}  // namespace greyfen
