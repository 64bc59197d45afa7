/*
 * Builds a character's stat block from a stored record and checks what it computes, announces and
 * saves. The fixture puts one record into the session; Spawn creates a PlayerStats from it and
 * lets 0.2 seconds pass, because the build is not finished at once. SpawnCharacter then makes a
 * character local, which reloads the stats and fills in the formula values. Tests change the block
 * and look at its values, at events caught by small local listeners, or at the record parsed back
 * from the save file. The current block, the boosters and the session are static state, so the
 * fixture clears them after each test.
 */
#include "player/stats/player_stats.h"

#include "core/events/global_events.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "core/text/localize.h"
#include "engine/analytics/analytics.h"
#include "engine/net/network_view.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/ui_text.h"
#include "model/items/item_enums.h"
#include "model/items/item_rarity_colors.h"
#include "model/items/weapon.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/spawn/player_factory.h"
#include "player/stats/exp_boosters.h"
#include "quests/fractions/fraction.h"
#include "quests/main_quests/main_quest_manager.h"
#include "support/engine_fixture.h"
#include "support/lasting_registry.h"
#include "support/save_folder.h"
#include "support/shown_log.h"
#include "ui/labels/entity_info_label.h"
#include "ui/labels/online_entity_info_label.h"
#include "ui/periphery/periphery.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace greyfen {
namespace {

using StatsSystem::StatModifier;
using StatsSystem::StatModType;

// The four gauges hold different numbers, so a value loaded into the wrong gauge shows up. Each
// skill pair is the level followed by its maximum. Melee is left unset to cover a skill without a
// stored maximum, and the sniper maximum of 3 lets a large gain run into its cap.
std::shared_ptr<SessionData> StoredCharacter() {
    auto record = std::make_shared<SessionData>();
    record->CharacterName = "Tester";
    auto& stats = record->stats;
    stats.vitality = 5;
    stats.agility = 4;
    stats.strength = 6;
    stats.perception = 3;
    stats.intelligence = 3;
    stats.luck = 2;
    stats.CurrentHealth = 80;
    stats.CurrentHunger = 70;
    stats.CurrentThirst = 60;
    stats.CurrentStamina = 50;
    stats.rubles = 1200;
    stats.euro = 7;
    stats.pistol = {1, 10};
    stats.automatic = {2, 10};
    stats.shotgun = {1, 10};
    stats.sniperRifle = {1, 3};
    stats.explosion = {1, 10};
    stats.medicine = {1, 10};
    stats.craft = {1, 10};
    stats.trade = {1, 10};
    return record;
}

using testing_support::SaveFolder;

// SaveFolder is the first base, so it is constructed before the engine and destroyed after it.
// Swapping the two would take the folder away while engine objects could still exist.
class PlayerStatsTest : public SaveFolder, public testing_support::EngineTest {
protected:
    // The session receives the same shared record that record_ points to. A test can therefore
    // edit record_ before Spawn, or before a character arrives, and the next load sees the edit.
    // Folder and settings are set up first because a block uses both.
    PlayerStatsTest() {
        SaveLoad::Use(&folder, "20261229");
        engine_.ProjectContext().Bind(settings);
        record_ = StoredCharacter();
        LoadResources::SetCurrentSessionData(record_);
    }
    // The static pointers outlive the fixture and have to be cleared here. A PlayerStats instance
    // left behind would make the next test's block count as a second copy, and a second copy
    // removes itself.
    ~PlayerStatsTest() override {
        if (PlayerStats* stats = PlayerStats::Instance()) stats->Owner().Destroy();
        // Gives the destroyed object a frame to go away before the character, the singletons and
        // the session it may use are reset.
        Frame();
        PlayerFactory::SetLocalCharacter(nullptr);
        PlayerStats::ResetInstance();
        ExpBoosters::ResetInstance();
        LoadResources::Reset();
        SaveLoad::Use(nullptr, "");
    }

    /// A stat block wired into the scene and past its initialisation.
    PlayerStats& Spawn(std::vector<SessionData::FractionData> factions = {}) {
        auto& object = scene_->CreateObject("Stats");
        // The object is inactive while the factions are assigned, so the list is in place before
        // activation starts the build. With an active object the component would begin before the
        // assignment.
        object.SetActive(false);
        auto& stats = object.AddComponent<PlayerStats>();
        stats.playerFractionRelations = std::move(factions);
        object.SetActive(true);
        // The build ends some time after activation. Tests that look at the unfinished state
        // create the component themselves instead of calling Spawn.
        Advance(0.2);
        return stats;
    }

    /// The local character, whose arrival reloads the stats.
    Character& SpawnCharacter() {
        // A second call replaces the local character and causes another reload, so values changed
        // on the block but not in the record are overwritten by it.
        auto& character = scene_->CreateObject("Character").AddComponent<Character>();
        PlayerFactory::SetLocalCharacter(&character);
        return character;
    }

