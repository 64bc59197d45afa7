/*
 * Drives anomalies through scanning, drawing, spawning and capturing, with chance and time under
 * the tests' control. AnomalyTest sets up a player, a detector and one anomaly: a first Use that
 * succeeds leaves a found artifact in the anomaly, and a second one raises the event that starts
 * the capture game. CaptureGameTest builds on that state and plays the game itself, while
 * AnomalySpawnTest needs only the engine and works on spawn zones. Events and random sources are
 * reached through static calls, so the fixtures unsubscribe in their destructors, and a scan's
 * outcome is prepared by putting a chosen source in force around Use.
 */
#include "app/game.h"
#include "core/events/global_events.h"
#include "core/text/localize.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/random.h"
#include "engine/services/spawning_random.h"
#include "engine/ui/slider.h"
#include "inventory/stats_inventory_fixture.h"
#include "model/items/artifact.h"
#include "model/items/detector.h"
#include "model/items/item_fixture.h"
#include "model/items/stuff.h"
#include "model/stats/formula_stat.h"
#include "model/stats/requirement.h"
#include "player/combat/active_tool.h"
#include "player/perks/perk_controller.h"
#include "support/shown_log.h"
#include "world/anomalies/anomaly_attack_zone.h"
#include "world/anomalies/anomaly_base.h"
#include "world/anomalies/anomaly_factory.h"
#include "world/anomalies/anomaly_spawn_zone.h"
#include "world/anomalies/detector_controller.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/location.h"

#include <gmock/gmock.h>
#include <glm/geometric.hpp>

#include <functional>
#include <map>

namespace greyfen {
namespace {

using Rarity = RarityConfig::RarityType;

// Carries a name and nothing to draw, because the tests tell icons apart by name alone.
std::shared_ptr<engine::Sprite> Icon(std::string name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    return sprite;
}

/// A seed whose first roll of Dice::Fortune lands below (or at or above) 30: a prepared chance of the scan.
std::uint64_t SeedWhoseFirstRoll(bool belowThirty) {
    // Every seed gets a generator of its own, so the roll tested is the first one that a new
    // Random with the same seed will give. The loop has no upper bound and ends at the first seed
    // that fits.
    for (std::uint64_t seed = 1;; ++seed) {
        engine::Random probe(seed);
        if ((probe.Range(0, 100) < 30) == belowThirty) return seed;
    }
}

/// The local character with its stat block, the detector (a Ticker of 100 charge with a battery) in its hands,
/// the current location, and a chemical anomaly with one artifact of each rarity that the draw knows.
class AnomalyTest : public testing_support::StatsInventoryTest {
protected:
    // The order matters: the artifacts must exist before the database and the anomaly take them,
    // and the location manager before SetSectorLevel writes to it. The Frame calls let the
    // components added so far start.
    AnomalyTest() {
        // A std::map walks its keys in alphabetical order, so artifacts[0] is bile, [1]
        // leaper_gland, [2] mireglass, [3] sallow and [4] verdigris. The first-scan test relies on
        // index 0 being the common one.
        for (const auto& [id, rarity] : std::map<std::string, Rarity>{{"bile", Rarity::Common},
                                                                      {"mireglass", Rarity::Rare},
                                                                      {"sallow", Rarity::Legend},
                                                                      {"verdigris", Rarity::Mythical},
                                                                      {"leaper_gland", Rarity::Unique}}) {
            auto made = Make<Artifact>(id);
            made->rarityType = rarity;
            made->icon = Icon(id);
            artifacts.push_back(made);
        }
        auto battery = Make<Stuff>("battery");
        // The same text as the battery type given to the detector below. The ID is spelled in
        // lower case and serves for lookups, as in Put(Cell(0), "battery").
        battery->itemName = "Battery";
        batteryTemplate = battery;
        database_ = std::make_unique<ItemDatabase>(std::vector<std::shared_ptr<const Item>>{
            artifacts[0], artifacts[1], artifacts[2], artifacts[3], artifacts[4], battery});
        database_->Install(engine_.ProjectContext());

        PlayerFactory::SetLocalCharacter(character);
        auto& hands = character->Owner().CreateChild("Hands");
        tool = &hands.AddComponent<ActiveTool>();
        tool->character = character;
        auto& places = scene_->CreateObject("World");
        locations = &places.CreateChild("Locations").AddComponent<CurrentLocationManager>();
        perks = &places.CreateChild("Perks").AddComponent<PerkController>();
        Frame();
        SetSectorLevel(1);

        detector = std::make_shared<Detector>();
        detector->SetID("ticker");
        detector->rarityType = Rarity::Common;
        detector->Durability = detector->MaxDurability = 200;
        detector->SetBatteryType("Battery");
        // The detector gets its own copy, so using up or removing its battery leaves the template
        // in the database as it was.
        detector->SetBattery(battery->GetCopy());
        tool->SetItem(detector);

        anomaly = &MakeAnomaly("Anomaly");
        Frame();
        // The event is static and outlives the fixture. The destructor has to remove this same
        // pair of object and method, or a later test would call into a destroyed one.
        GlobalEvents::OnDetectorGameStrated.Add(this, &AnomalyTest::Opened);
    }
    ~AnomalyTest() override { GlobalEvents::OnDetectorGameStrated.Remove(this, &AnomalyTest::Opened); }

