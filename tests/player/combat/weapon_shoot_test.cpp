/*
 * Tests the firing loop from the press to its end, and the damage that comes of it. Use fires the
 * first shot at once, Advance lets the later passes run, and Release sends the button event that
 * stops the loop at its next pass. Where chance decides, a test first makes the same draws, in the
 * same order, on a generator of its own and then gives the seed to the shared one, so a draw added
 * or moved in the shooting code upsets these tests. Use also has a cooldown, which some tests set
 * to zero so that a refusal can come only from the lock they check.
 */
#include "player/combat/weapon_shoot.h"

#include "core/text/localize.h"
#include "inventory/item_slot.h"
#include "model/items/wearable_item.h"
#include "model/stats/requirement.h"
#include "npc/bots/npc_bot.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "player/combat/combat_fixture.h"
#include "player/stun/human_stunned_component.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class WeaponShootTest : public testing_support::CombatTest {
protected:
    /// The health the dummy has lost.
    float DummyLoss() const { return Dummy::kMaxHealth - dummy->npcStats->Health()->CurrentValue(); }
    void Release() { GlobalEvents::SendOnFireButtonUp(); }
    /// Dresses the dummy as a bot, once, and gives its worn items.
    std::vector<std::shared_ptr<Item>>& NpcItems() {
        if (!dummy->Owner().GetComponent<NPCBot>()) dummy->Owner().AddComponent<NPCBot>();
        auto* equipment = dummy->Owner().GetComponent<NPCEquipment>();
        if (!equipment) equipment = &dummy->Owner().AddComponent<NPCEquipment>();
        return equipment->NpcItems;
    }
};

// A rate in rounds a minute and the gap it gives, 60 / fireRate: 600 gives 0.1 s and 60 gives 1 s.
struct Pacing {
    int fireRate;
    double secondsBetweenShots;
};

class FirePacingTest : public WeaponShootTest, public testing::WithParamInterface<Pacing> {};

TEST_P(FirePacingTest, EachShotCostsARoundStaminaAndDurabilityAndTheNextWaitsSixtyOverTheFireRate) {
    const auto rifle = Hold("items/rifle.json");
    rifle->FireRate = GetParam().fireRate;
    Aim(dummy);
    const float stamina = Stamina();
    tool->Use();
    EXPECT_TRUE(shooting->IsShooting);
    EXPECT_FLOAT_EQ(rifle->Ammo.x, 29);
    EXPECT_FLOAT_EQ(rifle->Durability, 99);
    EXPECT_NEAR(Stamina(), stamina - 0.05f, 1e-4);
    // Stops two frames short of the next shot; the three frames after it then go one frame past.
    // At 600 that is about 0.067 s and 0.117 s, still well before a third shot at 0.2 s.
    Advance(GetParam().secondsBetweenShots - 2.0 / 60);
    EXPECT_FLOAT_EQ(rifle->Ammo.x, 29);
    Advance(3.0 / 60);
    EXPECT_FLOAT_EQ(rifle->Ammo.x, 28);
    // The release ends the loop at its next pass: no further round.
    Release();
    // Longer than a whole gap, so a loop that ignored the release would have fired again by now.
    Advance(GetParam().secondsBetweenShots + 0.05);
    EXPECT_FALSE(shooting->IsFiring());
    EXPECT_FLOAT_EQ(rifle->Ammo.x, 28);
}

INSTANTIATE_TEST_SUITE_P(Rates, FirePacingTest, testing::Values(Pacing{600, 0.1}, Pacing{60, 1}));

TEST_F(WeaponShootTest, WithoutATargetTheLoopEndsSilentlyAndSpendsNothing) {
    const auto rifle = Hold("items/rifle.json");
    tool->Use();
    EXPECT_FALSE(shooting->IsShooting);
    EXPECT_FALSE(shooting->IsFiring());
    EXPECT_FLOAT_EQ(rifle->Ammo.x, 30);
    // Silence tells this ending apart from a jam or an empty magazine, which both say something.
    EXPECT_TRUE(said.empty());
}