    bool FileExists() const { return folder.Exists(SaveLoad::GetSaveFilePath("Tester")); }
    // Goes through the file and not through record_, so it shows what was really written.
    // EXPECT_TRUE is used because ASSERT_TRUE needs a function returning void; after a failed read
    // the caller compares against a default record instead of dereferencing an empty result.
    SessionData Stored() const {
        auto read = SaveLoad::ReadSaveText(folder.ReadText(SaveLoad::GetSaveFilePath("Tester")));
        EXPECT_TRUE(read);
        return read ? *read : SessionData{};
    }

    // Shared with LoadResources, so an edit made through this pointer is also an edit of the
    // current session.
    std::shared_ptr<SessionData> record_;
};

// Values copied from the record are right as soon as the build ends, while formula stats such as
// the move speed stay at 0 until the character's arrival reloads the attributes. The weight limit
// is already there: strength 6 x 5 = 30.
TEST_F(PlayerStatsTest, TheBlockIsBuiltFromTheRecord) {
    PlayerStats& stats = Spawn();
    ASSERT_EQ(PlayerStats::Instance(), &stats);
    EXPECT_FALSE(stats.AreStatsInitializing);
    EXPECT_EQ(stats.vitality->Value(), 5);
    EXPECT_EQ(stats.perception->Value(), 3);
    EXPECT_EQ(stats.weight->maxValue.Value(), 30);  // strength x 5
    EXPECT_EQ(stats.Health()->maxValue().Value(), 100);
    EXPECT_EQ(stats.Health()->CurrentValue(), 80);
    EXPECT_EQ(stats.hunger->CurrentValue(), 70);
    EXPECT_EQ(stats.stamina->maxValue().Value(), 80);
    EXPECT_EQ(stats.Bruble.Value(), 1200);
    EXPECT_EQ(stats.NEuro.Value(), 7);
    EXPECT_EQ(stats.automatic->Value(), 2);
    EXPECT_EQ(stats.melee->Value(), 5);  // no stored maximum: 5 of 50
    EXPECT_EQ(stats.melee->maxValue.Value(), 50);
    EXPECT_EQ(stats.MoveSpeed()->Value(), 0);  // formula stats wait for their attributes' next change
    SpawnCharacter();
    EXPECT_EQ(stats.MoveSpeed()->Value(), 4);
    EXPECT_EQ(stats.Regeneration()->Value(), 11);
    EXPECT_EQ(stats.stealth->Value(), 12);
    // StoredCharacter sets no visited place, so this entry is present by default.
    EXPECT_EQ(stats.VisitedLocations, (std::vector<std::string>{"Sector_13"}));
}

// A level is gained while the experience is above the threshold, and the threshold is subtracted
// each time. With 1000: 1000 - 150 = 850, - 290 = 560, - 430 = 130, which leaves level 4. The
// event count is one for the change itself plus one for each level, here 1 + 3 = 4.
TEST_F(PlayerStatsTest, ExperienceThresholdsAreStrictAndOneGainMayGiveSeveralLevels) {
    struct Case {
        int gain;
        int level, exp, expChanged, skillPoints;
    };
    const Case cases[] = {
        {150, 1, 150, 1, 0},
        {151, 2, 1, 2, 3},
        {1000, 4, 130, 4, 9},  // thresholds 150, 290, 430; intelligence 3 gives 3 points a level
    };
    PlayerStats& stats = Spawn();
    struct Listener {
        int count = 0;
        void Heard() { ++count; }
    };
    for (const auto& c : cases) {
        stats.characterLevel = 1;
        // The reset happens before the listener is added, so its own change event is not counted.
        stats.SetExp(0);
        stats.SkillPoints = 0;
        Listener listener;
        stats.OnExpChanged.Add(&listener, &Listener::Heard);
        stats.SetExp(stats.Exp() + c.gain);
        // The listener lives for one pass of the loop. Leaving it registered would keep a pointer
        // to a dead object in the event.
        stats.OnExpChanged.Remove(&listener, &Listener::Heard);
        EXPECT_EQ(stats.characterLevel, c.level) << c.gain;
        EXPECT_EQ(stats.Exp(), c.exp) << c.gain;
        EXPECT_EQ(listener.count, c.expChanged) << c.gain;
        EXPECT_EQ(stats.SkillPoints, c.skillPoints) << c.gain;
        EXPECT_EQ(stats.Level()->Value(), c.level);
    }
}

// The thresholds shown elsewhere fit level x 140 + 10. From level 4, 5000 pays for 570, 710, 850,
// 990 and 1130 and leaves 750 at level 9. From level 24, 3500 is above 3370 and gives exactly one
// level, 25.
TEST_F(PlayerStatsTest, TheMilestoneLevelsAreSentToTheAnalytics) {
    engine::Analytics analytics(folder);
    engine_.ProjectContext().Bind(analytics);
    PlayerStats& stats = Spawn();
    stats.characterLevel = 4;
    stats.SetExp(5000);  // levels 5 to 9 in one gain: only 5 is a milestone
    stats.characterLevel = 24;
    stats.SetExp(3500);
    // The analytics object is a local that dies at the end of the test, before the fixture, so the
    // context has to let go of it here.
    engine_.ProjectContext().Unbind<engine::Analytics>();
    const std::string lines = folder.ReadText(std::string(engine::Analytics::kDefaultFile));
    EXPECT_NE(lines.find("\"lvl 5\""), std::string::npos) << lines;
    EXPECT_NE(lines.find("\"lvl 25\""), std::string::npos) << lines;
    EXPECT_EQ(lines.find("\"lvl 6\""), std::string::npos) << lines;
    EXPECT_EQ(lines.find("\"lvl 26\""), std::string::npos) << lines;
}

// The expected points fit 2 plus half the intelligence rounded down, and Educated adds 2 more.
// Intelligence 5 gives 2 + 2 = 4, or 6 with the perk; intelligence 3 with the perk gives 2 + 1 + 2
// = 5.
TEST_F(PlayerStatsTest, SkillPointsALevelFollowIntelligenceAndTheEducatedPerk) {
    struct Case {
        int intelligence;
        bool educated;
        int points;
    };
    const Case cases[] = {{5, false, 4}, {5, true, 6}, {0, false, 2}, {3, true, 5}};
    PlayerStats& stats = Spawn();
    for (const auto& c : cases) {
        stats.intelligence->UpdateBaseValue(c.intelligence);
        stats.activePerks = c.educated ? std::vector<std::string>{"Educated"} : std::vector<std::string>{};
        stats.characterLevel = 1;
        stats.SkillPoints = 0;
        // 151 is one above the first threshold, so each case gains a single level and the points
        // of one level can be read directly.
        stats.SetExp(151);
        EXPECT_EQ(stats.SkillPoints, c.points) << c.intelligence << " " << c.educated;
    }
}

// The booster adds its value once for each full hundred in the gain, and intelligence adds 4 for
// each point whatever the gain. For the first case, 250 + 2 x 10 + 3 x 4 = 282. A gain of 99 holds
// no full hundred, so even a booster of 50 adds nothing.
TEST_F(PlayerStatsTest, BoostersCountWholeHundredsOfAGainOnly) {
    auto& boosters = scene_->CreateObject("Boosters").AddComponent<ExpBoosters>();
    PlayerStats& stats = Spawn();
    std::vector<std::string> logged;
    struct Log {
        std::vector<std::string>* lines;
        void Heard(const std::string& text, engine::Color) { lines->push_back(text); }
    } log{&logged};
    GlobalEvents::OnCharacterLog.Add(&log, &Log::Heard);
    struct Case {
        float booster;
        int intelligence, gain, added;
    };
    const Case cases[] = {{10, 3, 250, 282}, {50, 0, 99, 99}, {0, 1, 10, 14}};
    for (const auto& c : cases) {
        boosters.ExpBooster = c.booster;
        stats.intelligence->UpdateBaseValue(c.intelligence);
        stats.characterLevel = 100;  // no level-up on the way
        stats.SetExp(0);
        stats.AddExp(c.gain);
        EXPECT_EQ(stats.Exp(), c.added) << c.gain;
        // The log reports the amount after boosters and intelligence, not the raw gain.
        EXPECT_EQ(logged.back(), "+" + std::to_string(c.added) + "exp");
    }
    GlobalEvents::OnCharacterLog.Remove(&log, &Log::Heard);

    engine::Ref<engine::SceneObject> second = &scene_->CreateObject("More boosters");
    second->AddComponent<ExpBoosters>();  // a second copy removes its own object
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(ExpBoosters::Instance(), &boosters);
}

// Medicine, craft and trade receive half of the given amount, rounded down on each call. Two calls
// of 5 and 1 therefore give 2 + 0, not the 3 that halving their sum would give.
TEST_F(PlayerStatsTest, SkillExperienceGoesToTheTrainedSkill) {
    PlayerStats& stats = Spawn();
    stats.AddMedicineExp(5);
    EXPECT_EQ(stats.medicineExp->Exp(), 2);
    stats.AddMedicineExp(1);
    EXPECT_EQ(stats.medicineExp->Exp(), 2);
    stats.AddCraftExp(7);
    stats.AddTradeExp(9);
    EXPECT_EQ(stats.craftExp->Exp(), 3);
    EXPECT_EQ(stats.tradeExp->Exp(), 4);

    // Level 1 costs 102 and level 2 costs 108, which reaches the stored maximum of 3. The
    // remaining 1290 is cut to level 3's threshold of 118.
    stats.AddWeaponExp(1500, BookBuff::Sniper);  // a book at sniper level 1 of 3
    EXPECT_EQ(stats.sniperRifle->Value(), 3);
    EXPECT_EQ(stats.sniperRifleExp->Exp(), 118);
    stats.AddWeaponExp(50, BookBuff::Trade);  // trains nothing here
    EXPECT_EQ(stats.tradeExp->Exp(), 4);

    // Without a named book the gain goes to the skill of the weapon in hand. With no character, or
    // with empty hands, it is dropped and does not fall to a default skill, which the pistol check
    // confirms.
    stats.AddWeaponExp(500);  // no character, no hands
    Character& character = SpawnCharacter();
    auto& hands = character.Owner().AddComponent<ActiveTool>();
    // The character reaches its hands through this pointer, and the hands reach the weapon through
    // SetItem. The weapon's type then picks the skill to train.
    character.ActiveTool = &hands;
    stats.AddWeaponExp(500);  // empty hands
    EXPECT_EQ(stats.pistolExp->Exp(), 0);
    auto shotgun = std::make_shared<MainWeapon>();
    shotgun->WeaponType = WeaponType::Shotgun;
    hands.SetItem(shotgun);
    stats.AddWeaponExp(40);
    EXPECT_EQ(stats.shotgunExp->Exp(), 40);
    EXPECT_EQ(stats.pistolExp->Exp(), 0);
}

// A level-up writes the save without a call to a save method. Since 211 crosses two thresholds,
// the file has to end with the state after the second one: level 3 and 211 - 102 - 108 = 1.
TEST_F(PlayerStatsTest, ASkillLevelUpWritesTheNewLevelWithTheSpentExperience) {
    PlayerStats& stats = Spawn();
    SpawnCharacter();
    stats.AddWeaponExp(211, BookBuff::Pistol);  // level 1 to 3: 102 + 108 spent, 1 left
    const SessionData stored = Stored();
    EXPECT_EQ(stored.stats.pistol.CurrentValue, 3);
    EXPECT_EQ(stored.stats.pistolExp, 1);
}

// Bandits go from 95 to 105 and are cut to 100, while Loners go from 5 to -5 and are held at 0.
// Scientists may become negative. A faction that is not in the block's list reads as 0.
TEST_F(PlayerStatsTest, ReputationIsCappedAndOnlyTwoFactionsGoBelowZero) {
    PlayerStats& stats = Spawn({{"Bandits", 95}, {"Loners", 5}, {"Scientists", -95}});
    Fraction bandits, loners, scientists;
    bandits.fractionName = "Bandits";
    loners.fractionName = "Loners";
    scientists.fractionName = "Scientists";
    int changed = 0;
    struct Listener {
        int* count;
        void Heard() { ++*count; }
    } listener{&changed};
    stats.OnFractionReputationChanged.Add(&listener, &Listener::Heard);

    stats.UpdateFractionReputation(bandits, 10);
    stats.UpdateFractionReputation(loners, -10);
    stats.UpdateFractionReputation(scientists, -10);
    EXPECT_EQ(stats.GetFractionReputation(bandits), 100);
    EXPECT_EQ(stats.GetFractionReputation(loners), 0);
    EXPECT_EQ(stats.GetFractionReputation(scientists), -105);
    EXPECT_EQ(changed, 3);

    // The overload taking FractionData finds the faction by name and ignores the 0 passed with it:
    // -105 + 10 = -95. Unlike the Fraction overload above, it stops at -100 on the way down.
    stats.UpdateFractionReputation(SessionData::FractionData("Scientists", 0), 10);
    EXPECT_EQ(stats.GetFractionReputation(scientists), -95);
    stats.UpdateFractionReputation(SessionData::FractionData("Scientists", 0), -10);
    EXPECT_EQ(stats.GetFractionReputation(scientists), -100);
    Fraction stranger;
    stranger.fractionName = "Strangers";
    EXPECT_EQ(stats.GetFractionReputation(stranger), 0);
}

// The stored health of 80 minus 12.5 leaves 67.5. The log entry keeps the fraction and carries its
// colour as a separate argument, unlike the low health warning, which puts a colour tag in its
// text.
TEST_F(PlayerStatsTest, DamageLowersHealthAndIsLoggedInRed) {
    PlayerStats& stats = Spawn();
    std::vector<std::pair<std::string, engine::Color>> logged;
    struct Log {
        std::vector<std::pair<std::string, engine::Color>>* lines;
        void Heard(const std::string& text, engine::Color color) { lines->emplace_back(text, color); }
    } log{&logged};
    GlobalEvents::OnCharacterLog.Add(&log, &Log::Heard);
    stats.TakeDamage(12.5f);
    GlobalEvents::OnCharacterLog.Remove(&log, &Log::Heard);
    EXPECT_FLOAT_EQ(stats.Health()->CurrentValue(), 67.5f);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].first, "-12.5");
    EXPECT_EQ(logged[0].second, (engine::Color{1, 0, 0, 1}));
}