    AnomalyBase& MakeAnomaly(const std::string& name) {
        auto& object = scene_->CreateObject(name);
        // The object stays inactive until all fields are filled, so that the component becomes
        // active with its icons, artifacts and sprite renderer in place. A caller still runs a
        // Frame before using the anomaly.
        object.SetActive(false);
        auto& made = object.AddComponent<ChemicalAnomaly>();
        made.scanIcon = Icon("scan");
        made.emptyIcon = Icon("empty");
        made.DamageType = DamageType::chemical;
        // Applied to the player's speed during a scan: with -1 the speed drops to 0, and it
        // returns to its old value when the scan ends.
        made.overWeightSpeedModifier->CurrentValue = -1;
        // The anomaly shares the templates with the fixture. A find must therefore be a different
        // object from the one in this list, which the first-scan test checks by address.
        for (const auto& artifact : artifacts) made.artifacts.push_back(artifact);
        made.artifactSprite = &object.CreateChild("Artifact").AddComponent<engine::SpriteRenderer>();
        // Hidden at first; finding an artifact shows it, and capturing the artifact hides it
        // again.
        made.artifactSprite->Owner().SetActive(false);
        object.SetActive(true);
        return made;
    }

    // Puts a new Location in place of the current one, so a test can change the level between two
    // draws on the same anomaly. The level decides, for one, whether a mythical artifact can be
    // drawn.
    void SetSectorLevel(int level) {
        auto location = std::make_shared<Location>();
        location->namekey = "Sector_19";
        location->locationLevel = level;
        locations->CurrentLocation = location;
    }

    /// Uses the anomaly and lets the scan run out; the first roll of the scan's own source decides the loss.
    void Scan(AnomalyBase& target, bool lose = false) {
        // A first roll below 30 loses the artifact, so the lose flag passes straight through as
        // belowThirty.
        engine::Random source(SeedWhoseFirstRoll(lose));
        {
            // The prepared source is in force for the Use call only. The inner block ends before
            // time moves on, so other code that draws during the scan does not use it up.
            engine::Random::Scope prepared(source);
            target.Use(character);
        }
        // A scan lasts 3 s; the extra 0.1 s makes sure that its end has been handled.
        Advance(3.1);
    }

    void Opened(Artifact* artifact, AnomalyBase* where) { opened.emplace_back(artifact, where); }

    std::vector<std::shared_ptr<Artifact>> artifacts;
    std::shared_ptr<const Item> batteryTemplate;
    ActiveTool* tool = nullptr;
    CurrentLocationManager* locations = nullptr;
    PerkController* perks = nullptr;
    std::shared_ptr<Detector> detector;
    AnomalyBase* anomaly = nullptr;
    // One entry for each start of the capture game, in order. An empty list therefore proves that
    // no scan got as far as opening it. The pointers are compared by address and not owned.
    std::vector<std::pair<Artifact*, AnomalyBase*>> opened;
};

TEST_F(AnomalyTest, TheRarityListsHoldTheFourRaritiesThatTheDrawKnows) {
    EXPECT_EQ(anomaly->commonArtifacts.size(), 1u);
    EXPECT_EQ(anomaly->rareArtifacts.size(), 1u);
    EXPECT_EQ(anomaly->legendArtifacts.size(), 1u);
    ASSERT_EQ(anomaly->mythArtifacts.size(), 1u);
    EXPECT_EQ(anomaly->mythArtifacts[0]->ID(), "verdigris");  // the unique one goes into no list
    // No zone gave this anomaly a level, so only the range can be checked. An anomaly made by a
    // spawn zone has the zone's exact level instead.
    EXPECT_GE(anomaly->Level, 0);
    EXPECT_LE(anomaly->Level, 24);
}

TEST_F(AnomalyTest, AFirstScanTakesChargeHoldsThePlayerStillAndFindsTheArtifact) {
    const float speed = stats->MoveSpeed()->Value();
    // The value is read back after it is set, so the later check measures the loss of 2 from what
    // the stat really holds.
    stats->stamina->SetCurrentValueWithoutRestrictions(50);
    const float stamina = stats->stamina->CurrentValue();
    engine::Random source(SeedWhoseFirstRoll(false));
    {
        engine::Random::Scope prepared(source);
        anomaly->Use(character);
    }
    // The cost of 15 is paid when the scan starts, not when it ends: 100 - 15 = 85.
    EXPECT_EQ(detector->Charge, 85);
    EXPECT_TRUE(anomaly->IsScanning());
    EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), 0) << "the applied -1 holds the player";
    // Were this taken as another scan, it would cost 15 more and leave 70. The second check of the
    // charge, after the time has run out, shows that it stays at 85.
    anomaly->Use(character);  // ignored while the scan runs
    Advance(3.1);
    EXPECT_FLOAT_EQ(stats->MoveSpeed()->Value(), speed);
    EXPECT_FALSE(anomaly->IsScanning());
    ASSERT_TRUE(anomaly->isArtifactFound);
    ASSERT_NE(anomaly->artifact, nullptr);
    EXPECT_EQ(anomaly->artifact->ID(), "bile") << "a common detector finds a common artifact";
    EXPECT_NE(anomaly->artifact, artifacts[0]) << "a fresh copy";
    EXPECT_EQ(anomaly->artifactSpeed, 25);
    EXPECT_EQ(anomaly->InteractIcon()->name, "bile");
    EXPECT_TRUE(anomaly->artifactSprite->Owner().ActiveSelf());
    EXPECT_EQ(anomaly->artifactSprite->GetSprite()->name, "bile");
    // Wear and effort are checked once the scan is over: durability goes from 200 to 190 and
    // stamina falls by 2.
    EXPECT_FLOAT_EQ(detector->Durability, 190);
    EXPECT_FLOAT_EQ(stats->stamina->CurrentValue(), stamina - 2);
    EXPECT_EQ(detector->Charge, 85);
    // A first scan only finds the artifact; it takes a second one to start the capture game.
    EXPECT_TRUE(opened.empty());
}