TEST_F(WeaponShootTest, AWornOutWeaponDoesNotFire) {
    const auto rifle = Hold("items/rifle.json");
    rifle->Durability = 0;
    Aim(dummy);
    tool->Use();
    EXPECT_FALSE(shooting->IsFiring());
    // The round stays in the magazine, unlike in a jam, which spends it.
    EXPECT_FLOAT_EQ(rifle->Ammo.x, 30);
}

TEST_F(WeaponShootTest, AJamDrawAboveTheDurabilityPercentPlusThirtySpendsTheRoundAndEndsTheLoop) {
    const auto rifle = Hold("items/rifle.json");
    rifle->Durability = 50;  // 50 percent: draws 81 to 99 jam
    Aim(dummy);
    int jams = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        engine::Random predicted(seed);
        // Range leaves out its upper end, so the draws run from 0 to 99 and 19 in 100 of them jam.
        // A draw of exactly 80 still fires.
        const bool jams_now = predicted.Range(0, 100) > 80;
        // Seeded just before the use, so that the jam draw is the first one taken from the shared
        // generator.
        engine::Random::Shared().Seed(seed);
        said.clear();
        // The pass before spent a round and some durability. Without these resets the jam limit
        // would drift away from 80.
        rifle->Ammo.x = 30;
        rifle->Durability = 50;
        tool->useCooldown = 0;
        tool->Use();
        EXPECT_FLOAT_EQ(rifle->Ammo.x, 29) << seed;
        EXPECT_EQ(shooting->IsFiring(), !jams_now) << seed;
        EXPECT_EQ(said, jams_now ? std::vector<std::string>{L::Localize("DescWords.WeaponJammed")}
                                 : std::vector<std::string>{})
            << seed;
        jams += jams_now;
        Release();
        // Lets the released loop reach its next pass and end, so that IsFiring in the next round
        // speaks for that round's use alone.
        Advance(0.2);
    }
    // Both outcomes must turn up among the 60 seeds; otherwise the checks in the loop would have
    // proved only one of them.
    EXPECT_GT(jams, 0);
    EXPECT_LT(jams, 60);
}

TEST_F(WeaponShootTest, AnEmptyMagazineReloadsFromTheBagInSlotOrderAndLocksShootingForTwoSeconds) {
    const auto rifle = Hold("items/rifle.json");
    rifle->Ammo.x = 0;
    content.Write("items/ammo/b9.json", R"({"type": "Ammo", "id": "b9", "itemName": "9x18", "Category": "Ammo",
        "maximumStacks": 60})");
    Put(0, "items/ammo/r545.json", 5);
    Put(1, "items/ammo/b9.json", 40);  // not its calibre
    Put(2, "items/ammo/r545.json", 40);
    Aim(dummy);
    tool->Use();
    const auto slots = inventory->GetInventoryAndUsableItemSlots();
    EXPECT_FLOAT_EQ(rifle->Ammo.x, 30);
    EXPECT_FALSE(slots[0]->HasItem());
    // The first slot gives its 5 rounds and is emptied, then the third gives the other 25 of its
    // 40. The slot of the wrong calibre between them is passed over.
    EXPECT_EQ(slots[2]->Amount(), 15);
    EXPECT_EQ(said, std::vector<std::string>{L::Localize("DescWords.Reloading")});
    EXPECT_FALSE(shooting->canShoot);
    // With the cooldown out of the way, only the reload's lock can refuse the next use.
    tool->useCooldown = 0;
    tool->Use();  // refused during the reload
    EXPECT_FLOAT_EQ(rifle->Ammo.x, 30);
    Advance(2.1);
    EXPECT_TRUE(shooting->canShoot);
    // A full magazine takes nothing more; an empty bag says so.
    shooting->Reload();
    EXPECT_EQ(slots[2]->Amount(), 15);
    rifle->Ammo.x = 10;
    // The 40 rounds of the other calibre are still in the bag, so the message is about rounds that
    // fit this rifle and not about an empty bag.
    slots[2]->SetAmount(0);
    said.clear();
    shooting->Reload();
    EXPECT_EQ(said, std::vector<std::string>{L::Localize("DescWords.NoAmmo")});
    EXPECT_FLOAT_EQ(rifle->Ammo.x, 10);
}