TEST_F(PlayerStatsTest, BelowAQuarterOfItsMaximumHealthWarnsInTheGameLog) {
    testing_support::ShownLog log(engine_, *scene_);
    PlayerStats& stats = Spawn();
    SpawnCharacter();
    stats.TakeDamage(55);  // 25 of 100: not below a quarter
    EXPECT_TRUE(log.Lines().empty());
    stats.TakeDamage(0.5f);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"<color=red>" + L::Localize("Warnings.LowHealth")});
}

// Loading puts the experience in place without running the level-up loop, so a stored 500 at level
// 1 survives the arrival of a character too. Even a gain of 0 runs the loop, and the surplus then
// turns into levels.
TEST_F(PlayerStatsTest, StoredExperienceAboveItsThresholdLoadsAsItIsUntilTheNextGain) {
    record_->exp = 500;
    PlayerStats& stats = Spawn();
    SpawnCharacter();
    EXPECT_EQ(stats.Exp(), 500);
    EXPECT_EQ(stats.characterLevel, 1);
    stats.AddExpNoBuff(0);  // 500 - 150 - 290
    EXPECT_EQ(stats.characterLevel, 3);
    EXPECT_EQ(stats.Exp(), 60);
}

// A scene name is stored as a key with an underscore before its number, and comparing keys is what
// stops a second Sector13. The menu is not a location and leaves no entry.
TEST_F(PlayerStatsTest, VisitedLocationsAreKeptAsKeysOnce) {
    PlayerStats& stats = Spawn();
    stats.AddVisitedLocation("Menu");
    stats.AddVisitedLocation("Sector13");
    stats.AddVisitedLocation("Sector6");
    stats.AddVisitedLocation("Sector13");
    EXPECT_EQ(stats.VisitedLocations, (std::vector<std::string>{"Sector_13", "Sector_6"}));
}