TEST_F(AnomalyTest, ALostArtifactEmptiesTheAnomalyForGood) {
    Scan(*anomaly, true);
    // The same flag marks a captured artifact and a lost one, so both leave the anomaly empty in
    // the same way.
    EXPECT_TRUE(anomaly->IsArtifactCaptured);
    EXPECT_FALSE(anomaly->isArtifactFound);
    EXPECT_EQ(anomaly->InteractIcon()->name, "empty");
    // The first scan left 85. Filling up to 100 makes even one more payment of 15 show in the
    // check below.
    detector->Charge = 100;
    Scan(*anomaly);
    EXPECT_EQ(detector->Charge, 100) << "an emptied anomaly costs nothing";
    EXPECT_FALSE(anomaly->isArtifactFound);
}

TEST_F(AnomalyTest, TheChargeTestOfTheFirstScan) {
    testing_support::ShownLog log(engine_, *scene_);
    struct Case {
        int charge;
        bool geek;
        int left;
        bool scans;
    };
    // The limit is inclusive: 15 pays the cost exactly and leaves 0, while 14 is refused and stays
    // 14. With the perk the scan runs and the charge of 40 is untouched.
    for (const Case& c : {Case{15, false, 0, true}, Case{14, false, 14, false}, Case{40, true, 40, true}}) {
        SCOPED_TRACE(testing::Message() << "charge " << c.charge << (c.geek ? " with the Geek perk" : ""));
        // Each case needs an anomaly that has not been scanned. One with a found artifact would
        // run a second scan, which takes no charge, and the limit would not be tested.
        AnomalyBase& fresh = MakeAnomaly("Fresh");
        Frame();
        detector->Charge = c.charge;
        perks->HasGeekPerk = c.geek;
        fresh.Use(character);
        EXPECT_EQ(fresh.IsScanning(), c.scans);
        EXPECT_EQ(detector->Charge, c.left);
        if (!c.scans) {
            // Gives the message a frame to appear before the log is read.
            Frame();
            EXPECT_THAT(log.Lines(), ::testing::Contains(L::Localize("DescWords.LowCharge") + " (14%)"))
                << "the refusal tells the charge";
        }
        // Lets a running scan finish before its anomaly is destroyed, so that the next case begins
        // with no scan under way. Whether this one finds or loses the artifact does not matter
        // here.
        Advance(3.1);
        fresh.Owner().Destroy();
    }
}

TEST_F(AnomalyTest, TheSecondScanOpensTheCaptureGameWithoutChargeOrReloadsADetectorWithoutBattery) {
    Scan(*anomaly);
    ASSERT_TRUE(anomaly->isArtifactFound);
    // With nothing left, a first scan would be refused. That this one still opens the game shows
    // that the second scan neither needs nor takes charge.
    detector->Charge = 0;
    Scan(*anomaly);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, anomaly->artifact.get());
    EXPECT_EQ(opened[0].second, anomaly);
    EXPECT_TRUE(anomaly->IsCapturingHere());

    // Ends the game just opened, which releases the anomaly; otherwise the next scan would meet
    // one that is still being captured.
    GlobalEvents::SendOnDetectorGameEnded();
    detector->SetBattery(nullptr);
    // The spare battery in the bag is what the scan loads. It brings the charge from 0 back to 100
    // and puts a battery in the detector, and the number of opened games stays at 1.
    Put(Cell(0), "battery");
    Scan(*anomaly);
    EXPECT_EQ(opened.size(), 1u) << "no battery: the scan reloads instead";
    EXPECT_EQ(detector->Charge, 100);
    ASSERT_NE(detector->Battery(), nullptr);
}