TEST_F(WeaponShootTest, AStunStopsTheLoopAndNeitherAReloadsEndNorAWeaponChangeLiftsItsLock) {
    auto& stun = character->Owner().AddComponent<HumanStunnedComponent>();
    const auto rifle = Hold("items/rifle.json");
    Aim(dummy);
    tool->Use();
    ASSERT_TRUE(shooting->IsFiring());
    stun.GetStunned(3);
    Advance(0.3);
    EXPECT_FALSE(shooting->IsFiring());
    // Kept for the check near the end: rounds were left, so it was the stun and not an empty
    // magazine that stopped the loop.
    const float left = rifle->Ammo.x;
    // A reload that ends within the stun, and a change of the hands, leave the lock on.
    rifle->Ammo.x = 0;
    Put(0, "items/ammo/r545.json", 30);
    shooting->Reload();
    // The reload began 0.3 s into the stun and ends at 2.3 s. It is now 2.4 s, and the stun lasts
    // until 3 s.
    Advance(2.1);
    EXPECT_FALSE(shooting->canShoot);
    shooting->ResetShooting();
    EXPECT_FALSE(shooting->canShoot);
    tool->useCooldown = 0;
    tool->Use();
    EXPECT_FALSE(shooting->IsFiring());
    Advance(1);  // the stun ends
    EXPECT_TRUE(shooting->canShoot);
    EXPECT_GT(left, 0);
    tool->Use();
    EXPECT_TRUE(shooting->IsFiring());
}

TEST_F(WeaponShootTest, AStunEndingDuringAReloadLeavesTheReloadsLockUntilItsEnd) {
    auto& stun = character->Owner().AddComponent<HumanStunnedComponent>();
    const auto rifle = Hold("items/rifle.json");
    rifle->Ammo.x = 0;
    Put(0, "items/ammo/r545.json", 30);
    shooting->Reload();
    // The two locks overlap: the stun ends at 0.5 s and the reload at 2 s. The check at 1 s falls
    // between them, where a stun that simply lifted the lock would let the player fire.
    stun.GetStunned(0.5);
    Advance(1);  // the stun has ended, the reload has not
    EXPECT_FALSE(shooting->canShoot);
    Aim(dummy);
    tool->useCooldown = 0;
    tool->Use();
    EXPECT_FALSE(shooting->IsFiring());
    Advance(1.1);
    EXPECT_TRUE(shooting->canShoot);
    tool->Use();
    EXPECT_TRUE(shooting->IsFiring());
}

TEST_F(WeaponShootTest, TheDeadDoNotShoot) {
    Hold("items/rifle.json");
    Aim(dummy);
    // The flag alone is set and the health is left as it is, so the refusal rests on the flag.
    stats->IsDead = true;
    tool->Use();
    EXPECT_FALSE(shooting->IsFiring());
}

TEST_F(WeaponShootTest, OutOfStaminaTheLoopEnds) {
    const auto rifle = Hold("items/rifle.json");
    Aim(dummy);
    // Drained after the fixture filled it. The loop must end before it takes a round.
    stats->stamina->SetCurrentValue(0);
    tool->Use();
    EXPECT_FALSE(shooting->IsFiring());
    EXPECT_FLOAT_EQ(rifle->Ammo.x, 30);
}