// Covers both directions of the health value: a stored 0 must raise the zero event on loading, and
// a small positive value must not be turned into 0 by saving.
TEST_F(PlayerStatsTest, AStoredDeadCharacterIsToldSoAndALivingOneIsNeverStoredDead) {
    record_->stats.CurrentHealth = 0;
    auto& object = scene_->CreateObject("Stats");
    object.SetActive(false);
    auto& stats = object.AddComponent<PlayerStats>();
    object.SetActive(true);
    int zero = 0;
    struct Listener {
        int* count;
        void Heard(StatsSystem::Requirement&) { ++*count; }
    } listener{&zero};
    // Added after activation but before time advances, so the listener is in place when the build
    // applies the stored 0. Spawn would return too late for this.
    stats.Health()->OnCurrentValueZero.Add(&listener, &Listener::Heard);
    Advance(0.2);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(stats.Health()->CurrentValue(), 0);

    SpawnCharacter();
    // Saving drops the fraction, which would make 0.4 a dead character's 0. A value between 0 and
    // 1 is stored as 1 instead, while a true 0 stays 0.
    stats.Health()->SetCurrentValue(0.4f);
    stats.SaveCurrentStats();
    EXPECT_EQ(Stored().stats.CurrentHealth, 1);
    stats.Health()->SetCurrentValue(0);
    stats.SaveCurrentStats();
    EXPECT_EQ(Stored().stats.CurrentHealth, 0);
}