TEST_F(AnomalyTest, WhatChangesDuringTheSecondScanKeepsTheGameShut) {
    // Another player's game starts, the artifact is taken elsewhere, the detector goes back, the player dies:
    // each during the 3 s of the second scan.
    const std::vector<std::pair<std::string, std::function<void(AnomalyBase&)>>> meanwhile{
        {"captured by another player", [](AnomalyBase& a) { a.SyncIsBeingCaptured(true); }},
        {"taken by another player", [](AnomalyBase& a) { a.SyncCaptured(); }},
        {"detector put away", [this](AnomalyBase&) { tool->SetItem(nullptr); }},
        {"another detector taken", [this](AnomalyBase&) { tool->SetItem(detector->GetCopy()); }},
        {"the player died", [this](AnomalyBase&) { stats->IsDead = true; }},
    };
    for (const auto& [what, change] : meanwhile) {
        SCOPED_TRACE(what);
        AnomalyBase& fresh = MakeAnomaly("Fresh");
        Frame();
        // Each case pays for one first scan from the same detector: five cases take 75 of the 100
        // charge and leave 25. A seventh case would start with only 10 and be refused, so a longer
        // list has to refill the detector.
        Scan(fresh);
        ASSERT_TRUE(fresh.isArtifactFound);
        fresh.Use(character);
        // The change comes after 1 s, in the middle of the scan, so the conditions must be tested
        // again at its end. The 2.1 s that follow bring the total to 3.1 s.
        Advance(1);
        change(fresh);
        Advance(2.1);
        EXPECT_TRUE(opened.empty());
        EXPECT_FALSE(fresh.IsCapturingHere());
        fresh.Owner().Destroy();
        // The cases share one player. Putting back the detector and the life keeps the change of
        // one case from deciding the next.
        tool->SetItem(detector);
        stats->IsDead = false;
    }
}

TEST_F(AnomalyTest, TheEndOfAGameReleasesOnlyTheAnomalyThisClientCaptures) {
    AnomalyBase& elsewhere = MakeAnomaly("Elsewhere");
    Frame();
    elsewhere.SyncIsBeingCaptured(true);  // another player captures it
    Scan(*anomaly);
    Scan(*anomaly);
    ASSERT_TRUE(anomaly->IsCapturingHere());
    // The same flag that marks another player's capture is set on the anomaly captured here, so
    // the end of the game has to clear both marks on it.
    anomaly->SyncIsBeingCaptured(true);
    GlobalEvents::SendOnDetectorGameEnded();
    EXPECT_FALSE(anomaly->isCapturedByAnotherPlayer);
    EXPECT_FALSE(anomaly->IsCapturingHere());
    EXPECT_TRUE(elsewhere.isCapturedByAnotherPlayer) << "another player's game goes on";
    // No artifact was found in this one yet, so a scan that ran would take 15. An unchanged 100
    // shows that it was refused before any payment.
    detector->Charge = 100;
    Scan(elsewhere);
    EXPECT_EQ(detector->Charge, 100) << "scans of it stop at once";
}

TEST_F(AnomalyTest, APeersArtifactIdMustNameAnArtifact) {
    // The first two IDs name nothing in the database. The third names an item that exists but is a
    // battery, so a successful lookup is not enough: the item must also be an artifact.
    for (const char* unknown : {"", "no_such_thing", "battery"}) {
        anomaly->SyncArtifact(unknown);
        EXPECT_FALSE(anomaly->isArtifactFound) << unknown;
        EXPECT_EQ(anomaly->artifact, nullptr);
    }
    anomaly->SyncArtifact("sallow");
    ASSERT_TRUE(anomaly->isArtifactFound);
    EXPECT_EQ(anomaly->artifact->ID(), "sallow");
    EXPECT_EQ(anomaly->InteractIcon()->name, "sallow");
    // The anomaly keeps its artifact object after the capture; only the flag, the icon and the
    // sprite tell that it is empty. That is why the last check still finds "sallow".
    anomaly->SyncCaptured();
    EXPECT_TRUE(anomaly->IsArtifactCaptured);
    EXPECT_FALSE(anomaly->artifactSprite->Owner().ActiveSelf());
    anomaly->SyncArtifact("bile");  // another player's find, late
    EXPECT_FALSE(anomaly->artifactSprite->Owner().ActiveSelf()) << "an emptied anomaly stays empty";
    EXPECT_EQ(anomaly->InteractIcon()->name, "empty");
    EXPECT_EQ(anomaly->artifact->ID(), "sallow");
}

TEST_F(AnomalyTest, TheDrawByDetectorRaritySectorLevelAndLuck) {
    // The fixture's luck is 5 and there is no Programmer perk.
    const auto draw = [this](Rarity detectorRarity, int sectorLevel, int times) {
        detector->rarityType = detectorRarity;
        SetSectorLevel(sectorLevel);
        std::map<std::string, int> found;
        for (int i = 0; i < times; ++i) {
            const auto artifact = anomaly->DropChance(0);
            // DropChance also writes the turning speed that goes with the rarity, so it is read
            // right after the draw. Joining both in the key, as in "bile@25", makes a wrong
            // pairing show up as an entry of its own.
            ++found[artifact->ID() + "@" + std::to_string(anomaly->artifactSpeed)];
        }
        return found;
    };
    // These three kinds find common artifacts only, even in a sector of level 9: all 200 draws
    // fall under one key.
    for (Rarity plain : {Rarity::Common, Rarity::Special, Rarity::Modified})
        EXPECT_EQ(draw(plain, 9, 200), (std::map<std::string, int>{{"bile@25", 200}}));

    const auto rare = draw(Rarity::Rare, 1, 2000);  // rare at 27 percent
    // 27 percent of 2000 is 540. The margin of 90 is more than four standard deviations of about
    // 20, so chance alone hardly ever breaks the check.
    EXPECT_NEAR(rare.at("mireglass@60"), 540, 90);
    // Just two keys, so whatever is not rare is common, and this detector never yielded a better
    // find.
    EXPECT_EQ(rare.size(), 2u);

    const auto legend = draw(Rarity::Legend, 1, 3000);  // legend at (5 + 7) / 3 = 4, then rare at 42 percent
    EXPECT_NEAR(legend.at("sallow@90"), 120, 50);
    // The rare roll is made only after the legend roll has failed: 96 percent of 3000 leaves 2880,
    // and 42 percent of that is about 1210.
    EXPECT_NEAR(legend.at("mireglass@60"), 1210, 130);

    EXPECT_EQ(draw(Rarity::Mythical, 5, 3000).count("verdigris@120"), 0u) << "no mythical in a sector of level 5";
    // One percent of 3000 is 30 expected finds, so drawing none at all is next to impossible.
    EXPECT_GT(draw(Rarity::Unique, 6, 3000).count("verdigris@120"), 0u) << "one percent in a sector of level 6";
    // The same draw in a sector of level 6 would give about 30 finds. With the list emptied it
    // must give none, and must not fail on the empty list either.
    anomaly->mythArtifacts.clear();
    EXPECT_EQ(draw(Rarity::Mythical, 6, 3000).count("verdigris@120"), 0u);

    anomaly->artifacts.clear();
    // The draw reads the rarity lists and not the artifacts themselves, so they have to be built
    // again before the anomaly counts as having nothing to give.
    anomaly->FillRarityLists();
    EXPECT_EQ(anomaly->DropChance(0), nullptr);
}