class MeleeTest : public WeaponShootTest {
protected:
    MeleeTest() {
        // At 60 of 100 durability the knife strikes at 0.75 of its 40 damage, which is 30. Its
        // magazine is empty on purpose: a firearm in that state would reload.
        content.Write("items/knife.json", R"({"type": "MainWeapon", "id": "knife", "itemName": "Knife",
            "Type": "Weapon", "WeaponType": "Melee", "damage": 40, "Durability": 60, "MaxDurability": 100,
            "Ammo": [0, 0], "DamageDelay": 0.5, "delayBetweenShots": 0.3})");
        auto& body = scene_->CreateObject("Creature");
        body.SetPosition({2, 0});
        auto& block = body.AddComponent<NPCStats>();
        npc = &body.AddComponent<NPC>();
        npc->stats = &block;
        block.Init("Enemy");
        Frame();
    }

    /// Seeds the chance so that the strike's roll hits at the accuracy that a near target gives, and the
    /// creature's roll for a head hit misses.
    void SeedAHit() {
        for (std::uint64_t seed = 1;; ++seed) {
            engine::Random predicted(seed);
            predicted.Range(0, 100);  // the jam draw, which a blade ignores
            // The upper end is left out, so this draws 0 to 100, and a draw equal to the accuracy
            // still hits.
            const bool hits = predicted.Range(0, 101) <= AccuracyHandler::kNearAccuracy;
            // A head hit comes on 0 to 4, one time in twenty, and would change the damage that the
            // test expects.
            if (hits && predicted.Range(0, 100) >= 5) {
                // The shared generator starts afresh from the seed, so nothing else may draw
                // between this call and the strike.
                engine::Random::Shared().Seed(seed);
                return;
            }
        }
    }

    NPC* npc = nullptr;
};

TEST_F(MeleeTest, ABladeStrikesOncePerPressAfterItsDelayAtTheDamageOfItsWearAndNeverReloads) {
    const auto knife = Hold("items/knife.json");
    Aim(npc);
    SeedAHit();
    tool->Use();
    const float full = NPCStats::kHumanHealth;
    // The damage waits for the knife's 0.5 s delay, so nothing has landed yet.
    EXPECT_FLOAT_EQ(npc->stats->Health()->CurrentValue(), full);
    Advance(0.55);
    EXPECT_FLOAT_EQ(npc->stats->Health()->CurrentValue(), full - 30);  // 60 percent: 0.75 of 40
    // The button is never released in this test. A blade that repeated like a rifle would have
    // struck again within this second.
    Advance(1);
    EXPECT_FALSE(shooting->IsFiring());
    EXPECT_FLOAT_EQ(npc->stats->Health()->CurrentValue(), full - 30);
    EXPECT_TRUE(said.empty());  // no reload, no jam
}

TEST_F(MeleeTest, ACreatureGoneDuringTheStrikesDelayTakesNothing) {
    Hold("items/knife.json");
    Aim(npc);
    SeedAHit();
    tool->Use();
    // Destroyed after the strike has begun and before its 0.5 s are over. The creature must not be
    // read after this, so the test looks only at the loop.
    npc->Owner().Destroy();
    Advance(1);
    EXPECT_FALSE(shooting->IsFiring());
}

TEST_F(WeaponShootTest, DamageFallsWithDistanceForAShotgunAndWithWearForABlade) {
    const auto rifle = Hold("items/rifle.json");
    // An automatic keeps its full damage at any distance: 50 is far beyond the file's range of 10.
    EXPECT_FLOAT_EQ(shooting->CalculateActualDamage(*rifle, 50), 20);
    // A reach of 10: the range stat x 1.8 x the default radius (3) / 3.
    rifle->WeaponType = WeaponType::Shotgun;
    rifle->RangeStat = std::make_shared<StatsSystem::ModifiableStat>("Range", 10 / 1.8f);
    observer->SetDefaultRadius(3);
    // Around the reach of 10 the four distances are under half, half, three quarters and beyond
    // it, and the damage of 20 becomes 30, 20, 15 and 10.
    for (const auto& [distance, share] : {std::pair{4.0f, 1.5f}, {5.0f, 1.0f}, {7.5f, 0.75f}, {12.0f, 0.5f}})
        EXPECT_NEAR(shooting->CalculateActualDamage(*rifle, distance), 20 * share, 1e-4) << distance;
    rifle->WeaponType = WeaponType::Melee;
    // The wear steps give 20, 15, 10 and 5 of the 20 damage. The distance stays at 1, so the wear
    // alone makes the difference.
    for (const auto& [durability, share] : {std::pair{90.0f, 1.0f}, {60.0f, 0.75f}, {30.0f, 0.5f}, {10.0f, 0.25f}}) {
        rifle->Durability = durability;
        EXPECT_FLOAT_EQ(shooting->CalculateActualDamage(*rifle, 1), 20 * share) << durability;
    }
}