// A save made during the build could overwrite the file with half-loaded values, so SaveAllData
// does nothing until the build has ended. The character is added first to show that its presence
// does not lift this rule.
TEST_F(PlayerStatsTest, NothingIsWrittenWhileTheStatsInitialise) {
    SpawnCharacter();
    auto& stats = scene_->CreateObject("Stats").AddComponent<PlayerStats>();  // loading writes no money
    ASSERT_TRUE(stats.AreStatsInitializing);
    stats.SaveAllData();
    EXPECT_FALSE(FileExists());
    Advance(0.2);
    stats.SaveAllData();
    EXPECT_TRUE(FileExists());
}

// The stored maximum is the base value without modifiers. Saving the full value would add a worn
// bonus again on each load. Here the base is 10 + 10 = 20 and the worn 5 makes 25, but 20 goes to
// the file.
TEST_F(PlayerStatsTest, WornBonusesOnASkillMaximumAreNotSavedButItsBaseIs) {
    PlayerStats& stats = Spawn();
    SpawnCharacter();
    auto worn = std::make_shared<StatModifier>(5, StatModType::Flat);
    worn->CurrentValue = 5;
    stats.pistol->maxValue.AddModifier(worn);
    stats.pistol->maxValue.SetBaseValue(stats.pistol->maxValue.BaseValue() + 10);  // a magazine's rise
    EXPECT_EQ(stats.pistol->maxValue.Value(), 25);
    stats.SaveSkillStats();
    EXPECT_EQ(Stored().stats.pistol.MaxValue, 20);
}