TEST_F(AnomalyTest, TheAttackZoneTellsTheCharacterItsDamageKindAndDamage) {
    auto& zoneObject = anomaly->Owner().CreateChild("Zone");
    auto& zone = zoneObject.AddComponent<AnomalyAttackZone>();
    zone.anomaly = anomaly;
    zone.anomalyDamage = 12;
    // The trigger methods are called by hand with this collider, so no physics step or overlap is
    // needed. Both components sit on the character's own object.
    auto& body = character->Owner().AddComponent<engine::Rigidbody>();
    auto& collider = character->Owner().AddComponent<engine::CircleCollider>();
    (void)body;
    stats->Health()->SetCurrentValueWithoutRestrictions(100);
    zone.OnTriggerEnter(collider);
    EXPECT_TRUE(character->IsInAnomalyRange);
    // Read after the entry and before the frame, so the check covers the hit that the next frame
    // brings and not a change made by the entry itself.
    const float health = stats->Health()->CurrentValue();
    Frame();
    EXPECT_LT(stats->Health()->CurrentValue(), health) << "the first hit falls at once";
    zone.OnTriggerExit(collider);
    EXPECT_FALSE(character->IsInAnomalyRange);
}

// --- Spawning ------------------------------------------------------------------------------------------------

class AnomalySpawnTest : public testing_support::EngineTest {
protected:
    AnomalySpawnZone& MakeZone(glm::vec2 at, glm::vec2 size) {
        auto& object = scene_->CreateObject("Zone");
        object.SetActive(false);
        object.SetPosition(at);
        auto& zone = object.AddComponent<AnomalySpawnZone>();
        zone.size = size;
        // With a count of 0 the zone makes no anomalies of its own. A test that wants them sets
        // the count before the zone's first frame.
        zone.count = 0;
        object.SetActive(true);
        return zone;
    }
};

TEST_F(AnomalySpawnTest, PointsKeepTheirDistanceWhereTheZoneHasRoom) {
    // A fixed seed keeps the drawn points the same from run to run.
    engine::Random::Shared().Seed(7);
    Frame();
    AnomalySpawnZone& wide = MakeZone({100, -50}, {200, 200});
    const glm::vec2 first = wide.GetRandomPointInSpawnZone();
    const glm::vec2 second = wide.GetRandomPointInSpawnZone();
    EXPECT_GE(glm::distance(first, second), AnomalySpawnZone::kSpacing);
    for (glm::vec2 point : {first, second}) {
        // The position is the middle of the zone: with x at 100 and a width of 200 a point may lie
        // from 0 to 200, and with y at -50 from -150 to 50.
        EXPECT_LE(std::abs(point.x - 100), 100);
        EXPECT_LE(std::abs(point.y + 50), 100);
    }
    // Two points in a square of 4 by 4 are at most about 5.7 apart, too close for the spacing. The
    // search must give up after its budget of tries instead of looping forever, and the point is
    // still recorded.
    AnomalySpawnZone& narrow = MakeZone({0, 0}, {4, 4});
    narrow.GetRandomPointInSpawnZone();
    const glm::vec2 close = narrow.GetRandomPointInSpawnZone();
    EXPECT_NE(close, glm::vec2(0, 0)) << "the budget runs out and the point stays, close as it is";
    EXPECT_EQ(narrow.spawnPositions.size(), 2u);
}

TEST_F(AnomalySpawnTest, EachLaunchPlacesItsAnomaliesAfreshAndASeededRunAsBefore) {
    AnomalySpawnZone& zone = MakeZone({0, 0}, {200, 200});
    const auto firstPoint = [&](std::uint64_t seed) {
        engine::Random::SeedRun(seed);  // as the game does at its launch, from the clock unless seeded
        // The zone keeps its distance from the points it remembers. Left in place, those of an
        // earlier run would push the new one aside, and equal seeds could give different points.
        zone.spawnPositions.clear();
        // Puts the spawning source in force, the one that SeedRun has just reset; only then does
        // the point depend on the given seed.
        engine::Random::Scope own(AnomalySpawnZone::Chance());
        return zone.GetRandomPointInSpawnZone();
    };
    EXPECT_EQ(&AnomalySpawnZone::Chance(), &engine::SpawningRandom());
    const glm::vec2 seeded = firstPoint(5);
    EXPECT_EQ(firstPoint(5), seeded);
    EXPECT_NE(firstPoint(6), seeded);
}

