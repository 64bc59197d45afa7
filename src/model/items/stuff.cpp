#include "model/items/stuff.h"

#include "core/popups/messenger.h"
#include "core/popups/new_level_message.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "core/text/number_text.h"
#include "engine/services/log.h"
#include "model/stats/limited_stat.h"
#include "player/stats/player_stats.h"

#include <algorithm>
#include <exception>

namespace greyfen {
namespace {

/// The info popup of the serving messenger, when there is one.
void ShowInfo(const std::string& title, const std::string& text) {
    if (Messenger* messenger = Messenger::Instance()) messenger->ShowInfoMessage(title, text);
}

bool Recorded(const SessionData& record, const std::string& name) {
    return std::any_of(record.Magazines.begin(), record.Magazines.end(),
                       [&](const SessionData::MagazineData& entry) { return entry.AttributeName == name; });
}

bool IsAttribute(StatType type) {
    return type == StatType::Vitality || type == StatType::Intelligence || type == StatType::Agility ||
           type == StatType::Strength || type == StatType::Luck;
}

/// The attribute that a magazine raises, found as worn modifiers find their stat.
StatsSystem::Attribute* AttributeOf(PlayerStats& stats, StatType type) {
    if (!IsAttribute(type)) return nullptr;
    return static_cast<StatsSystem::Attribute*>(EquipableModifier::Resolve(type, stats));
}

StatsSystem::LimitedStat* SkillOf(PlayerStats& stats, StatType type) {
    switch (type) {
        case StatType::MaxAutomatic:
            return stats.automatic.get();
        case StatType::MaxSniper:
            return stats.sniperRifle.get();
        case StatType::MaxShotgun:
            return stats.shotgun.get();
        case StatType::MaxPistol:
            return stats.pistol.get();
        case StatType::MaxExplosive:
            return stats.explosion.get();
        case StatType::MaxTrade:
            return stats.trade.get();
        case StatType::MaxCraft:
            return stats.craft.get();
        case StatType::MaxMedicine:
            return stats.medicine.get();
        case StatType::MaxMelee:
            return stats.melee.get();
        default:
            return nullptr;
    }
}

}  // namespace

void Stuff::OpenMagazine() {
    const auto record = LoadResources::CurrentSessionData();
    if (!record) {
        engine::Log::Warning("a magazine was read without a character's record");
        return;
    }
    PlayerStats* stats = PlayerStats::Instance();
    // A stat is recorded as raised only once the rise is made: without the stat block nothing is raised, and
    // the magazine stays unread for the stats it names.
    for (const auto& mod : additiveMods) {
        const std::string name = EnumName(mod.statType);
        if (Recorded(*record, name)) continue;
        if (auto* attribute = stats ? AttributeOf(*stats, mod.statType) : nullptr) {
            record->Magazines.emplace_back(name);
            attribute->SetBaseValue(attribute->BaseValue() + 1);
        } else if (auto* skill = stats ? SkillOf(*stats, mod.statType) : nullptr) {
            record->Magazines.emplace_back(name);
            if (mod.statType == StatType::MaxTrade)
                engine::Log::Debug("UPDATE MAX TRADE{}", NumberText(skill->maxValue.Value()));
            // The rise goes into the maximum's base, so that no later change of its modifiers wipes it.
            const float rise = mod.modifier ? mod.modifier->BaseValue : 0.0f;
            skill->maxValue.SetBaseValue(skill->maxValue.BaseValue() + rise);
            skill->OnStatValueChanged.Raise(*skill);
        }
    }
    SoundManager::PlaySoundNotSync("ExpBooster");
    ShowInfo(L::Localize("JEvents.Successfully"), L::Localize("JEvents.IIncreasedParameter"));
    // The raised stats go into the record with the list of read magazines, in one write: a kill after this
    // step loses neither.
    if (stats && stats->vitality) {
        stats->SaveStatsAndSkills();
        return;
    }
    try {
        SaveLoad::SaveGame(*record);
    } catch (const std::exception& error) {
        engine::Log::Error("the magazine could not be saved: {}", error.what());
    }
}

bool Stuff::CheckIfAlreadyUsedMagazine() const {
    if (Category != ::greyfen::Category::Magazine) return false;
    const auto record = LoadResources::CurrentSessionData();
    if (!record) return false;
    return std::any_of(additiveMods.begin(), additiveMods.end(),
                       [&](const EquipableModifier& mod) { return Recorded(*record, EnumName(mod.statType)); });
}

void Stuff::Describe(engine::RecordSchema<Stuff>& schema) {
    schema.Inherit<Item>();
    schema.Optional("IsBattery", &Stuff::IsBattery);
    schema.Optional("CurrentCharge", &Stuff::CurrentCharge);
    schema.Optional("MaxCharge", &Stuff::MaxCharge);
    schema.Optional("additiveMods", &Stuff::additiveMods);
}

}  // namespace greyfen