// Returning to the default speed recomputes the value from agility and the modifiers instead of
// restoring a remembered number, so the running bonus survives: 4 x 1.5 = 6.
TEST_F(PlayerStatsTest, TheDefaultSpeedKeepsItsModifiers) {
    PlayerStats& stats = Spawn();
    SpawnCharacter();
    auto run = std::make_shared<StatModifier>(0.5f, StatModType::PercentAdd);
    run->CurrentValue = 0.5f;
    stats.MoveSpeed()->AddModifier(run);
    stats.MoveSpeed()->SetValue(1);
    stats.ReturnDefaultSpeedAsync();
    // The wait is about two seconds: the forced speed of 1 still holds after 1.9 and is gone by
    // 2.1. Both checks are needed to notice a return that comes too early or too late.
    Advance(1.9);
    EXPECT_EQ(stats.MoveSpeed()->Value(), 1);
    Advance(0.2);
    EXPECT_EQ(stats.MoveSpeed()->Value(), 6);  // agility 4, x 1.5
}

// Changes a wide range of fields, saves, and loads them into a new block. Whole numbers are
// stored, so 4321.9 rubles come back as 4321 and 55.5 health as 55. The gear bonus on strength
// must be missing afterwards, leaving the base of 6.
TEST_F(PlayerStatsTest, ASavedStatBlockComesBackWholeFromItsFile) {
    PlayerStats& stats = Spawn({{"Bandits", 0}, {"Scientists", 0}});
    SpawnCharacter();
    stats.vitality->UpdateBaseValue(7);
    auto gear = std::make_shared<StatModifier>(3, StatModType::Flat);
    gear->CurrentValue = 3;
    stats.strength->AddModifier(gear);  // worn: not stored
    stats.characterLevel = 4;
    stats.SetExp(77);
    stats.SkillPoints = 12;
    stats.Bruble.SetValue(4321.9f);
    stats.NEuro.SetValue(15);
    stats.Health()->SetCurrentValue(55.5f);
    stats.hunger->SetCurrentValue(44);
    stats.thirst->SetCurrentValue(33);
    stats.stamina->SetCurrentValue(22);
    stats.AddWeaponExp(150, BookBuff::Automatic);
    stats.AddVisitedLocation("Sector20");
    Fraction scientists;
    scientists.fractionName = "Scientists";
    stats.UpdateFractionReputation(scientists, -30);
    // The award calendar is kept in the settings store under keys ending in the character's name.
    // That store stays bound while the block is replaced, so these fields return by another way
    // than the stats.
    stats.DayOfRewards = 4;
    stats.calendarGUID = "spring";
    stats.SetTakeRewardDate(std::chrono::year{2026} / 12 / 28);
    stats.SaveAllData();

    // A new run: the record is read back from its file and a fresh block is built from it.
    auto reloaded = std::make_shared<SessionData>(Stored());
    // The old character and block have to be gone, and the instance reset, before the next Spawn;
    // otherwise the new block would remove itself as a second copy. The session is switched before
    // spawning because the build reads it.
    PlayerFactory::SetLocalCharacter(nullptr);
    stats.Owner().Destroy();
    Frame();
    PlayerStats::ResetInstance();
    LoadResources::SetCurrentSessionData(reloaded);
    PlayerStats& again = Spawn({{"Bandits", 0}, {"Scientists", 0}});
    SpawnCharacter();

    EXPECT_EQ(again.vitality->Value(), 7);
    EXPECT_EQ(again.strength->Value(), 6);
    EXPECT_EQ(again.characterLevel, 4);
    EXPECT_EQ(again.Exp(), 77);
    EXPECT_EQ(again.SkillPoints, 12);
    EXPECT_EQ(again.Bruble.Value(), 4321);
    EXPECT_EQ(again.NEuro.Value(), 15);
    EXPECT_EQ(again.Health()->CurrentValue(), 55);
    EXPECT_EQ(again.hunger->CurrentValue(), 44);
    EXPECT_EQ(again.thirst->CurrentValue(), 33);
    EXPECT_EQ(again.stamina->CurrentValue(), 22);
    EXPECT_EQ(again.automatic->Value(), 3);  // level 2 past its 108
    EXPECT_EQ(again.automaticExp->Exp(), 42);
    EXPECT_EQ(again.VisitedLocations, (std::vector<std::string>{"Sector_13", "Sector_20"}));
    EXPECT_EQ(again.GetFractionReputation(scientists), -30);
    EXPECT_EQ(again.DayOfRewards, 4);
    EXPECT_EQ(again.calendarGUID, "spring");
    EXPECT_EQ(again.takeRewardDateString, "2026-12-28");
}