TEST_F(AnomalySpawnTest, OfflineTheFactoryMakesAnAnomalyAtEachStepWithTheZonesLevel) {
    // The template names its component by a string, which can be turned into an object only when
    // the types are registered.
    RegisterAllComponents();
    testing_support::ItemContent content;
    engine_.ProjectContext().Bind(content.store);
    content.Write("templates/test/anomaly.json", R"({"components": [{"type": "ChemicalAnomaly"}]})");
    scene_->CreateObject("Anomalies").AddComponent<AnomalyFactory>();
    AnomalySpawnZone& zone = MakeZone({50, -20}, {200, 200});
    // Switched off again before the first frame, so the zone starts with the count, delay,
    // template and level set here rather than with MakeZone's count of 0.
    zone.Owner().SetActive(false);
    zone.count = 4;
    zone.delayBetweenSpawn = 10;
    zone.chemicalPrefab = "templates/test/anomaly.json";
    zone.SetAnomalyLevel(7);
    zone.Owner().SetActive(true);
    const auto made = [&] { return scene_->FindComponents<ChemicalAnomaly>(true).size(); };
    Frame();  // the zone starts
    EXPECT_EQ(made(), 1u) << "the first at once";
    double elapsed = 0;
    // Takes times counted from the first anomaly, not steps, and advances by the difference.
    // Rounding in one step therefore does not add up over the later ones.
    const auto until = [&](double at) {
        Advance(at - elapsed);
        elapsed = at;
    };
    // Each step is checked from both sides. For the second anomaly there is still one at 9.7 s and
    // there are two at 10.3 s; the fourth comes between 29.7 s and 30.3 s.
    for (std::size_t step = 2; step <= 4; ++step) {
        until(10.0 * static_cast<double>(step - 1) - 0.3);
        EXPECT_EQ(made(), step - 1);
        until(10.0 * static_cast<double>(step - 1) + 0.3);
        EXPECT_EQ(made(), step) << "one every 10 s";
    }
    // Time enough for two more at the same pace, so the total of 4 comes from the count and not
    // from the clock.
    Advance(20);
    EXPECT_EQ(made(), 4u) << "as many as the zone counts";
    for (const ChemicalAnomaly* anomaly : scene_->FindComponents<ChemicalAnomaly>(true)) {
        EXPECT_EQ(anomaly->Level, 7) << "the zone's level";
        EXPECT_LE(std::abs(anomaly->Owner().Position().x - 50), 100);
        EXPECT_LE(std::abs(anomaly->Owner().Position().y + 20), 100);
    }
}

TEST_F(AnomalySpawnTest, KindsPickTheirTemplatesAndWeightsSkipZeros) {
    AnomalySpawnZone& zone = MakeZone({0, 0}, {10, 10});
    zone.firePrefab = "fire.json";
    zone.frostPrefab = "frost.json";
    EXPECT_EQ(zone.PrefabFor(AnomalyType::Fire), "fire.json");
    EXPECT_EQ(zone.PrefabFor(AnomalyType::Frost), "frost.json");
    // A value outside the known kinds gives an empty path instead of an error.
    EXPECT_EQ(zone.PrefabFor(static_cast<AnomalyType>(7)), "");
    EXPECT_EQ(AnomalySpawnZone::GetAnomalyType(AnomalyType::Electric), &typeid(ElectricAnomaly));
    // Having a template does not mean having a class: the fire kind has a path above and no type
    // here.
    EXPECT_EQ(AnomalySpawnZone::GetAnomalyType(AnomalyType::Fire), nullptr);

    const std::vector<ObjectSpawnElement> elements{{"a", 1}, {"b", 0}, {"c", 3}};
    std::map<std::string, int> picked;
    // The weights add up to 4 and the draw goes from 0 to 3. Draws 0 and 1 go to "a", half of the
    // 400, and the zero weight of "b" is never picked.
    for (int i = 0; i < 400; ++i) ++picked[AnomalySpawnZone::GetRandomSpawnElementByPriority(elements)->anomaly];
    EXPECT_EQ(picked.count("b"), 0u);
    EXPECT_NEAR(picked["a"], 200, 50) << "draws 0 and 1 of 0 to 3";
    // With no elements there is nothing to point at, so a caller must test for null before using
    // the result.
    EXPECT_EQ(AnomalySpawnZone::GetRandomSpawnElementByPriority({}), nullptr);
}

// --- The capture game ----------------------------------------------------------------------------------------

