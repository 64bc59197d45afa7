#include "player/stats/player_stats.h"

#include "core/events/global_events.h"
#include "core/helpers/rounding.h"
#include "core/log/game_log.h"
#include "core/popups/messenger.h"
#include "core/popups/new_level_message.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "core/text/number_text.h"
#include "engine/analytics/analytics.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/storage/settings_store.h"
#include "model/items/item.h"
#include "model/items/item_enums.h"
#include "model/items/weapon.h"
#include "online/calendar/awards_calendar.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/effects/my_effect_panel.h"
#include "player/feedback/image_fade_out.h"
#include "player/spawn/player_factory.h"
#include "player/stats/exp_boosters.h"
#include "quests/fractions/fraction.h"
#include "quests/main_quests/main_quest_manager.h"
#include "ui/labels/entity_info_label.h"
#include "ui/labels/online_entity_info_label.h"
#include "ui/periphery/periphery.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace greyfen {
namespace {

using StatsSystem::Attribute;
using StatsSystem::FormulaStat;
using StatsSystem::LimitedStat;
using StatsSystem::ModifiableStat;
using StatsSystem::Requirement;
using StatsSystem::StatModifier;
using StatsSystem::StatModifierPtr;
using StatsSystem::StatModType;

engine::Ref<PlayerStats> instance;

constexpr engine::Color kCyan{0, 1, 1, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kYellow{1, 235.0f / 255, 4.0f / 255, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

float ValueOf(const std::unique_ptr<Attribute>& attribute) { return attribute ? attribute->Value() : 0.0f; }

// The authored reputation entries: [{"FractionName": "Bandits", "FractionReputation": 0}, ...].
void ReadFractionRelations(const nlohmann::json& value, std::vector<SessionData::FractionData>& field,
                           engine::FieldReader& reader) {
    if (!value.is_array()) reader.Fail("expected a list");
    field.clear();
    for (const auto& entry : value) {
        if (!entry.is_object()) reader.Fail("expected an object of \"FractionName\" and \"FractionReputation\"");
        SessionData::FractionData data;
        for (const auto& [key, item] : entry.items()) {
            if (key == "FractionName" && item.is_string()) {
                data.FractionName = item.get<std::string>();
            } else if (key == "FractionReputation" && item.is_number_integer()) {
                data.FractionReputation = item.get<int>();
            } else {
                reader.Fail("bad key \"" + key + "\" of a reputation entry");
            }
        }
        field.push_back(std::move(data));
    }
}

std::optional<std::chrono::year_month_day> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    for (std::size_t index = 0; index < text.size(); ++index)
        if (index != 4 && index != 7 && (text[index] < '0' || text[index] > '9')) return std::nullopt;
    if (std::sscanf(std::string(text).c_str(), "%4d-%2u-%2u", &year, &month, &day) != 3) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string FormatDate(std::chrono::year_month_day date) {
    return fmt::format("{:04d}-{:02d}-{:02d}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

}  // namespace

void PlayerStats::Describe(engine::Schema<PlayerStats>& schema) {
    schema.Optional("IsRandomLevel", &PlayerStats::IsRandomLevel);
    schema.Optional("playerFractionRelations", &PlayerStats::playerFractionRelations, &ReadFractionRelations);
    schema.Optional("awardsCalendar", &PlayerStats::awardsCalendar);
    schema.Optional("inventoryDamageImage", &PlayerStats::inventoryDamageImage);
}

PlayerStats::PlayerStats() : additionalHealth(std::make_shared<StatModifier>(0, StatModType::Flat, 0)) {}

PlayerStats::~PlayerStats() = default;

PlayerStats* PlayerStats::Instance() { return instance.Get(); }

void PlayerStats::ResetInstance() { instance.Reset(); }

std::shared_ptr<SessionData> PlayerStats::Record() { return LoadResources::CurrentSessionData(); }

void PlayerStats::WriteRecord(SessionData& record) {
    try {
        SaveLoad::SaveGame(record);
    } catch (const SaveError& error) {
        engine::Log::Error("the character could not be saved: {}", error.what());
    }
}

// --- Wiring -----------------------------------------------------------------------------------------------

void PlayerStats::Inject(engine::Container& container) {
    settings_ = container.TryResolve<engine::SettingsStore>();
    Init(container.TryResolve<PlayerFactory>());
}

void PlayerStats::Init(PlayerFactory* playerFactory) {
    if (!instance) instance = this;  // a second block leaves the first in place and removes itself when it starts
    playerFactory_ = playerFactory;
    PlayerFactory::OnCharacterCreated.Add(this, &PlayerStats::OnCharacterCreated);
    if (engine::Engine::Exists()) {
        auto& engine = engine::Engine::Current();
        engine.OnPause.Add(this, &PlayerStats::OnPauseOrQuit);
        engine.OnResume.Add(this, &PlayerStats::OnPauseOrQuit);
        engine.OnQuit.Add(this, &PlayerStats::OnPauseOrQuit);
    }
    StartTask(InitializeStats());
    // The stats have been loaded by now: their loading writes no money.
    initialized_ = true;
    if (!moneySubscribed_) SubscribeMoney();
}

engine::Task<> PlayerStats::InitializeStats() {
    AreStatsInitializing = true;
    const std::shared_ptr<SessionData> record = LoadResources::CurrentSessionData();
    if (record) characterLevel = record->level;

    vitality = std::make_unique<Attribute>("Vitality", 3);
    agility = std::make_unique<Attribute>("Agility", 3);
    strength = std::make_unique<Attribute>("Strength", 3);
    intelligence = std::make_unique<Attribute>("Intelligence", 3);
    luck = std::make_unique<Attribute>("Luck", 3);
    perception = std::make_unique<Attribute>("Perception", 3);

    weightLimit_ = std::make_unique<FormulaStat>([this] { return strength->Value() * 5; },
                                                 std::initializer_list<Attribute*>{strength.get()});
    weight = std::make_unique<LimitedStat>("Weight", *weightLimit_);
    weight->SetBaseValue(strength->Value() * 5);

    pistol = std::make_unique<LimitedStat>("Pistol");
    automatic = std::make_unique<LimitedStat>("Automatic");
    shotgun = std::make_unique<LimitedStat>("Shotgun");
    sniperRifle = std::make_unique<LimitedStat>("Sniper");
    melee = std::make_unique<LimitedStat>("Melee");
    explosion = std::make_unique<LimitedStat>("Explosive");
    medicine = std::make_unique<LimitedStat>("Medicine");
    craft = std::make_unique<LimitedStat>("Craft");
    trade = std::make_unique<LimitedStat>("Trade");
    const auto skill = [this](LimitedStat& stat, bool isWeapon) {
        auto counter = std::make_unique<SkillExp>(stat, 0, isWeapon);
        counter->SaveSkillStats = [this] { SaveSkillStats(); };
        return counter;
    };
    pistolExp = skill(*pistol, true);
    automaticExp = skill(*automatic, true);
    shotgunExp = skill(*shotgun, true);
    sniperRifleExp = skill(*sniperRifle, true);
    meleeExp = skill(*melee, true);
    explosionExp = skill(*explosion, true);
    medicineExp = skill(*medicine, false);
    craftExp = skill(*craft, false);
    tradeExp = skill(*trade, false);
    weightExp = skill(*weight, false);

    physArmor = std::make_unique<ModifiableStat>("PhysArmor", 0);
    chemicalArmor = std::make_unique<ModifiableStat>("ChemicalArmor", 0);
    radArmor = std::make_unique<ModifiableStat>("RadArmor", 0);
    psiArmor = std::make_unique<ModifiableStat>("PsiArmor", 0);
    gravArmor = std::make_unique<ModifiableStat>("GravArmor", 0);
    fireArmor = std::make_unique<ModifiableStat>("FireArmor", 0);
    electricArmor = std::make_unique<ModifiableStat>("ElectricArmor", 0);
    frostArmor = std::make_unique<ModifiableStat>("FrostArmor", 0);
    vortexArmor = std::make_unique<ModifiableStat>("GravArmor", 0);
    radiationLevel = std::make_unique<ModifiableStat>("Radiation", 0);
    roentgenPerTick = std::make_unique<ModifiableStat>("RoentgenPerTick", 0);

    if (record) {
        LoadStats(*record);
        LoadFractionData(*record);
    }

    const auto twentyTimes = [](const std::unique_ptr<Attribute>& attribute) {
        const Attribute* source = attribute.get();
        return std::make_unique<FormulaStat>([source] { return source->Value() * 20; },
                                             std::initializer_list<Attribute*>{attribute.get()});
    };
    hungerMaximum_ = twentyTimes(vitality);
    hunger = std::make_unique<Requirement>("Hunger", engine::Color{1, 0, 1, 1}, *hungerMaximum_,
                                           [this] { hunger->ChangeCurrentValue(-0.16f); });
    healthMaximum_ = twentyTimes(vitality);
    health = std::make_unique<Requirement>("Health", engine::Color{1, 0, 0, 1}, *healthMaximum_, [this] {
        health->ChangeCurrentValue((regeneration ? regeneration->Value() : 0.0f) / 35);
    });
    staminaMaximum_ = twentyTimes(agility);
    stamina = std::make_unique<Requirement>("Stamina", kYellow, *staminaMaximum_,
                                            [this] { stamina->ChangeCurrentValue(-0.05f); });
    thirstMaximum_ = twentyTimes(vitality);
    thirst = std::make_unique<Requirement>("Thirst", engine::Color{0, 0, 1, 1}, *thirstMaximum_,
                                           [this] { thirst->ChangeCurrentValue(-0.16f); });
    healthMaximum_->AddModifier(additionalHealth);

    stealth = std::make_unique<FormulaStat>(
        "Stealth", 0, [this] { return (agility->Value() + luck->Value()) * 2; },
        std::initializer_list<Attribute*>{agility.get(), luck.get()});
    regeneration = std::make_unique<FormulaStat>(
        "Regeneration", 0, [this] { return vitality->Value() + strength->Value(); },
        std::initializer_list<Attribute*>{vitality.get(), strength.get()});
    moveSpeed = std::make_unique<FormulaStat>(
        "Speed", 0, [this] { return agility->Value(); }, std::initializer_list<Attribute*>{agility.get()});
    seeDistance = std::make_unique<FormulaStat>(
        "Vision", 0, [this] { return perception->Value(); }, std::initializer_list<Attribute*>{perception.get()});

    co_await engine::Milliseconds(100);

    const std::shared_ptr<SessionData> loaded = LoadResources::CurrentSessionData();
    if (loaded) {
        UpdateCurrentStatValues();
        radiationLevel->SetValue(static_cast<float>(loaded->stats.CurrentRadiation));
    }
    const float radiation = radiationLevel->Value();
    radiationStatModifier = std::make_shared<StatModifier>(-radiation, StatModType::Flat, 1);
    radiationStatModifier->CurrentValue = -radiation;
    healthMaximum_->AddModifier(radiationStatModifier);
    if (loaded) Class = loaded->stats.Class.value_or(std::string());
    AreStatsInitializing = false;
    if (loaded) LoadCalendarData(*loaded);
    stamina->OnCurrentValueChanged.Add(this, &PlayerStats::CheckStaminaLevel);
}

void PlayerStats::OnCharacterCreated(Character*) {
    // The new character's record is the current one.
    if (const auto record = Record()) LoadStats(*record);
}

void PlayerStats::OnCurrencyChanged(ModifiableStat&) { SaveMoney(); }

void PlayerStats::OnPauseOrQuit() { SaveAllData(); }

void PlayerStats::OnEnable() {
    AddVisitedLocation("Sector13");
    if (initialized_ && !moneySubscribed_) SubscribeMoney();
}

void PlayerStats::SubscribeMoney() {
    NEuro.OnStatValueChanged.Add(this, &PlayerStats::OnCurrencyChanged);
    Bruble.OnStatValueChanged.Add(this, &PlayerStats::OnCurrencyChanged);
    moneySubscribed_ = true;
}

void PlayerStats::Start() {
    // The block of a game scene that is being unloaded (the scene loaded anew) gives way to the new one.
    if (instance && instance.Get() != this && !instance->Owner().GetScene().Unloading()) {
        Destroy();
        return;
    }
    instance = this;
}

void PlayerStats::OnDisable() {
    NEuro.OnStatValueChanged.Remove(this, &PlayerStats::OnCurrencyChanged);
    Bruble.OnStatValueChanged.Remove(this, &PlayerStats::OnCurrencyChanged);
    moneySubscribed_ = false;
}

void PlayerStats::OnDestroy() {
    PlayerFactory::OnCharacterCreated.Remove(this, &PlayerStats::OnCharacterCreated);
    if (stamina) stamina->OnCurrentValueChanged.Remove(this, &PlayerStats::CheckStaminaLevel);
    if (engine::Engine::Exists()) {
        auto& engine = engine::Engine::Current();
        engine.OnPause.Remove(this, &PlayerStats::OnPauseOrQuit);
        engine.OnResume.Remove(this, &PlayerStats::OnPauseOrQuit);
        engine.OnQuit.Remove(this, &PlayerStats::OnPauseOrQuit);
    }
    if (instance.Get() == this) instance.Reset();
}

// --- Experience and level ----------------------------------------------------------------------------------

void PlayerStats::SetExp(int value) {
    exp = value;
    OnExpChanged.Raise();
    while (static_cast<long long>(characterLevel) * 140 + 10 < exp) {
        exp -= characterLevel * 140 + 10;
        characterLevel += 1;
        LevelUp();
    }
}

void PlayerStats::LevelUp() {
    MainQuestManager::TryToStartQuest();
    if (characterLevel == 3 && awardsCalendar) awardsCalendar->Owner().SetActive(true);
    if (characterLevel == 5 || characterLevel == 10 || characterLevel == 25 || characterLevel == 50 ||
        characterLevel == 100)
        if (auto* analytics = engine::Engine::Current().ProjectContext().TryResolve<engine::Analytics>())
            analytics->Events().LogEvent(fmt::format("lvl {}", characterLevel));
    RefreshLabel();
    const bool educated = CheckPerk("Educated");
    const int points = TruncateToInt(ValueOf(intelligence)) / 2 + (educated ? 4 : 2);
    SoundManager::PlaySound(educated ? "Educated" : "Chord");
    if (healthMaximum_) {
        healthMaximum_->RemoveModifier(*additionalHealth);
        healthMaximum_->AddModifier(additionalHealth);
    }
    SkillPoints += points;
    if (Messenger* messenger = Messenger::Instance()) messenger->ShowNewLevelMessage(points);
    if (Periphery* periphery = Periphery::singleton()) periphery->ShowRatePanel();
    OnExpChanged.Raise();
}

void PlayerStats::RefreshLabel() {
    Character* character = PlayerFactory::LocalCharacter();
    if (!character) return;
    if (auto* label = character->Owner().GetComponentInChildren<EntityInfoLabel>(true)) label->SetText(*character);
    if (auto* label = character->Owner().GetComponentInChildren<OnlineEntityInfoLabel>(true))
        label->SetText(*character);
}

void PlayerStats::AddExp(int value) {
    const ExpBoosters* boosters = ExpBoosters::Instance();
    const float total = boosters ? boosters->CalculateTotalBooster() : 0.0f;
    const float boosted =
        total * static_cast<float>(value / 100) + static_cast<float>(value) + 4 * ValueOf(intelligence);
    const int n = RoundToEvenInt(boosted);
    SetExp(exp + n);
    GlobalEvents::SendOnCharacterLog("+" + std::to_string(n) + "exp", kCyan);
}

void PlayerStats::AddExpNoBuff(int value) {
    SetExp(exp + value);
    GlobalEvents::SendOnCharacterLog("+" + std::to_string(value) + "exp", kGreen);
}

void PlayerStats::AddWeaponExp(int exp) {
    Character* character = PlayerFactory::LocalCharacter();
    if (!character || !character->ActiveTool) return;
    const auto weapon = std::dynamic_pointer_cast<Weapon>(character->ActiveTool->GetItem());
    if (!weapon) return;
    SkillExp* counter = nullptr;
    switch (weapon->WeaponType) {
        case WeaponType::Pistol:
            counter = pistolExp.get();
            break;
        case WeaponType::Shotgun:
            counter = shotgunExp.get();
            break;
        case WeaponType::Automatic:
            counter = automaticExp.get();
            break;
        case WeaponType::Sniper:
            counter = sniperRifleExp.get();
            break;
        case WeaponType::Melee:
            counter = meleeExp.get();
            break;
        default:
            break;
    }
    if (counter) counter->SetExp(counter->Exp() + exp);
}

void PlayerStats::AddWeaponExp(int exp, BookBuff bookBuff) {
    SkillExp* counter = nullptr;
    switch (bookBuff) {
        case BookBuff::Shotgun:
            counter = shotgunExp.get();
            break;
        case BookBuff::Sniper:
            counter = sniperRifleExp.get();
            break;
        case BookBuff::Pistol:
            counter = pistolExp.get();
            break;
        case BookBuff::Automatic:
            counter = automaticExp.get();
            break;
        case BookBuff::Explosive:
            counter = explosionExp.get();
            break;
        case BookBuff::Melee:
            counter = meleeExp.get();
            break;
        default:
            break;  // the other kinds train nothing here
    }
    if (counter) counter->SetExp(counter->Exp() + exp);
    GlobalEvents::SendOnCharacterLog("+" + std::to_string(exp) + "exp", kYellow);
}

void PlayerStats::AddMedicineExp(int exp) {
    if (medicineExp) medicineExp->SetExp(medicineExp->Exp() + exp / 2);
}

void PlayerStats::AddCraftExp(int exp) {
    if (craftExp) craftExp->SetExp(craftExp->Exp() + exp / 2);
}

void PlayerStats::AddTradeExp(int exp) {
    if (tradeExp) tradeExp->SetExp(tradeExp->Exp() + exp / 2);
}

bool PlayerStats::CheckPerk(std::string_view perkName) const {
    return std::find(activePerks.begin(), activePerks.end(), perkName) != activePerks.end();
}

std::shared_ptr<Attribute> PlayerStats::Level() const { return std::make_shared<Attribute>("Level", characterLevel); }

std::string PlayerStats::Name() const {
    if (!PlayerFactory::LocalCharacter()) return {};
    if (const engine::RoomService* rooms = engine::RoomService::Find(); rooms && rooms->InRoom())
        if (const engine::NetPlayer* player = rooms->LocalPlayer()) return player->nickName;
    const auto record = Record();
    return record ? record->CharacterName : std::string();
}

void PlayerStats::TakeDamage(float damage) {
    if (!health) return;
    health->ChangeCurrentValue(-damage);
    GlobalEvents::SendOnCharacterLog("-" + NumberText(damage), kRed);
    if (inventoryDamageImage && inventoryDamageImage->Owner().ActiveInHierarchy()) inventoryDamageImage->StartFadeOut();
    if (health->CurrentValue() < health->maxValue().Value() / 4)
        GameLog::RegNewLog("<color=red>" + L::Localize("Warnings.LowHealth"));
}

// --- Radiation and stamina ---------------------------------------------------------------------------------

void PlayerStats::AffectRadiationLevel(float value) {
    if (!radiationLevel || !health || health->maxValue().Value() <= 0) return;
    // Worn-out gear (armour between 0 and 1) must not make a dose larger than wearing nothing.
    const float armour = radArmor ? radArmor->Value() : 0.0f;
    const float dose = value > 0 && armour > 0 ? value / std::max(armour, 1.0f) : value;
    radiationLevel->SetValue(std::max(radiationLevel->Value() + dose, 0.0f));
}

void PlayerStats::AffectRadiationLevelIgnoringArmor(float value) {
    if (!radiationLevel || !health || health->maxValue().Value() <= 0) return;
    radiationLevel->SetValue(std::max(radiationLevel->Value() + value, 0.0f));
}

void PlayerStats::HealRadiation(float value) {
    if (!radiationLevel) return;
    radiationLevel->SetValue(std::clamp(radiationLevel->Value() + value, 0.0f, 100.0f));
}

void PlayerStats::AffectMaxHealthByRadiation(float value) {
    if (!radiationStatModifier || !healthMaximum_ || !health) return;
    healthMaximum_->RemoveModifier(*radiationStatModifier);
    radiationStatModifier->CurrentValue = -value;
    healthMaximum_->AddModifier(radiationStatModifier);
    const float maximum = healthMaximum_->Value();
    if (health->CurrentValue() > maximum) health->SetCurrentValue(maximum);
}

void PlayerStats::CheckStaminaLevel(Requirement& requirement) {
    MyEffectPanel* panel = MyEffectPanel::Instance();
    if (!panel) return;
    const float value = requirement.CurrentValue();
    if (value < 30) {
        panel->AddEffectByEffectType(EffectType::Sleepy, 60);
        panel->DeactivateEffectByEffectType(EffectType::Vigour);
    } else if (value > 40) {
        panel->DeactivateEffectByEffectType(EffectType::Sleepy);
    }
}

// --- Persistence -------------------------------------------------------------------------------------------

void PlayerStats::LoadStats(const SessionData& data) {
    if (!vitality) return;  // not built yet: InitializeStats loads the record itself
    const SessionData::Stats& stored = data.stats;
    vitality->UpdateBaseValue(stored.vitality);
    agility->UpdateBaseValue(stored.agility);
    strength->UpdateBaseValue(stored.strength);
    perception->UpdateBaseValue(stored.perception);
    intelligence->UpdateBaseValue(stored.intelligence);
    luck->UpdateBaseValue(stored.luck);
    SkillPoints = stored.SkillPoints;
    additionalHealth->BaseValue = static_cast<float>(stored.AdditionalMaxHealth);
    additionalHealth->CurrentValue = static_cast<float>(stored.AdditionalMaxHealth);
    // Setting one currency saves both into the record, which may be this very one: read both first.
    const int rubles = stored.rubles;
    const int euro = stored.euro;
    Bruble.SetValue(static_cast<float>(rubles));
    NEuro.SetValue(static_cast<float>(euro));
    exp = data.exp;
    pistol->SetLimitByVector(stored.pistol);
    automatic->SetLimitByVector(stored.automatic);
    shotgun->SetLimitByVector(stored.shotgun);
    sniperRifle->SetLimitByVector(stored.sniperRifle);
    if (stored.melee.MaxValue == 0) {
        melee->SetLimit(5, 50);
    } else {
        melee->SetLimitByVector(stored.melee);
    }
    explosion->SetLimitByVector(stored.explosion);
    medicine->SetLimitByVector(stored.medicine);
    trade->SetLimitByVector(stored.trade);
    craft->SetLimitByVector(stored.craft);
    pistolExp->LoadValues(*pistol, stored.pistolExp);
    automaticExp->LoadValues(*automatic, stored.automaticExp);
    shotgunExp->LoadValues(*shotgun, stored.shotgunExp);
    sniperRifleExp->LoadValues(*sniperRifle, stored.sniperRifleExp);
    meleeExp->LoadValues(*melee, stored.meleeExp);
    explosionExp->LoadValues(*explosion, stored.explosionExp);
    medicineExp->LoadValues(*medicine, stored.medicineExp);
    craftExp->LoadValues(*craft, stored.craftExp);
    tradeExp->LoadValues(*trade, stored.tradeExp);
    weightExp->LoadValues(*weight, stored.weightExp);
    if (data.VisitedLocations) {
        VisitedLocations = *data.VisitedLocations;
        visitedSharedWithRecord_ = true;
    }
}

void PlayerStats::LoadFractionData(const SessionData& data) {
    if (!data.Fractions) return;
    for (const auto& stored : *data.Fractions)
        for (auto& entry : playerFractionRelations)
            if (entry.FractionName == stored.FractionName) {
                entry.FractionReputation = stored.FractionReputation;
                OnFractionReputationChanged.Raise();
            }
}

void PlayerStats::LoadCalendarData(const SessionData& data) {
    if (!settings_) return;
    const std::string& name = data.CharacterName;
    DayOfRewards = settings_->GetInt("DayOfRewards" + name, 0);
    calendarGUID = settings_->GetString("CalendarGUID" + name, "");
    if (const auto date = ParseDate(settings_->GetString("takeRewardDateString" + name, "")))
        takeRewardDateString = FormatDate(*date);
}

void PlayerStats::UpdateCurrentStatValues() {
    const auto record = Record();
    if (!record || !health) return;
    const SessionData::Stats& stored = record->stats;
    if (stored.CurrentHealth != 0) {
        health->SetCurrentValueWithoutRestrictions(static_cast<float>(stored.CurrentHealth));
    } else {
        health->SetCurrentValue(0);
    }
    hunger->SetCurrentValueWithoutRestrictions(static_cast<float>(stored.CurrentHunger));
    thirst->SetCurrentValueWithoutRestrictions(static_cast<float>(stored.CurrentThirst));
    stamina->SetCurrentValueWithoutRestrictions(static_cast<float>(stored.CurrentStamina));
    OnCurrentValuesLoaded.Raise();
}

void PlayerStats::SaveAllData() {
    if (AreStatsInitializing || !vitality) return;
    SaveMoney();
    SaveLvl();
    SaveExp();
    SaveSkillPoints();
    SaveVisitedLocations();
    SaveCurrentStats();
    SaveStats();
    SaveSkillStats();
    SaveFractionData();
    SaveCalendarData();
}

void PlayerStats::SaveMoney() {
    const auto record = Record();
    if (!record) return;
    record->stats.rubles = TruncateToInt(Bruble.Value());
    record->stats.euro = TruncateToInt(NEuro.Value());
    WriteRecord(*record);
}

void PlayerStats::SaveLvl() {
    const auto record = Record();
    if (!record) return;
    record->level = characterLevel;
    WriteRecord(*record);
}

void PlayerStats::SaveExp() {
    const auto record = Record();
    if (!record) return;
    record->exp = exp;
    WriteRecord(*record);
}

void PlayerStats::SaveSkillPoints() {
    if (const auto record = Record()) record->stats.SkillPoints = SkillPoints;
}

void PlayerStats::SaveVisitedLocations() {
    const auto record = Record();
    if (!record) return;
    record->VisitedLocations = VisitedLocations;
    visitedSharedWithRecord_ = true;
    WriteRecord(*record);
}

void PlayerStats::SaveCurrentStats() {
    const auto record = Record();
    if (!record || !health) return;
    SessionData::Stats& stored = record->stats;
    // A living character is never stored as dead: below 1 it keeps 1.
    const float current = health->CurrentValue();
    stored.CurrentHealth = current > 0 ? std::max(1, TruncateToInt(current)) : TruncateToInt(current);
    stored.CurrentThirst = TruncateToInt(thirst->CurrentValue());
    stored.CurrentHunger = TruncateToInt(hunger->CurrentValue());
    stored.CurrentStamina = TruncateToInt(stamina->CurrentValue());
    stored.AdditionalMaxHealth = TruncateToInt(additionalHealth->BaseValue);
    stored.CurrentRadiation = TruncateToInt(radiationLevel->Value());
    WriteRecord(*record);
}

void PlayerStats::SaveStats() { SaveParts(true, false); }

void PlayerStats::SaveSkillStats() { SaveParts(false, true); }

void PlayerStats::SaveStatsAndSkills() { SaveParts(true, true); }

void PlayerStats::SaveParts(bool attributes, bool skills) {
    const auto record = Record();
    // The attributes and the skills are made in one step: either both exist or neither.
    if (!record || !vitality) return;
    if (attributes) StoreStats(*record);
    if (skills) StoreSkillStats(*record);
    WriteRecord(*record);
}

void PlayerStats::StoreStats(SessionData& record) const {
    SessionData::Stats& stored = record.stats;
    stored.strength = TruncateToInt(strength->BaseValue());
    stored.agility = TruncateToInt(agility->BaseValue());
    stored.luck = TruncateToInt(luck->BaseValue());
    stored.vitality = TruncateToInt(vitality->BaseValue());
    stored.intelligence = TruncateToInt(intelligence->BaseValue());
}

void PlayerStats::StoreSkillStats(SessionData& record) const {
    SessionData::Stats& stored = record.stats;
    // The maximum goes in as its base: what the character owns (magazines included), not what it wears.
    const auto pair = [](const LimitedStat& skill) {
        return MinMaxValue(TruncateToInt(skill.Value()), TruncateToInt(skill.maxValue.BaseValue()));
    };
    stored.pistol = pair(*pistol);
    stored.automatic = pair(*automatic);
    stored.shotgun = pair(*shotgun);
    stored.sniperRifle = pair(*sniperRifle);
    stored.melee = pair(*melee);
    stored.explosion = pair(*explosion);
    stored.medicine = pair(*medicine);
    stored.craft = pair(*craft);
    stored.trade = pair(*trade);
    stored.weight = pair(*weight);
    stored.pistolExp = pistolExp->Exp();
    stored.automaticExp = automaticExp->Exp();
    stored.shotgunExp = shotgunExp->Exp();
    stored.sniperRifleExp = sniperRifleExp->Exp();
    stored.meleeExp = meleeExp->Exp();
    stored.explosionExp = explosionExp->Exp();
    stored.medicineExp = medicineExp->Exp();
    stored.craftExp = craftExp->Exp();
    stored.tradeExp = tradeExp->Exp();
    stored.weightExp = weightExp->Exp();
}

void PlayerStats::SaveFractionData() {
    const auto record = Record();
    if (!record) return;
    record->Fractions = playerFractionRelations;
    WriteRecord(*record);
}

void PlayerStats::SaveCalendarData() {
    if (!settings_) return;
    const std::string name = Name();
    // Without a character the keys would belong to nobody (and be read by none).
    if (name.empty()) return;
    settings_->SetInt("DayOfRewards" + name, DayOfRewards);
    settings_->SetString("CalendarGUID" + name, calendarGUID);
    settings_->SetString("takeRewardDateString" + name, FormatDate(takeRewardDate()));
}

// --- Reputation and places ---------------------------------------------------------------------------------

int PlayerStats::GetFractionReputation(const Fraction& fraction) const {
    for (const auto& entry : playerFractionRelations)
        if (entry.FractionName == fraction.fractionName) return entry.FractionReputation;
    return 0;
}

void PlayerStats::ClampReputations() {
    // Only these two factions may hold the player's reputation below 0.
    for (auto& entry : playerFractionRelations)
        if (entry.FractionName != "Scientists" && entry.FractionName != "Organization" && entry.FractionReputation < 0)
            entry.FractionReputation = 0;
}

void PlayerStats::UpdateFractionReputation(const Fraction& fraction, int value) {
    for (auto& entry : playerFractionRelations) {
        if (entry.FractionName != fraction.fractionName) continue;
        entry.FractionReputation = std::min(entry.FractionReputation + value, 100);
        ClampReputations();
        OnFractionReputationChanged.Raise();
    }
    ClampReputations();
}

void PlayerStats::UpdateFractionReputation(const SessionData::FractionData& fraction, int value) {
    for (auto& entry : playerFractionRelations) {
        if (entry.FractionName != fraction.FractionName) continue;
        entry.FractionReputation = std::clamp(entry.FractionReputation + value, -100, 100);
        ClampReputations();
        OnFractionReputationChanged.Raise();
    }
    ClampReputations();
}

void PlayerStats::AddVisitedLocation(std::string_view location) {
    if (location.size() < 7) return;
    std::string key(location.substr(0, 6));
    key += '_';
    key += location.substr(6);
    if (std::find(VisitedLocations.begin(), VisitedLocations.end(), key) != VisitedLocations.end()) return;
    VisitedLocations.push_back(std::move(key));
    // Once the list is the record's, the record follows it, as anybody's next save writes it.
    if (visitedSharedWithRecord_)
        if (const auto record = Record()) record->VisitedLocations = VisitedLocations;
}

void PlayerStats::UpdateAdditionalHealth(bool hasSurvivor) {
    const float value = hasSurvivor ? static_cast<float>(characterLevel) : 0.0f;
    additionalHealth->BaseValue = value;
    additionalHealth->CurrentValue = value;
    // Reading a stat never recomputes it: the maximum takes the new bonus now, not at its next change.
    if (healthMaximum_) healthMaximum_->CalculateFinalValue();
}

void PlayerStats::AffeectSeeDistanceBySight(const StatModifierPtr& modifier) {
    if (!seeDistance || !modifier) return;
    seeDistance->RemoveModifier(*modifier);
    seeDistance->AddModifier(modifier);
}

void PlayerStats::RemoveSeeDistanceBySight(const StatModifierPtr& modifier) {
    if (seeDistance && modifier) seeDistance->RemoveModifier(*modifier);
}

void PlayerStats::ReturnDefaultSpeedAsync() { StartTask(ReturnDefaultSpeedLater()); }

engine::Task<> PlayerStats::ReturnDefaultSpeedLater() {
    co_await engine::Milliseconds(2000);
    ReturnDefaultSpeed();
}

void PlayerStats::ReturnDefaultSpeed() {
    // Recomputed from agility with every modifier in force, so that gear, buffs and running stay counted.
    if (moveSpeed) moveSpeed->UpdateBaseValue();
}

std::chrono::year_month_day PlayerStats::takeRewardDate() const {
    if (const auto date = ParseDate(takeRewardDateString)) return *date;
    return std::chrono::year_month_day{std::chrono::year{2000}, std::chrono::month{9}, std::chrono::day{12}};
}

void PlayerStats::SetTakeRewardDate(std::chrono::year_month_day date) { takeRewardDateString = FormatDate(date); }

void PlayerStats::ResetAllStats() {
    if (!vitality) return;
    for (Attribute* attribute : Attributes()) attribute->SetBaseValue(0);
    weight->SetBaseValue(0);
    for (LimitedStat* skill : {pistol.get(), automatic.get(), shotgun.get(), sniperRifle.get(), melee.get(),
                               explosion.get(), medicine.get(), craft.get(), trade.get()})
        skill->SetBaseValue(0);
    for (ModifiableStat* armour :
         {physArmor.get(), chemicalArmor.get(), radArmor.get(), psiArmor.get(), gravArmor.get(), fireArmor.get()})
        armour->SetBaseValue(0);
}

engine::Routine PlayerStats::RequirementTick(Requirement& requirement) {
    const engine::Ref<Requirement> need(requirement);
    while (need) {
        co_await engine::Seconds(need->TickRate());
        if (need && need->OnTickMethod) need->OnTickMethod();
    }
}

void PlayerStats::SetMinLevel() { BaseStats::SetLevel(std::make_shared<Attribute>("Level", 1)); }

// --- Lists for panels --------------------------------------------------------------------------------------

std::vector<FormulaStat*> PlayerStats::FormulaStats() const {
    if (!stealth) return {};
    return {stealth.get(), regeneration.get(), moveSpeed.get(), seeDistance.get()};
}

std::vector<Attribute*> PlayerStats::Attributes() const {
    if (!vitality) return {};
    return {vitality.get(), agility.get(), perception.get(), strength.get(), intelligence.get(), luck.get()};
}

std::vector<ModifiableStat*> PlayerStats::ModifiableStats() const {
    if (!physArmor) return {};
    return {physArmor.get(), radArmor.get(),      chemicalArmor.get(), psiArmor.get(),       gravArmor.get(),
            fireArmor.get(), electricArmor.get(), frostArmor.get(),    roentgenPerTick.get()};
}

std::vector<LimitedStat*> PlayerStats::LimitedStats() const {
    if (!pistol) return {};
    return {pistol.get(),   automatic.get(), shotgun.get(), sniperRifle.get(), explosion.get(),
            medicine.get(), craft.get(),     trade.get(),   weight.get(),      melee.get()};
}

std::vector<Requirement*> PlayerStats::Requirements() const {
    if (!health) return {};
    return {health.get(), stamina.get(), thirst.get(), hunger.get()};
}

}  // namespace greyfen