// Follows one level-up through its three effects: the offline label, the online label and a
// delayed quest check. The labels sit on a child of the character, and their text pointers are set
// before the first gain.
TEST_F(PlayerStatsTest, ALevelUpRefreshesTheCharactersLabelAndStartsTheQuestCheck) {
    auto& quests = scene_->CreateObject("Quests").AddComponent<MainQuestManager>();
    PlayerStats& stats = Spawn();
    Character& character = SpawnCharacter();
    auto& labelObject = character.Owner().CreateChild("Label");
    auto& name = labelObject.CreateChild("Name").AddComponent<engine::UiText>();
    auto& level = labelObject.CreateChild("Level").AddComponent<engine::UiText>();
    auto& label = labelObject.AddComponent<EntityInfoLabel>();
    label.nameText = &name;
    label.levelText = &level;

    auto& onlineName = labelObject.CreateChild("Online name").AddComponent<engine::UiText>();
    auto& onlineLevel = labelObject.CreateChild("Online level").AddComponent<engine::UiText>();
    auto& online = labelObject.AddComponent<OnlineEntityInfoLabel>();
    online.nameText = &onlineName;
    online.levelText = &onlineLevel;

    stats.SetExp(151);
    EXPECT_EQ(onlineName.Text(), "Tester");  // offline the online label writes its own texts
    EXPECT_EQ(onlineLevel.Text(), level.Text());
    EXPECT_EQ(name.Text(), "Tester");
    EXPECT_EQ(level.Text(),
              L::Localize("DescWords.Lvl") + " <color=" + ItemRarityColors::GetRarityColorHex("Common") + ">2</color>");
    // One start check for each level gained, each ending 2000 ms after its level, beside the manager's own
    // check at its start.
    EXPECT_EQ(quests.PendingChecks(), 2);
    // Starting from 1, the total is 722. Level 2 takes 290 and leaves 432, which is just above
    // level 3's 430, so level 4 is reached with 2 left.
    stats.SetExp(stats.Exp() + 290 + 431);  // two levels more at once
    EXPECT_EQ(stats.characterLevel, 4);
    EXPECT_EQ(quests.PendingChecks(), 4);
    // The manager's own check began before Spawn let 0.2 seconds pass, so it ends first and three
    // remain. The level checks were all started at the same moment of scene time and end together
    // at two seconds.
    Advance(1.95);
    EXPECT_EQ(quests.PendingChecks(), 3);
    Advance(0.1);
    EXPECT_EQ(quests.PendingChecks(), 0);
}

// Each gain is one above the threshold of the current level: 430, 570 and 710. Reaching level 5
// opens the panel and stores showRate; with that setting present, level 6 leaves the closed panel
// closed.
TEST_F(PlayerStatsTest, TheRatePromptComesOnceFromLevelFive) {
    auto& periphery = scene_->CreateObject("Periphery").AddComponent<Periphery>();
    auto& panel = scene_->CreateObject("Rate");
    panel.SetActive(false);
    periphery.ratePanel = &panel;
    PlayerStats& stats = Spawn();
    stats.characterLevel = 3;
    stats.SetExp(431);  // to level 4
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FALSE(settings.HasKey("showRate"));
    stats.SetExp(571);  // to level 5
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(settings.GetString("showRate"), "yes");
    panel.SetActive(false);
    stats.SetExp(711);
    EXPECT_FALSE(panel.ActiveSelf());
}

// Both calls carry the same arguments and differ in the sender alone, so the sender's number
// decides whether the text changes. The call from another number is ignored without touching the
// label.
TEST_F(PlayerStatsTest, OnlyTheOwnerOfACharacterMaySetItsNameAndLevel) {
    engine_.ProjectContext().Bind(testing_support::LastingRegistry([](engine::ComponentRegistry& made) {
        made.Register<engine::NetworkView>("NetworkView");
        made.Register<OnlineEntityInfoLabel>("OnlineEntityInfoLabel");
    }));
    auto& labelObject = scene_->CreateObject("Label");
    auto& view = labelObject.AddComponent<engine::NetworkView>();
    auto& name = labelObject.CreateChild("Name").AddComponent<engine::UiText>();
    auto& label = labelObject.AddComponent<OnlineEntityInfoLabel>();
    label.nameText = &name;
    const engine::NetArray arguments{engine::ToNet(std::string("Impostor")), engine::ToNet(99)};
    engine::CallInfo stranger{.sender = view.OwnerNumber() + 3, .replay = false, .view = &view};
    view.Dispatch("SyncText", arguments, stranger);
    EXPECT_EQ(name.Text(), "");
    engine::CallInfo owner{.sender = view.OwnerNumber(), .replay = false, .view = &view};
    view.Dispatch("SyncText", arguments, owner);
    EXPECT_EQ(name.Text(), "Impostor");
}

}  // namespace
}  // namespace greyfen