/// The anomaly of AnomalyTest with a found artifact, and a capture panel: the artifact on its hinge, the ring.
class CaptureGameTest : public AnomalyTest {
protected:
    // The scan comes first because the game needs an artifact that was already found. It leaves
    // the detector at 85, so tests that count charge set their own value.
    CaptureGameTest() {
        Scan(*anomaly);
        auto& panel = scene_->CreateObject("Panel");
        // The panel stays inactive after construction. Becoming active is what starts a game, and
        // Open does that.
        panel.SetActive(false);
        game = &panel.AddComponent<DetectorController>();
        auto& body = panel.CreateChild("Artifact");
        body.AddComponent<engine::Rigidbody>();
        hinge = &body.AddComponent<engine::HingeJoint>();
        auto& ring = panel.CreateChild("Ring");
        zone = &ring.AddComponent<TargetZone>();
        game->hingeJoint = hinge;
        game->targetZone = zone;
        game->inventorySystemController = controller;
        lowCharge = &panel.CreateChild("LowCharge");
        game->lowChargeEffect = lowCharge;
        Frame();
        GlobalEvents::OnDetectorGameEnded.Add(this, &CaptureGameTest::Ended);
        DetectorController::OnAnomalyCaptured.Add(this, &CaptureGameTest::Captured);
    }
    ~CaptureGameTest() override {
        GlobalEvents::OnDetectorGameEnded.Remove(this, &CaptureGameTest::Ended);
        DetectorController::OnAnomalyCaptured.Remove(this, &CaptureGameTest::Captured);
    }

    void Open() {
        // The artifact and its anomaly must be known before the panel becomes active, since the
        // hinge already turns at the artifact's speed when Open returns.
        game->SetArtifact(anomaly->artifact.get(), anomaly);
        game->Owner().SetActive(true);
    }
    void Ended() { ++ended; }
    void Captured(Artifact* artifact) {
        ++captured;
        capturedArtifact = artifact;
    }

    DetectorController* game = nullptr;
    engine::HingeJoint* hinge = nullptr;
    TargetZone* zone = nullptr;
    engine::SceneObject* lowCharge = nullptr;
    int ended = 0;
    int captured = 0;
    Artifact* capturedArtifact = nullptr;
};

TEST_F(CaptureGameTest, TheHingeTurnsAtTheArtifactsSpeedOverTheDetectorsPower) {
    // The speed is divided by the power: 90 / 1 = 90 and 90 / 2 = 45. A power of 0 stops the hinge
    // instead of dividing by zero.
    for (const auto& [power, speed] : std::vector<std::pair<int, float>>{{1, 90}, {2, 45}, {0, 0}}) {
        anomaly->artifactSpeed = 90;
        detector->Power = power;
        Open();
        EXPECT_FLOAT_EQ(hinge->Motor().speed, speed) << "power " << power;
        EXPECT_TRUE(hinge->UseMotor());
        // Closing the panel lets the next Open activate it again, so the speed is worked out
        // afresh for each power.
        game->Owner().SetActive(false);
    }
    perks->HasProgrammerPerk = true;
    Open();
    // Twice the usual pace: without the perk the progress grows by 10 a second, as the drain test
    // shows with 50 after 5 s.
    EXPECT_EQ(game->speedCapturing, 20);
}

TEST_F(CaptureGameTest, OnTargetTheProgressFillsAndEachStepOnAMultipleOfTwentyCostsCharge) {
    const int exp = stats->Exp();
    detector->Charge = 100;
    Open();
    zone->isCapturing = true;
    Advance(0.1);
    EXPECT_LT(detector->Charge, 100) << "0 is a multiple of 20: the first steps cost at once";
    // With the first 0.1 s this makes 10.1 s, just past the 10 s that filling from 0 to 100 takes.
    Advance(10);
    EXPECT_FALSE(game->Owner().ActiveSelf());
    const int used = 100 - detector->Charge;
    // At 10 a second the rounded progress stays on one number for about 0.1 s, so several steps
    // fall on the same multiple and each of them costs 1.
    EXPECT_GE(used, 20);
    EXPECT_LE(used, 26);  // about five for each of 20, 40, 60 and 80, a few at 0
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(anomaly->IsArtifactCaptured);
    EXPECT_EQ(anomaly->InteractIcon()->name, "empty");
    EXPECT_GE(stats->Exp(), exp + 60);
    EXPECT_EQ(Cell(0).GetItem(), anomaly->artifact) << "the artifact is in the bag";
    // The game lets go of the anomaly when it closes, so a later opening has to name one again
    // through SetArtifact.
    EXPECT_EQ(game->CurrentAnomaly(), nullptr);
    EXPECT_EQ(captured, 1);
    EXPECT_NE(detector->Battery(), nullptr) << "charge is left";
}

TEST_F(CaptureGameTest, TheRingCapturesWhileABodyCoversItAndShowsItsOutlineMeanwhile) {
    auto& outline = zone->Owner().CreateChild("Outline");
    outline.SetActive(false);
    zone->captureOutline = &outline;
    // This collider has no Rigidbody, unlike the piece below, so entering the ring with it must
    // change nothing.
    auto& loose = scene_->CreateObject("Loose").AddComponent<engine::CircleCollider>();
    auto& pieceObject = scene_->CreateObject("Piece");
    pieceObject.AddComponent<engine::Rigidbody>();
    auto& piece = pieceObject.AddComponent<engine::CircleCollider>();
    Frame();
    zone->OnTriggerEnter(loose);
    EXPECT_FALSE(zone->isCapturing) << "only a body counts";
    zone->OnTriggerEnter(piece);
    EXPECT_TRUE(zone->isCapturing);
    EXPECT_TRUE(outline.ActiveSelf());
    zone->OnTriggerExit(piece);
    EXPECT_FALSE(zone->isCapturing);
    EXPECT_FALSE(outline.ActiveSelf());
}

