#pragma once

#include "core/saves/session_data.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "model/stats/attribute.h"
#include "model/stats/formula_stat.h"
#include "model/stats/limited_stat.h"
#include "model/stats/modifiable_stat.h"
#include "model/stats/requirement.h"
#include "model/stats/stat_modifier.h"
#include "player/stats/base_stats.h"
#include "player/stats/skill_exp.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
class SettingsStore;
}  // namespace engine

namespace greyfen {

class AwardsCalendar;
class Fraction;
class PlayerFactory;
class Character;
class ImageFadeOut;
class StatsHander;

/// Which skill a book trains, and so which experience it gives.
enum class BookBuff;

/// The local player's stat block: six attributes, ten skills with their experience, the formula stats of the
/// attributes, armours and radiation, the four needs, experience and level with skill points, two currencies,
/// reputation with each faction, the visited locations and the award-calendar state. One per game scene,
/// reached through Instance(). It is built from the current save record when the scene is wired and writes
/// itself back into that record (and the record to its file) step by step.
///
/// The stats themselves (the unique pointers below) exist once Init has run; Bruble, NEuro and
/// additionalHealth exist from construction.
class PlayerStats final : public BaseStats {
public:
    static void Describe(engine::Schema<PlayerStats>& schema);

    PlayerStats();
    ~PlayerStats() override;

    /// The stat block of the game scene, or nullptr.
    static PlayerStats* Instance();
    /// Forgets the instance (tests).
    static void ResetInstance();

    /// The stand-in for the reach of the scene's wiring: makes this the instance, reloads the stats from each
    /// new character's record, builds the stat block from the current record and saves money on each change.
    void Init(PlayerFactory* playerFactory);

    // --- Experience and level -------------------------------------------------------------------------------
    int Exp() const { return exp; }
    /// Sets the experience and applies the level-up rule; quests add their reward this way, unboosted.
    void SetExp(int value);
    /// Adds boosted experience and shows it in the character log.
    void AddExp(int value);
    /// Adds experience unboosted and shows it in green.
    void AddExpNoBuff(int value);
    /// Adds experience to the skill of the weapon in the local character's hands; nothing without one.
    void AddWeaponExp(int exp);
    /// Adds experience to the skill that a book trains and shows it in yellow.
    void AddWeaponExp(int exp, BookBuff bookBuff);
    /// Each adds exp / 2 (whole) to its skill.
    void AddMedicineExp(int exp);
    void AddCraftExp(int exp);
    void AddTradeExp(int exp);
    /// Adds 10 skill points.
    void AddSkillPoints() { SkillPoints += 10; }
    /// Whether an active perk slot holds the perk of that name key.
    bool CheckPerk(std::string_view perkName) const;

    // --- BaseStats --------------------------------------------------------------------------------------------
    /// A new "Level" attribute with the character level as its base, at each read.
    std::shared_ptr<StatsSystem::Attribute> Level() const override;
    /// The character's name: "" without a local character, the record's name offline, the room nickname online.
    std::string Name() const override;
    void SetName(std::string) override {}
    StatsSystem::Requirement* Health() const override { return health.get(); }
    StatsSystem::FormulaStat* SeeDistance() const override { return seeDistance.get(); }
    StatsSystem::FormulaStat* Regeneration() const override { return regeneration.get(); }
    StatsSystem::FormulaStat* MoveSpeed() const override { return moveSpeed.get(); }
    /// Accumulated radiation, 0 and up.
    StatsSystem::ModifiableStat* RadiationLevel() const { return radiationLevel.get(); }

    /// Lowers health, logs the damage, flashes the damage image when it is shown and warns below a quarter of
    /// the maximum.
    void TakeDamage(float damage);

    // --- Radiation and stamina ---------------------------------------------------------------------------------
    /// A dose through the radiation armour: a positive dose is divided by the armour, or by 1 when the armour
    /// is below 1 (worn-out gear never enlarges a dose). Nothing while the health maximum is 0 or less; the
    /// level never falls below 0 and has no upper bound.
    void AffectRadiationLevel(float value);
    /// A dose without armour; nothing while the health maximum is 0 or less; never below 0.
    void AffectRadiationLevelIgnoringArmor(float value);
    /// Adds value (negative to heal) and keeps the level within 0 .. 100.
    void HealRadiation(float value);
    /// The radiation modifier of the health maximum becomes minus value; health above the new maximum is
    /// lowered to it.
    void AffectMaxHealthByRadiation(float value);
    /// The stamina rule: below 30 the sleepy effect starts for 60 s and vigour ends; above 40 sleepiness ends.
    void CheckStaminaLevel(StatsSystem::Requirement& requirement);
    /// The need-tick component of the game scene, once it has started.
    engine::Ref<greyfen::StatsHander> StatsHander;

