/*
 * Checks NPC bodies in a simulated scene: how copies follow streamed positions, whom observers
 * choose as targets, where NPCs aim, which animator flags they set and when a body can be looted.
 * Objects whose components depend on each other at start are put together while inactive and then
 * switched on. The observer tests give each side a faction, because hostility is read from the
 * relations of the observer's own faction, and place colliders so that units can be found in the
 * circle. The crowd test holds the observers' searches against a plain walk over all units in
 * reach. Elsewhere observers are disabled and given a target by hand, so that no scan replaces it.
 */
#include "core/tick/tick_controller.h"
#include "engine/animation/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "inventory/item_slot.h"
#include "model/items/item.h"
#include "model/items/wearable_item.h"
#include "model/stats/requirement.h"
#include "npc/bodies/beast.h"
#include "npc/bodies/entity_enemy_observe.h"
#include "npc/bodies/humanoid.h"
#include "npc/bodies/npc_aim_target.h"
#include "npc/bodies/npc_animations.h"
#include "npc/bodies/npc_markers.h"
#include "npc/bodies/npc_missed_part.h"
#include "npc/bodies/smoothing.h"
#include "npc/bodies/zombie_npc.h"
#include "npc/bots/npc_bot.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc_stats.h"
#include "npc/spawn/spawn_zone.h"
#include "player/combat/dummy.h"
#include "quests/fractions/fraction.h"
#include "support/engine_fixture.h"
#include "world/units/scene_units.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace greyfen {
namespace {

// Shared builders for the tests below. They return references to components owned by the scene, so
// nothing here has to be freed.
class NPCBodiesTest : public testing_support::EngineTest {
protected:
    /// A humanoid that stays on, with its stat block, on an object shown once it is put together.
    Humanoid& MakeHuman(const std::string& name = "Human") {
        auto& object = scene_->CreateObject(name);
        // Kept off until the last component is added and the fields are set, so that start-up code
        // meets a complete NPC and not a half-built one.
        object.SetActive(false);
        object.AddComponent<engine::NavAgent>();
        animator = &object.AddComponent<engine::Animator>();
        object.AddComponent<NPCStats>();
        auto& human = object.AddComponent<Humanoid>();
        human.DoNotDisable = true;
        human.animator = *animator;
        object.SetActive(true);
        return human;
    }
    // The relation runs one way: Faction("Duty", "Bandits") tells how Duty stands to the bandits
    // and nothing of the reverse, so a test that needs both sides makes two.
    static std::shared_ptr<const Fraction> Faction(const std::string& name, const std::string& enemy) {
        auto faction = std::make_shared<Fraction>();
        faction->fractionName = name;
        faction->relations.push_back({enemy, -100});
        return faction;
    }

    /// A Duty NPC's observer, hostile to the bandits, with a sight of 32.
    static EntityEnemyObserve& MakeDutyEyes(Humanoid& npc) {
        // Each call makes a new Fraction, so two NPCs set up here share the name Duty but not the
        // object.
        npc.fraction = Faction("Duty", "Bandits");
        auto& observer = npc.Owner().AddComponent<EntityEnemyObserve>();
        observer.humanoid = npc;
        // Written before Init, so that whatever Init derives from the block already starts from
        // 32.
        npc.npcStats->range = 32;
        npc.npcStats->Init("Enemy");
        return observer;
    }