TEST_F(WeaponShootTest, AKillingShotOfflinePushesTheCreatureAwayFromTheShooter) {
    Hold("items/rifle.json");
    auto& body = scene_->CreateObject("Creature");
    body.SetPosition({0, 4});
    auto& block = body.AddComponent<NPCStats>();
    auto& creature = body.AddComponent<NPC>();
    creature.stats = &block;
    block.Init("Enemy");
    // Set after Init, which prepares the block. With 1 health left a body hit and a head hit both
    // kill, so the search below needs no third draw.
    block.Health()->SetCurrentValue(1);
    Frame();
    Aim(&creature);
    for (std::uint64_t seed = 1;; ++seed) {
        engine::Random predicted(seed);
        // Stands for the jam draw, which comes before the hit roll even though a rifle in full
        // repair can't jam.
        predicted.Range(0, 100);
        if (predicted.Range(0, 101) <= AccuracyHandler::kNearAccuracy) {
            engine::Random::Shared().Seed(seed);
            break;
        }
    }
    tool->Use();
    // Stops the loop after the one shot, so that the push measured is that of a single hit.
    Release();
    EXPECT_FLOAT_EQ(block.Health()->CurrentValue(), 0);
    Advance(1.1);
    EXPECT_NEAR(body.Position().x, 0, 1e-4);
    // Pushed 2 units on from y = 4, along the line from the shooter, which leaves x at 0.
    EXPECT_NEAR(body.Position().y, 6, 1e-3);
    EXPECT_EQ(creature.LastHittedEntity.Get(), character);
}

TEST_F(WeaponShootTest, TheDummyTakesTheHitLessItsArmourAndAtLeastOne) {
    NPCStats& block = *dummy->npcStats;
    block.physArmor->SetBaseValue(10);
    dummy->NPCGetDamage(8);
    // 8 less 10 of armour would be below zero, so the least hit of 1 counts. The next hit adds 30
    // - 10 = 20, which makes 21.
    EXPECT_FLOAT_EQ(DummyLoss(), 1);
    dummy->NPCGetDamage(30);
    EXPECT_FLOAT_EQ(DummyLoss(), 21);
    Advance(1.1);  // a tick fills it up again
    EXPECT_FLOAT_EQ(DummyLoss(), 0);
}

TEST_F(WeaponShootTest, ADummyDressedAsABotLetsItsWornGearDecide) {
    // Each piece takes 10 off a hit of 25; the head, hit one time in twenty, takes twice what its helmet lets by.
    for (const ItemType part : {ItemType::Head, ItemType::Body, ItemType::Legs}) {
        auto piece = std::make_shared<WearableItem>();
        piece->Type = part;
        piece->additiveMods.emplace_back();
        NpcItems().push_back(piece);
    }
    // If this armour counted, a hit of 25 would shrink to the least hit of 1 and the checks below
    // would fail.
    dummy->npcStats->physArmor->SetBaseValue(100);  // a bot's body ignores its own stat block's armour
    // At most 900 in all: the dummy's 999 never runs out.
    for (int hit = 0; hit < 30; ++hit) {
        // The losses add up, because no time passes in the loop and so no tick refills the dummy.
        // Each hit is measured as a difference.
        const float before = DummyLoss();
        dummy->NPCGetDamage(25);
        const float taken = DummyLoss() - before;
        // 25 - 10 = 15 on the body or the legs, and twice that, 30, on the head.
        EXPECT_TRUE(taken == 15 || taken == 30) << "hit " << hit << " took " << taken;
    }
    // Undressed, a hit that no piece stops goes through whole.
    NpcItems().clear();
    const float before = DummyLoss();
    dummy->NPCGetDamage(25);
    const float taken = DummyLoss() - before;
    // 25 on the body or the legs and 50 on the head. Even after 900 lost, the dummy's 999 can take
    // that.
    EXPECT_TRUE(taken == 25 || taken == 50) << taken;
}

}  // namespace
}  // namespace greyfen