    // --- Persistence -------------------------------------------------------------------------------------------
    /// Loads the stat block from a record; the character level, the carry weight and the needs stay.
    void LoadStats(const SessionData& data);
    /// Restores health, hunger, thirst and stamina from the current record.
    void UpdateCurrentStatValues();
    /// Every save step in order; nothing while the stats initialise.
    void SaveAllData();
    void SaveMoney();
    void SaveLvl();
    void SaveExp();
    void SaveSkillPoints();
    void SaveVisitedLocations();
    void SaveCurrentStats();
    /// The attribute bases (perception is not written).
    void SaveStats();
    /// Each skill as its level and its maximum's base (the raises of magazines included, worn and buff
    /// bonuses not), with its experience.
    void SaveSkillStats();
    /// SaveStats and SaveSkillStats in one write of the file (a magazine raises either).
    void SaveStatsAndSkills();
    void SaveFractionData();
    void SaveCalendarData();

    // --- Reputation and places -------------------------------------------------------------------------------
    int GetFractionReputation(const Fraction& fraction) const;
    /// Adds to the faction's reputation, at most 100; then every entry but "Scientists" and "Organization"
    /// below 0 is raised to 0.
    void UpdateFractionReputation(const Fraction& fraction, int value);
    /// The same with the sum kept within -100 .. 100.
    void UpdateFractionReputation(const SessionData::FractionData& fraction, int value);
    /// "Sector13" is kept as "Sector_13", once; names shorter than 7 characters are ignored.
    void AddVisitedLocation(std::string_view location);

    /// The Survivor perk's extra maximum health: the character level, or 0.
    void UpdateAdditionalHealth(bool hasSurvivor);
    void AffeectSeeDistanceBySight(const StatsSystem::StatModifierPtr& modifier);
    void RemoveSeeDistanceBySight(const StatsSystem::StatModifierPtr& modifier);
    /// Two seconds later, recomputes the move speed (gear, buff and run modifiers kept).
    void ReturnDefaultSpeedAsync();
    void ReturnDefaultSpeed();

    /// The date of the last award taken; a set stores it as "yyyy-MM-dd".
    std::chrono::year_month_day takeRewardDate() const;
    void SetTakeRewardDate(std::chrono::year_month_day date);

    /// Unused by the game: zeroes the bases of the attributes, the skills and six armours.
    void ResetAllStats();
    void SetMinLevel();
    /// Forever: waits the need's tick rate, then invokes its tick method.
    engine::Routine RequirementTick(StatsSystem::Requirement& requirement);

    // --- Lists for panels, built anew at each read ------------------------------------------------------------
    std::vector<StatsSystem::FormulaStat*> FormulaStats() const;
    std::vector<StatsSystem::Attribute*> Attributes() const;
    std::vector<StatsSystem::ModifiableStat*> ModifiableStats() const;
    std::vector<StatsSystem::LimitedStat*> LimitedStats() const;
    std::vector<StatsSystem::Requirement*> Requirements() const;
    static constexpr float interactDistance = 3;

    // --- The stats ---------------------------------------------------------------------------------------------
    std::unique_ptr<StatsSystem::Attribute> vitality, agility, strength, intelligence, luck, perception;

    std::unique_ptr<StatsSystem::LimitedStat> pistol, automatic, shotgun, sniperRifle, melee, explosion;
    std::unique_ptr<StatsSystem::LimitedStat> medicine, craft, trade;
    /// The carry limit: its maximum follows strength x 5.
    std::unique_ptr<StatsSystem::LimitedStat> weight;
    std::unique_ptr<SkillExp> pistolExp, automaticExp, shotgunExp, sniperRifleExp, meleeExp, explosionExp;
    std::unique_ptr<SkillExp> medicineExp, craftExp, tradeExp, weightExp;