    // Belongs to the human made last. Each MakeHuman overwrites it, so a test that makes a second
    // one and still needs the first animator must keep its own reference.
    engine::Animator* animator = nullptr;
};

// The share of the gap closed is five times the frame time: 0.1 s gives 0.5, so a gap of 3 leaves
// the body at 1.5. A gap beyond 20 is not smoothed.
TEST_F(NPCBodiesTest, ACopyJumpsToAFarStreamedPositionAndClosesFiveFrameTimesOfANearGap) {
    auto& body = scene_->CreateObject("Body");
    struct Case {
        glm::vec2 shown;
        glm::vec2 streamed;
        // True on the side that moves the body itself: the streamed value must then not pull it,
        // and last takes the body's own position.
        bool drives;
        glm::vec2 after;  ///< with a frame of 0.1 s
    } cases[] = {
        {{0, 0}, {25, 0}, false, {25, 0}},   // beyond 20: at once
        {{0, 0}, {3, 0}, false, {1.5f, 0}},  // half of the gap
        {{0, 0}, {3, 0}, true, {0, 0}},      // the owner only records
    };
    for (const Case& c : cases) {
        body.SetPosition(c.shown);
        glm::vec2 last = c.shown;
        SmoothStreamedPosition(body, c.drives, 0.1f, last, c.streamed.x, c.streamed.y);
        EXPECT_EQ(body.Position(), c.after);
        // Both outputs must agree, since last is handed back in with the next call and a drift
        // between them would build up.
        EXPECT_EQ(last, c.after);
    }
    // A long frame closes the whole gap, never more.
    body.SetPosition({0, 0});
    glm::vec2 last{0, 0};
    // Five times 0.5 s would be 2.5 gaps; the share is capped at one, so the body stops on the
    // target instead of shooting past it.
    SmoothStreamedPosition(body, false, 0.5f, last, 3, 4);
    EXPECT_EQ(body.Position(), glm::vec2(3, 4));
}

// An empty optional means keep the present facing. A move of 0.01 is too small to turn for, which
// stops a copy from flickering while it settles, and a value that is no number gives no direction
// either.
TEST_F(NPCBodiesTest, ACopyFacesTheWayItsStreamedPositionMovesAndKeepsItsFacingWhileStill) {
    const struct {
        float shownX, streamedX;
        std::optional<bool> right;
    } cases[] = {
        {0, 3, true}, {0, -3, false}, {5, 5.01f, std::nullopt}, {5, 5, std::nullopt}, {0, std::nanf(""), std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(StreamedFacing({c.shownX, 7}, c.streamedX), c.right) << c.shownX << " to " << c.streamedX;
}

TEST_F(NPCBodiesTest, TheSmoothingStartsWhereTheBodyIsMadeNotAtTheOrigin) {
    auto& object = scene_->CreateObject("Made");
    object.SetActive(false);
    // Placed before the Humanoid is added and switched on. If the smoothing fields began at zero,
    // the first streamed position would be blended from the origin and the copy would be seen
    // coming from there.
    object.SetPosition({30, 40});
    auto& human = object.AddComponent<Humanoid>();
    // Added to an object that is already active and never moved, so zero is its true position here
    // and not merely a default.
    auto& beast = scene_->CreateObject("Beast").AddComponent<Beast>();
    object.SetActive(true);
    EXPECT_EQ(glm::vec2(human.currentX, human.currentY), glm::vec2(30, 40));
    EXPECT_EQ(human.lastOnlinePos, glm::vec2(30, 40));
    EXPECT_EQ(beast.lastOnlinePos, glm::vec2(0, 0));  // made at the origin
}

TEST_F(NPCBodiesTest, TheStreamCarriesTheOwnersPositionAndDropsWhatIsNoNumber) {
    Humanoid& owner = MakeHuman();
    owner.Owner().SetPosition({4, -6});
    // A stream built from the array alone writes into it; one built with the two further arguments
    // reads from it. The values must be read in the order in which they were written, x before y.
    engine::NetArray written;
    engine::NetStream writer(written);
    owner.OnStream(writer);
    Humanoid& copy = MakeHuman("Copy");
    engine::NetStream reader(written, 2, 0);
    copy.OnStream(reader);
    EXPECT_EQ(glm::vec2(copy.currentX, copy.currentY), glm::vec2(4, -6));
    // Only x is bad and y is a valid 1, yet both must stay as they were: the pair is dropped as a
    // whole, or the copy would end at (4, 1).
    engine::NetArray bad{engine::ToNet(std::numeric_limits<float>::quiet_NaN()), engine::ToNet(1.0f)};
    engine::NetStream badReader(bad, 2, 0);
    copy.OnStream(badReader);
    EXPECT_EQ(glm::vec2(copy.currentX, copy.currentY), glm::vec2(4, -6));
}

TEST_F(NPCBodiesTest, TheObserverSeesHostileTargetedUnitsWithinTheNPCsSight) {
    Humanoid& npc = MakeHuman();
    EntityEnemyObserve& observer = MakeDutyEyes(npc);
    EXPECT_FLOAT_EQ(observer.DefaultRadius(), 32);
    // With the range unchanged, a refresh must give the same radius again and not add to it.
    observer.UpdateRange();
    EXPECT_FLOAT_EQ(observer.DefaultRadius(), 32);
    Humanoid& bandit = MakeHuman("Bandit");
    bandit.fraction = Faction("Bandits", "Duty");
    Humanoid& friendly = MakeHuman("Friend");
    friendly.fraction = Faction("Duty", "Bandits");
    // Has no faction, so there is no relation to judge by and it is not a target.
    Humanoid& nobody = MakeHuman("Nobody");
    // The shooting-range target is of a faction hostile to the NPC's, yet it is the player's alone.
    auto& dummy = scene_->CreateObject("Dummy").AddComponent<Dummy>();
    dummy.fraction = Faction("Bandits", "Duty");
    EXPECT_TRUE(observer.IsCorrectTarget(&bandit));
    EXPECT_FALSE(observer.IsCorrectTarget(&friendly));
    EXPECT_FALSE(observer.IsCorrectTarget(&nobody));
    EXPECT_FALSE(observer.IsCorrectTarget(&dummy));
    EXPECT_FALSE(observer.IgnoreNotTargeted());

    // Hostility is kept for the frame it was asked in; relations loaded anew count from the next.
    std::const_pointer_cast<Fraction>(npc.fraction)->relations.front().relationValue = 50;
    // Needed because the earlier answer holds for the rest of its frame; without it the bandit
    // could still count as hostile.
    Frame();
    EXPECT_FALSE(observer.IsCorrectTarget(&bandit));
}

TEST_F(NPCBodiesTest, ADeadNPCsObserverLetsGoOfItsTarget) {
    Humanoid& npc = MakeHuman();
    EntityEnemyObserve& observer = MakeDutyEyes(npc);
    Humanoid& bandit = MakeHuman("Bandit");
    bandit.fraction = Faction("Bandits", "Duty");
    bandit.Owner().SetPosition({3, 0});
    // The search goes by physics, so a unit without a collider would not be found.
    bandit.Owner().AddComponent<engine::CircleCollider>().SetRadius(0.3f);
    Frame();
    Frame();
    // An assertion, because the check for no target below would prove nothing if none had been
    // found in the first place.
    ASSERT_EQ(observer.CurrentTarget(), &bandit);
    // Sets the flag alone, with no death call, so the observer must look at it by itself and drop
    // a target it already holds.
    npc.IsDead = true;
    Frame();
    Frame();
    EXPECT_EQ(observer.CurrentTarget(), nullptr);
    EXPECT_TRUE(observer.GetTargetsInRadius().empty());
    // Alive again, it sees the bandit at once.
    npc.IsDead = false;
    // No frame runs between the change and the question, so this answer comes from a fresh search
    // and not from a stored list.
    EXPECT_EQ(observer.GetTargetsInRadius().size(), 1u);
}

// The same two bodies pass through all cases without being rebuilt, so an answer remembered from
// an earlier frame would show up as a wrong target in the next one.
TEST_F(NPCBodiesTest, EachScanJudgesByTheFactionsAsTheyStandThen) {
    Humanoid& npc = MakeHuman();
    EntityEnemyObserve& observer = MakeDutyEyes(npc);
    Humanoid& bandit = MakeHuman("Bandit");
    bandit.Owner().SetPosition({3, 0});
    bandit.Owner().AddComponent<engine::CircleCollider>().SetRadius(0.3f);
    struct Case {
        const char* what;
        std::shared_ptr<const Fraction> own, theirs;
        bool seen;
    };
    // Kept aside because the loop replaces the NPC's faction, and the last case needs the first
    // one back.
    const auto duty = npc.fraction;
    const auto bandits = Faction("Bandits", "Duty");
    for (const Case& test : {Case{"a bandit", duty, bandits, true}, Case{"the bandit joins Duty", duty, duty, false},
                             Case{"the NPC turns bandit", bandits, duty, true},
                             Case{"no faction", nullptr, duty, false}, Case{"a Duty NPC again", duty, bandits, true}}) {
        npc.fraction = test.own;
        bandit.fraction = test.theirs;
        // One frame for each case is enough for the observer to take up a target or let it go.
        Frame();
        EXPECT_EQ(observer.CurrentTarget(), test.seen ? &bandit : nullptr) << test.what;
        EXPECT_EQ(observer.IsCorrectTarget(&bandit), test.seen) << test.what;
    }
}

TEST_F(NPCBodiesTest, AScanAmongManyFactionsJudgesEachUnitByItsOwn) {
    Humanoid& npc = MakeHuman();
    EntityEnemyObserve& observer = MakeDutyEyes(npc);
    // More factions than a scan keeps at hand, met in turn and again: hostile ones and others mixed.
    auto duty = std::make_shared<Fraction>();
    duty->fractionName = "Duty";
    // Hostile at -50 as well as at -100, but not at 50. Duty itself and the Ecologists have no
    // entry and count as not hostile.
    duty->relations = {{"Bandits", -100}, {"Mercenaries", -50}, {"Monolith", -100}, {"Loners", 50}};
    npc.fraction = duty;
    const char* names[] = {"Bandits", "Duty", "Loners", "Bandits", "Mercenaries", "Ecologists", "Monolith", "Loners"};
    // One object for each name, so both Bandits carry the same faction. Seeding the map with duty
    // gives the unit named Duty the observer's own.
    std::map<std::string, std::shared_ptr<const Fraction>> factions{{"Duty", duty}};
    std::vector<const Humanoid*> hostile;
    for (int i = 0; i < 8; ++i) {
        Humanoid& unit = MakeHuman(names[i]);
        // The lookup inserts an empty pointer for a new name, and the next line fills it through
        // this reference.
        auto& faction = factions[names[i]];
        // Every faction made here is hostile to Duty, the Loners too, yet they are not expected
        // below: what counts is how the observer's faction sees the unit, not how the unit sees
        // it.
        if (!faction) faction = Faction(names[i], "Duty");
        unit.fraction = faction;
        // The units stand at x = 2 to 9, all within the sight of 32 and each farther than the one
        // before. The hostile ones are at 2, 5, 6 and 8, so creation order is also order of
        // distance.
        unit.Owner().SetPosition({2.0f + static_cast<float>(i), 0});
        unit.Owner().AddComponent<engine::CircleCollider>().SetRadius(0.3f);
        const std::string name = names[i];
        if (name == "Bandits" || name == "Mercenaries" || name == "Monolith") hostile.push_back(&unit);
    }
    Frame();
    std::vector<const Humanoid*> seen;
    for (const auto& target : observer.GetTargetsInRadius())
        seen.push_back(dynamic_cast<const Humanoid*>(target.Get()));
    EXPECT_EQ(seen, hostile);  // nearest first, which is the order in which they stand
}

// A crowd of NPCs, amplified or not, among units of several sides, dead ones and ones as far as others: each
// observer's choice, and what its search of each frame takes, is that of the choice rule over every unit of its
// whole circle, in the world's order.
TEST_F(NPCBodiesTest, EveryObserverOfACrowdChoosesWhatAWalkOverItsWholeCircleChooses) {
    std::vector<EntityEnemyObserve*> observers;
    for (int i = 0; i < 10; ++i) {
        Humanoid& npc = MakeHuman("Duty" + std::to_string(i));
        // Ten observers from x = -40 to 41 in three rows, close enough to lie in each other's
        // circles, so every search also meets units of its own side.
        npc.Owner().SetPosition({static_cast<float>(i * 9 - 40), static_cast<float>(i % 3) * 4});
        npc.Owner().AddComponent<engine::CircleCollider>().SetRadius(0.3f);
        observers.push_back(&MakeDutyEyes(npc));
    }
    const auto bandits = Faction("Bandits", "Duty");
    // Only the first observer shares this very object with the Duty units; the others hold
    // factions of their own with the same name and relations.
    const auto duty = observers.front()->humanoid->fraction;
    std::vector<Humanoid*> units;
    for (int i = 0; i < 36; ++i) {
        Humanoid& unit = MakeHuman("Unit" + std::to_string(i));
        // A ring of four as far from the first observer, and others scattered up to beyond the widest circle.
        const glm::vec2 at =
            i < 4 ? observers.front()->Owner().Position() +
                        glm::vec2(i % 2 ? 0 : (i < 2 ? 25 : -25), i % 2 ? (i < 2 ? 25 : -25) : 0)
                  : glm::vec2(static_cast<float>((i * 37) % 220 - 110), static_cast<float>((i * 23) % 90 - 45));
        // The ring puts units 0 to 3 at 25 to the right, above, to the left and below the first
        // observer, inside its sight of 32. Unit 3 is Duty, so the tie is between the three
        // bandits.
        unit.Owner().SetPosition(at);
        // Every fifth unit is wider, so its edge can touch a circle that its centre lies outside
        // of. Such a unit is found by the overlap, while its distance is still measured to its
        // position.
        unit.Owner().AddComponent<engine::CircleCollider>().SetRadius(i % 5 == 0 ? 0.6f : 0.3f);
        unit.fraction = i % 4 == 3 ? duty : bandits;
        if (i % 7 == 6) unit.SetIsTargeted(false);  // dead
        units.push_back(&unit);
    }
    // The reference the observers are held against: it takes each collider in the circle, passes
    // over itself and whatever is no valid target, and keeps the nearest. An amplified observer
    // reaches five times as far, 160 instead of 32.
    const auto walk = [](EntityEnemyObserve& observer) {
        const glm::vec2 here = observer.Owner().Position();
        const float radius = observer.DefaultRadius() * (observer.IsAmplified() ? 5.0f : 1.0f);
        IEnemyTarget* choice = nullptr;
        // Starts at infinity so that the first valid unit is taken at any distance. As only a
        // strictly smaller distance replaces it, equal ones leave the unit that came first in the
        // world's order.
        float best = std::numeric_limits<float>::infinity();
        for (engine::Collider* collider :
             engine::PhysicsSystem::WorldFor(observer.Owner())->OverlapCircle(here, radius)) {
            auto* unit = collider->Owner().GetComponent<IEnemyTarget>();
            if (&collider->Owner() == &observer.Owner() || !unit || !unit->IsTargeted() ||
                !observer.IsCorrectTarget(unit))
                continue;
            // One priority for every unit: the strictly nearer replaces the choice.
            if (const float distance = glm::distance(here, unit->GetPosition()); distance < best) {
                choice = unit;
                best = distance;
            }
        }
        return choice;
    };
    // Returns how many observers had a target at all, so that a caller can rule out a match made
    // only of empty choices.
    const auto check = [&](const std::string& when) {
        int chosen = 0;
        for (EntityEnemyObserve* observer : observers) {
            IEnemyTarget* expected = walk(*observer);
            // Both searches must give the very same unit, not just one equally near, so the order
            // in which ties are settled counts too.
            EXPECT_EQ(observer->GetClosestTarget(), expected) << observer->Owner().Name() << ", " << when;
            // The search of each frame, which judges only the units that would replace its choice so far.
            EXPECT_EQ(observer->ChooseTarget(), expected) << observer->Owner().Name() << ", each frame, " << when;
            chosen += expected != nullptr;
        }
        return chosen;
    };
    Frame();
    Frame();
    // In plain sight some observers may find nobody, so just one choice is asked for; amplified,
    // all ten must find one.
    EXPECT_GT(check("each in its own sight"), 0);
    for (EntityEnemyObserve* observer : observers) observer->StartRadiusRoutine();
    EXPECT_EQ(check("amplified"), 10);
    // No frame follows before the check, so a search that relied on positions from the last step
    // would miss the unit, now half a unit from the observer.
    units[0]->Owner().SetPosition(observers[5]->Owner().Position() + glm::vec2(0.5f, 0));  // since the last step
    units[4]->SetIsTargeted(false);
    check("after a unit moved and one died");
    // Moved again once its new place was read, and another beside a second observer: each is that one's choice.
    units[0]->Owner().SetPosition(observers[2]->Owner().Position() + glm::vec2(0, 0.7f));
    units[5]->Owner().SetPosition(observers[8]->Owner().Position() - glm::vec2(0.4f, 0));
    check("after units moved again");
    // Names the expected units outright, since the comparison above would also pass if the walk
    // and the search were wrong in the same way.
    EXPECT_EQ(observers[2]->ChooseTarget(), units[0]);
    EXPECT_EQ(observers[8]->ChooseTarget(), units[5]);
    // Units that change sides within the frame, each way that play gives a faction: a Duty unit beside an observer
    // turns bandit, and the bandit nearest another turns Duty.
    units[3]->Owner().SetPosition(observers[4]->Owner().Position() + glm::vec2(0.3f, 0.2f));
    // Run while the unit is still Duty, so that every observer has judged it once in this frame
    // before it changes sides.
    check("a Duty unit beside an observer");
    // No frame in between here either: a new relation value may wait for the next frame, but a
    // unit given another faction must be judged by it at once. The two lines use different
    // setters, and both must have this effect.
    units[3]->SetFraction(bandits);
    units[0]->SetFaction(duty);
    check("after units changed sides");
    EXPECT_EQ(observers[4]->ChooseTarget(), units[3]);
    // The unit still stands 0.7 away and nearest, so only its new side can rule it out.
    EXPECT_NE(observers[2]->ChooseTarget(), units[0]);
    Frame();
    check("a frame later");
}

TEST_F(NPCBodiesTest, TheAimPointFollowsTheTargetOrElseWhereTheAgentWalks) {
    Humanoid& npc = MakeHuman();
    // Taken now, because making the bandit below points the fixture's animator at another body.
    engine::Animator& body = *animator;
    npc.fraction = Faction("Duty", "Bandits");
    auto& observer = npc.Owner().AddComponent<EntityEnemyObserve>();
    observer.humanoid = npc;
    // Switched off so that no scan of its own replaces the target set by hand further down.
    observer.SetEnabled(false);
    npc.TargetsObserver = observer;
    auto& point = npc.Owner().CreateChild("Aim");
    auto& aim = point.AddComponent<NPCAimTarget>();
    aim.SubTarget = npc.Owner().CreateChild("Sub");
    // Neither link was set by the test: the aim point finds its NPC and that NPC's object from its
    // place below them.
    EXPECT_EQ(aim.npc.Get(), &npc);
    EXPECT_EQ(aim.EntityTransform.Get(), &npc.Owner());
    Humanoid& bandit = MakeHuman("Bandit");
    bandit.Owner().SetPosition({5, 5});
    observer.SetCurrentTarget(&bandit);
    Advance(0.1);
    EXPECT_EQ(point.Position(), glm::vec2(5, 5));
    EXPECT_EQ(aim.SubTarget->Position(), glm::vec2(5, 5));
    EXPECT_TRUE(body.GetBool("IsAiming"));
    // The target is still set, so this shows that escaping outranks it: the point moves to the
    // agent's destination and the aiming pose ends.
    npc.IsEscaping = true;
    npc.agent->SetDestination({-3, 2});
    Advance(0.1);
    EXPECT_FALSE(body.GetBool("IsAiming"));
    EXPECT_EQ(point.Position(), glm::vec2(-3, 2));
}

TEST_F(NPCBodiesTest, AnimationsChooseTheIdleLimpAndZombiePosesAndABodyGoesAMinuteAfterItsDeath) {
    auto& armed = scene_->CreateObject("Armed");
    auto& armedAnimator = armed.AddComponent<engine::Animator>();
    armed.AddComponent<HumanoidNPCAnimations>().hasWeapon = true;
    auto& idle = scene_->CreateObject("Idle");
    auto& idleAnimator = idle.AddComponent<engine::Animator>();
    idle.AddComponent<HumanoidNPCAnimations>();
    Humanoid& limping = MakeHuman("Limping");
    limping.IsLimping = true;
    auto& limp = limping.Owner().AddComponent<NPCHumanoidAnimation>();
    limp.humanoid = limping;
    Frame();
    EXPECT_TRUE(armedAnimator.GetBool("HasWeapon"));
    EXPECT_FALSE(idleAnimator.GetBool("HasWeapon"));
    // Only the range is checked, 0 to 3 with both ends, as any of these poses is valid for an
    // unarmed NPC.
    EXPECT_GE(idleAnimator.GetInt("IdleIndex"), 0);
    EXPECT_LE(idleAnimator.GetInt("IdleIndex"), 3);
    // The fixture's animator is that of the limping human, the only one here made through
    // MakeHuman.
    EXPECT_TRUE(animator->GetBool("IsLimp"));
    engine::Ref<engine::SceneObject> body = limping.Owner();
    limp.Die();
    // The body must still be there at 59 s and be gone at 60.5 s, which pins its removal to about
    // a minute after Die.
    Advance(59);
    EXPECT_TRUE(body);
    Advance(1.5);
    EXPECT_FALSE(body);
}

TEST_F(NPCBodiesTest, ALivingZombiePosesAsOneAndADeadOnesStartLeavesItsBodyAlone) {
    for (const bool dead : {false, true}) {
        auto& object = scene_->CreateObject("Zombie");
        object.SetActive(false);
        auto& zombieAnimator = object.AddComponent<engine::Animator>();
        object.AddComponent<NPCStats>();
        auto& zombie = object.AddComponent<ZombieNPC>();
        zombie.animator = zombieAnimator;
        object.AddComponent<NPCEquipment>();
        // Set while the object is still off, because the start-up code reads it; set later, the
        // body would already have been locked against looting.
        object.AddComponent<Humanoid>().IsDead = dead;
        object.SetActive(true);
        Frame();
        // The pose flags are the same for a living and a dead zombie; only the lock on the body
        // differs between the two passes.
        EXPECT_TRUE(zombieAnimator.GetBool("IsZombie"));
        EXPECT_FALSE(zombieAnimator.GetBool("detectorHands"));
        EXPECT_EQ(zombieAnimator.GetInt("handsCountOnWeapon"), 0);
        EXPECT_EQ(object.GetComponent<NPCEquipment>()->NotInterractable(), !dead)
            << (dead ? "a body that came dead stays lootable" : "a living zombie cannot be looted");
    }
}

TEST_F(NPCBodiesTest, ALivingBotFightsAndADeadOnesStartLeavesItsBodyLootAndOutOfTheTargets) {
    for (const bool dead : {false, true}) {
        auto& object = scene_->CreateObject("Bot");
        object.SetActive(false);
        object.AddComponent<NPCStats>();
        auto& body = object.AddComponent<NPCEquipment>();
        object.AddComponent<NPCBot>();
        auto& bot = object.AddComponent<Humanoid>();
        if (dead) {
            // A joiner's copy: the buffered death calls came first and made the body loot.
            bot.IsDead = true;
            // Start-up must leave this as it is. Were it to mark every bot as a target, a body
            // that came dead would draw fire again.
            bot.SetIsTargeted(false);
        }
        object.SetActive(true);
        Frame();
        EXPECT_EQ(body.NotInterractable(), !dead)
            << (dead ? "a body that came dead stays lootable" : "a living bot offers no talk or trade");
        EXPECT_EQ(bot.IsTargeted(), !dead)
            << (dead ? "a body that came dead is no target" : "a living bot is a target");
    }
}

TEST_F(NPCBodiesTest, LootingTheHelmetItemTakesTheHelmetFromTheDrawingAndAnythingElseLeavesIt) {
    Humanoid& npc = MakeHuman();
    auto& equipment = npc.Owner().AddComponent<NPCEquipment>();
    auto& helmet = npc.Owner().CreateChild("Helmet").AddComponent<engine::SpriteRenderer>();
    // An empty sprite object is enough: the test only asks whether the drawing still has one.
    helmet.SetSprite(std::make_shared<engine::Sprite>());
    auto& part = npc.Owner().AddComponent<NPCMissedPart>();
    part.head = "ballistic_helmet";
    part.helmet = helmet;
    auto make = [](const std::string& name) {
        auto item = std::make_shared<WearableItem>();
        item->itemName = name;
        return item;
    };
    auto& cells = npc.Owner().CreateChild("Cells");
    ItemSlot& helmetCell = cells.CreateChild("Cell0").AddComponent<ItemSlot>();
    ItemSlot& vestCell = cells.CreateChild("Cell1").AddComponent<ItemSlot>();
    Frame();
    // The equipment works on these cells from here on, so emptying a cell below stands for looting
    // that item.
    equipment.SetItemSlots({&helmetCell, &vestCell});
    helmetCell.SetItem(make("ballistic_helmet"));
    helmetCell.SetAmount(1);
    vestCell.SetItem(make("flak_vest"));
    vestCell.SetAmount(1);
    // Asked while the vest still lies in its cell, and the answer is true.
    EXPECT_TRUE(part.CheckMissingPartByName("flak_vest"));
    vestCell.SetItem(nullptr);  // the vest looted
    // The part belongs to the item named in head, so a call after another item was taken must
    // leave the helmet drawn.
    part.ChangeSkin();
    EXPECT_NE(helmet.GetSprite(), nullptr);
    helmetCell.SetItem(nullptr);  // the helmet looted
    part.ChangeSkin();
    EXPECT_EQ(helmet.GetSprite(), nullptr);
}

TEST_F(NPCBodiesTest, ASceneNPCSetsItselfUpWithTheScenesServicesAndRegeneratesOffline) {
    auto& units = scene_->CreateObject("Units").AddComponent<SceneUnits>();
    // Bound before the NPC is switched on, since its set-up looks for the units in the scene's
    // context.
    scene_->Context().Bind(units);
    auto& object = scene_->CreateObject("Placed");
    object.SetActive(false);
    auto& block = object.AddComponent<NPCStats>();
    block.RegenValue = 2;
    auto& npc = object.AddComponent<Humanoid>();
    npc.IsStalker = true;
    auto& local = object.AddComponent<InitLocalNPC>();
    object.SetActive(true);
    Frame();
    EXPECT_EQ(local.npc.Get(), &npc);
    EXPECT_EQ(npc.Units(), &units);
    EXPECT_EQ(npc.spawnZoneConnectedToNPC.Get(), nullptr);
    // Stops the test here if the block was not built, as the next line goes through its health.
    ASSERT_TRUE(block.IsBuilt());  // nobody else builds a placed NPC's block
    block.Health()->SetCurrentValue(50);
    // Raised by hand for exactly one tick, so a regeneration of 2 takes the health from 50 to 52.
    TickController::OnTick.Raise();
    EXPECT_FLOAT_EQ(block.Health()->CurrentValue(), 52);
}

TEST_F(NPCBodiesTest, TheActivationTrackerTellsWhetherItsObserverHasATarget) {
    Humanoid& npc = MakeHuman();
    auto& observer = npc.Owner().AddComponent<EntityEnemyObserve>();
    // Disabled, so that its target changes only through SetCurrentTarget and the tracker's answer
    // depends on nothing else.
    observer.SetEnabled(false);
    auto& tracker = npc.Owner().AddComponent<EntityActivationTracker>();
    tracker.observe = observer;
    Advance(0.1);
    EXPECT_FALSE(tracker.IsSendingData);
    Humanoid& other = MakeHuman("Other");
    observer.SetCurrentTarget(&other);
    Advance(0.1);
    EXPECT_TRUE(tracker.IsSendingData);
}

}  // namespace
}  // namespace greyfen