namespace greyfen {
namespace {

// Changing a currency writes the money back to the record. The second arrival therefore has to
// read both amounts before it sets either one, or the euro in the record would be replaced by the
// block's old 7.
TEST_F(PlayerStatsTest, ACharacterArrivingReloadsBothCurrenciesFromItsRecord) {
    PlayerStats& stats = Spawn();
    SpawnCharacter();
    record_->stats.rubles = 50;
    record_->stats.euro = 99;  // setting the rubles first must not overwrite this with the old value
    SpawnCharacter();
    EXPECT_EQ(stats.Bruble.Value(), 50);
    EXPECT_EQ(stats.NEuro.Value(), 99);
}

// No save method is called here; setting the currency writes the file by itself. That link has to
// work again after the object was deactivated and activated.
TEST_F(PlayerStatsTest, MoneyIsStillSavedAtOnceAfterTheBlockIsHiddenAndShownAgain) {
    PlayerStats& stats = Spawn();
    SpawnCharacter();
    stats.Owner().SetActive(false);
    stats.Owner().SetActive(true);
    stats.NEuro.SetValue(42);
    EXPECT_EQ(Stored().stats.euro, 42);
}

// The Ref becomes empty when its target is destroyed, so it can be tested after the second block
// is gone, where a plain reference would dangle.
TEST_F(PlayerStatsTest, ASecondBlockRemovesItselfAndLeavesTheFirstInPlace) {
    PlayerStats& first = Spawn();
    engine::Ref<PlayerStats> second = &scene_->CreateObject("More stats").AddComponent<PlayerStats>();
    Advance(0.2);
    EXPECT_EQ(PlayerStats::Instance(), &first);
    EXPECT_FALSE(second);
}

// The save must exist before the session is cleared, since the first stored character is then the
// source of the record. Changes also have to reach that file, as each use reads a new copy and an
// edit in memory would be lost.
TEST_F(PlayerStatsTest, WithNoCharacterChosenTheSavesGoToTheFirstStoredOne) {
    SaveLoad::CreateNewSave(*record_);
    LoadResources::SetCurrentSessionData(nullptr);  // the record is read from the save folder on every use
    PlayerStats& stats = Spawn();
    SpawnCharacter();
    stats.Bruble.SetValue(777);
    stats.SaveAllData();
    EXPECT_EQ(Stored().stats.rubles, 777);
}

// The build is not tied to the object being active. If hiding stopped it, the block would stay in
// its initialising state and refuse to save.
TEST_F(PlayerStatsTest, HidingTheBlockWhileItIsBuiltStillFinishesTheBuild) {
    auto& stats = scene_->CreateObject("Stats").AddComponent<PlayerStats>();
    ASSERT_TRUE(stats.AreStatsInitializing);
    stats.Owner().SetActive(false);
    Advance(0.2);
    EXPECT_FALSE(stats.AreStatsInitializing);
    EXPECT_EQ(stats.Health()->CurrentValue(), 80);
}

// The calendar keys end with the character's name, so without a character a save would write them
// bare and share them between characters. The same call stores them once a character is present.
TEST_F(PlayerStatsTest, WithoutACharacterTheAwardCalendarStoresNothing) {
    PlayerStats& stats = Spawn();
    stats.DayOfRewards = 4;
    stats.SaveAllData();  // as on quitting from the menu, no character chosen
    for (const char* key : {"DayOfRewards", "CalendarGUID", "takeRewardDateString"}) EXPECT_FALSE(settings.HasKey(key));
    SpawnCharacter();
    stats.SaveAllData();
    EXPECT_EQ(settings.GetInt("DayOfRewardsTester"), 4);
}

// A date is taken when the whole text is a valid calendar day. Text that is no date, a day that
// does not exist such as 30 February, and extra characters at the end each leave the default in
// place.
TEST_F(PlayerStatsTest, AMissingEmptyOrBadAwardDateLeavesThePresentOne) {
    struct Case {
        const char* stored;  // nullptr: no setting
        const char* read;
    };
    for (const Case& c :
         {Case{nullptr, "2000-09-12"}, Case{"", "2000-09-12"}, Case{"soon", "2000-09-12"},
          Case{"2026-02-30", "2000-09-12"}, Case{"2026-1-28x", "2000-09-12"}, Case{"2026-12-28", "2026-12-28"}}) {
        if (c.stored) {
            settings.SetString("takeRewardDateStringTester", c.stored);
        } else {
            settings.DeleteKey("takeRewardDateStringTester");
        }
        PlayerStats& stats = Spawn();
        EXPECT_EQ(stats.takeRewardDateString, c.read) << (c.stored ? c.stored : "(none)");
        // A new block is needed for each case because the setting is read during the build. The
        // old one must be removed completely first, or the next Spawn would produce a second copy.
        stats.Owner().Destroy();
        Frame();
        PlayerStats::ResetInstance();
    }
}

}  // namespace
}  // namespace greyfen