    std::unique_ptr<StatsSystem::FormulaStat> stealth;

    std::unique_ptr<StatsSystem::ModifiableStat> physArmor, chemicalArmor, radArmor, psiArmor, gravArmor, fireArmor,
        electricArmor, frostArmor;
    std::unique_ptr<StatsSystem::ModifiableStat> vortexArmor;  ///< nothing reads it
    /// Radiation taken per tick regardless of armour.
    std::unique_ptr<StatsSystem::ModifiableStat> roentgenPerTick;

    std::unique_ptr<StatsSystem::Requirement> hunger, stamina, thirst;

    /// Rubles and the premium currency: counters held in their value, maxima unused.
    StatsSystem::LimitedStat Bruble{"Bruble"};
    StatsSystem::LimitedStat NEuro{"Neuro"};

    // --- Other state -------------------------------------------------------------------------------------------
    int characterLevel = 1;
    int SkillPoints = 0;
    /// Extra maximum health (the Survivor perk); flat, order 0.
    StatsSystem::StatModifierPtr additionalHealth;
    /// Minus the radiation, on the maximum health; made when the stats are built.
    StatsSystem::StatModifierPtr radiationStatModifier;
    std::vector<std::string> VisitedLocations;
    /// The factions and the player's reputation with each (authored).
    std::vector<SessionData::FractionData> playerFractionRelations;
    engine::Event<> OnFractionReputationChanged;
    engine::Event<> OnExpChanged;
    /// The stored needs were loaded: they are set without their change events, so whoever shows them redraws.
    engine::Event<> OnCurrentValuesLoaded;
    bool AreStatsInitializing = false;
    std::string Class;
    bool IsDead = false;
    /// The name keys of the perks in the active perk slots, kept by the perk panel.
    std::vector<std::string> activePerks;
    std::string calendarGUID;
    int DayOfRewards = 1;
    std::string takeRewardDateString = "2000-09-12";
    std::string MyGroup;
    /// The award-calendar window (authored).
    engine::Ref<AwardsCalendar> awardsCalendar;
    /// The red flash over the screen, started by each hit while it is shown (authored).
    engine::Ref<ImageFadeOut> inventoryDamageImage;

protected:
    void Inject(engine::Container& container) override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Task<> InitializeStats();
    engine::Task<> ReturnDefaultSpeedLater();
    void OnCharacterCreated(Character* character);
    void SubscribeMoney();
    void OnCurrencyChanged(StatsSystem::ModifiableStat& currency);
    void OnPauseOrQuit();
    void LoadFractionData(const SessionData& data);
    /// Raises every reputation below 0 to 0, but those of "Scientists" and "Organization".
    void ClampReputations();
    void LoadCalendarData(const SessionData& data);
    void LevelUp();
    void RefreshLabel();
    /// What SaveStats and SaveSkillStats put into the record, without writing it.
    void StoreStats(SessionData& record) const;
    void StoreSkillStats(SessionData& record) const;
    /// Stores the attributes, the skills or both, then writes the record once.
    void SaveParts(bool attributes, bool skills);
    /// The current record, or nullptr.
    static std::shared_ptr<SessionData> Record();
    /// Writes the record to its file; a failure is logged, and the next save tries again.
    static void WriteRecord(SessionData& record);

    std::unique_ptr<StatsSystem::FormulaStat> stealthFormula_;
    std::unique_ptr<StatsSystem::FormulaStat> weightLimit_;
    std::unique_ptr<StatsSystem::FormulaStat> hungerMaximum_, healthMaximum_, staminaMaximum_, thirstMaximum_;
    std::unique_ptr<StatsSystem::Requirement> health;
    std::unique_ptr<StatsSystem::FormulaStat> regeneration, moveSpeed, seeDistance;
    std::unique_ptr<StatsSystem::ModifiableStat> radiationLevel;

    int exp = 0;
    engine::Ref<PlayerFactory> playerFactory_;
    engine::SettingsStore* settings_ = nullptr;
    bool moneySubscribed_ = false;
    bool initialized_ = false;  ///< Init has run: the money is saved on every change while enabled
    /// The visited list is the record's own since it was loaded from it or saved into it.
    bool visitedSharedWithRecord_ = false;
};

}  // namespace greyfen