TEST_F(CaptureGameTest, OffTargetTheProgressDrains) {
    Open();
    zone->isCapturing = true;
    Advance(5);
    EXPECT_NEAR(game->Progress(), 50, 0.5f);
    zone->isCapturing = false;
    Advance(1.2);
    EXPECT_GT(game->Progress(), 0);
    // From 50, the progress is above 0 after 1.2 s and at 0 after 1.3 s, which fits a drain of
    // about 40 a second: 50 - 48 = 2, then 0. It stops there and does not go negative.
    Advance(0.1);
    EXPECT_EQ(game->Progress(), 0);
}

TEST_F(CaptureGameTest, TheWarningShowsBelowThirtyAndAnEmptyDetectorEndsTheGameAndLosesItsBattery) {
    Open();  // off target, so that no step costs charge
    // The limit itself is not low: 29 warns and 30 does not. Going from 29 to 30 also shows that
    // the warning is taken away again and not just switched on.
    for (const auto& [charge, warned] : std::vector<std::pair<int, bool>>{{40, false}, {29, true}, {30, false}}) {
        detector->Charge = charge;
        Advance(0.05);
        EXPECT_EQ(lowCharge->ActiveSelf(), warned) << "charge " << charge;
    }
    // The progress is still 0, a multiple of 20, so the first step on target takes the last unit
    // and the game ends without a capture.
    detector->Charge = 1;
    zone->isCapturing = true;
    Advance(0.05);
    EXPECT_FALSE(game->Owner().ActiveSelf());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(detector->Battery(), nullptr);
    EXPECT_FALSE(anomaly->IsArtifactCaptured) << "the anomaly keeps its artifact";
    EXPECT_TRUE(anomaly->isArtifactFound);
}

TEST_F(CaptureGameTest, AFullBagSaysSoAndLeavesTheArtifactInTheAnomaly) {
    testing_support::ShownLog log(engine_, *scene_);
    // Fills every slot, the usable ones included, so there is no room anywhere for the artifact.
    for (std::size_t i = 0; i < inventory->GetInventoryAndUsableItemSlots().size(); ++i) Put(Cell(i), "battery");
    const int exp = stats->Exp();
    // The constructor did the first scan. Going through the second one marks the anomaly as being
    // captured here, so the test can see that mark cleared at the end.
    Scan(*anomaly);  // the second scan opens the game
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_TRUE(anomaly->IsCapturingHere());
    Open();
    zone->isCapturing = true;
    // More than the 10 s a full capture takes, so the game really reaches its end and fails only
    // for want of room.
    Advance(11);
    EXPECT_FALSE(game->Owner().ActiveSelf());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(captured, 0);
    EXPECT_FALSE(anomaly->IsArtifactCaptured);
    EXPECT_NE(anomaly->artifact, nullptr);
    EXPECT_EQ(stats->Exp(), exp);
    EXPECT_FALSE(anomaly->IsCapturingHere()) << "free for another try";
    EXPECT_FALSE(anomaly->isCapturedByAnotherPlayer);
    for (std::size_t i = 0; i < inventory->GetInventoryAndUsableItemSlots().size(); ++i)
        EXPECT_NE(Cell(i).GetItem(), anomaly->artifact);
    EXPECT_THAT(log.Lines(), ::testing::Contains(::testing::HasSubstr(L::Localize("JEvents.NoRoomForArtifact"))));
}

TEST_F(CaptureGameTest, ACaptureOnTheLastChargeTakesTheSpentBatteryAndIsReportedOnce) {
    auto& slider = game->Owner().CreateChild("Progress").AddComponent<engine::Slider>();
    slider.SetRange(0, 100);
    game->processSlider = &slider;
    Open();
    // The game keeps its progress in the slider once it has one, so setting the value moves the
    // game forward. 99.9 rounds to 100, a multiple of 20, so the finishing step also takes the
    // last unit of charge. Both endings meet in one step, and the capture must win.
    slider.SetValue(99.9f);  // one step on the rounded 100 from the end
    detector->Charge = 1;
    zone->isCapturing = true;
    Advance(0.05);
    EXPECT_TRUE(anomaly->IsArtifactCaptured);
    EXPECT_EQ(Cell(0).GetItem(), anomaly->artifact);
    EXPECT_EQ(detector->Charge, 0);
    EXPECT_EQ(detector->Battery(), nullptr) << "the spent battery is gone, as after any step";
    ASSERT_EQ(captured, 1) << "what counts captures for quests hears of it";
    EXPECT_EQ(capturedArtifact, anomaly->artifact.get());
    EXPECT_EQ(ended, 1);
}

TEST_F(CaptureGameTest, AnArtifactTakenElsewhereMeanwhileIsNotTakenAgain) {
    Open();
    zone->isCapturing = true;
    Advance(5);
    anomaly->SyncCaptured();
    // From 50 the game would need 5 s more to fill, so 6 s is enough for a capture if the anomaly
    // still had its artifact to give.
    Advance(6);
    EXPECT_FALSE(game->Owner().ActiveSelf());
    EXPECT_EQ(Cell(0).GetItem(), nullptr);
}

}  // namespace
}  // namespace greyfen
