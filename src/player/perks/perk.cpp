/*
 * Compares a perk's requirements with the player's stat block, writes them out as coloured text,
 * and trades skill points for the perk. The methods that compare or spend get their stat block
 * from Stats(), and the helpers above them turn a missing block or stat into 0, so a perk can be
 * asked before any player exists. CheckRequired and RequiredDescription make the same level,
 * characteristic and skill comparisons separately, and a changed rule has to be changed in both.
 * StudyPerk ends the path by setting isOpen, after which the description shrinks to one learned
 * line.
 */
#include "player/perks/perk.h"

#include "core/popups/messenger.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "model/items/item_enums.h"
#include "model/stats/attribute.h"
#include "model/stats/limited_stat.h"
#include "player/stats/player_stats.h"

#include <string>

namespace greyfen {
namespace {

using Characteristic = Perk::characteristicEnum;

/// The attribute that a characteristic requires; nullptr for Perception, which requires none.
const StatsSystem::Attribute* AttributeOf(const PlayerStats& stats, Characteristic characteristic) {
    switch (characteristic) {
        case Characteristic::Vitality:
            return stats.vitality.get();
        case Characteristic::Strength:
            return stats.strength.get();
        case Characteristic::Intelligence:
            return stats.intelligence.get();
        case Characteristic::Agility:
            return stats.agility.get();
        case Characteristic::Luck:
            return stats.luck.get();
        case Characteristic::Perception:
            return nullptr;
    }
    // Reached by a number outside the enum, since the switch returns for each named value.
    return nullptr;
}

// Without this exception a Perception perk would be compared with a value of 0, and wanting even 1
// point would lock it for good.
bool RequiresAttribute(Characteristic characteristic) { return characteristic != Characteristic::Perception; }

const StatsSystem::LimitedStat* SkillOf(const PlayerStats& stats, Perk::skillsEnum skill) {
    switch (skill) {
        case Perk::skillsEnum::Pistols:
            return stats.pistol.get();
        case Perk::skillsEnum::Automatic:
            return stats.automatic.get();
        case Perk::skillsEnum::Shotguns:
            return stats.shotgun.get();
        case Perk::skillsEnum::Snipers:
            return stats.sniperRifle.get();
        case Perk::skillsEnum::Explosive:
            return stats.explosion.get();
        case Perk::skillsEnum::Medicine:
            return stats.medicine.get();
        case Perk::skillsEnum::Craft:
            return stats.craft.get();
        case Perk::skillsEnum::Trade:
            return stats.trade.get();
    }
    return nullptr;
}

// No stat block and no such attribute both read as 0: a requirement of 0 still passes, one of 1 or
// more fails.
float AttributeValue(const PlayerStats* stats, Characteristic characteristic) {
    const StatsSystem::Attribute* attribute = stats ? AttributeOf(*stats, characteristic) : nullptr;
    return attribute ? attribute->Value() : 0.0f;
}

float SkillValueOf(const PlayerStats* stats, Perk::skillsEnum skill) {
    const StatsSystem::LimitedStat* stat = stats ? SkillOf(*stats, skill) : nullptr;
    return stat ? stat->Value() : 0.0f;
}

int LevelOf(const PlayerStats* stats) { return stats ? stats->characterLevel : 0; }

// The number written is the one required, not the player's current one; the colour alone tells
// whether it is met.
std::string Line(const std::string& key, bool unmet, int value, bool lineBreak) {
    return L::Localize(key) + (unmet ? ": <color=red>" : ": <color=lime>") + std::to_string(value) + "</color>" +
           (lineBreak ? "\n" : "");
}

}  // namespace

void Perk::Inject(engine::Container& container) { Init(container.TryResolve<PlayerStats>()); }

void Perk::Init(PlayerStats* playerStats) { playerStats_ = playerStats; }

// The fallback is looked up on each call, so a perk injected before a stat block existed still
// finds the scene's later.
PlayerStats* Perk::Stats() const {
    if (PlayerStats* stats = playerStats_.Get()) return stats;
    return PlayerStats::Instance();
}

float Perk::CharacteristicValue() const { return AttributeValue(Stats(), characteristic); }

float Perk::SkillValue() const { return SkillValueOf(Stats(), skill); }

void Perk::LoadSprite() {
    auto* assets = Owner().ContextForInjection().TryResolve<engine::AssetStore>();
    // A Luck perk with the key "Geek" would ask for art/ui/perks/Luck:Geek.
    const std::string path = std::string(kPictureFolder) + EnumName(characteristic) + ":" + namekey;
    // Cleared before the early return, so no picture of an earlier key or group stays behind.
    sprite = nullptr;
    if (!assets || namekey.empty()) return;
    try {
        sprite = assets->Get<engine::Sprite>(path);
    } catch (const engine::ContentError&) {
        // A perk without a picture shows its card without one.
        sprite = nullptr;
    }
}

// Starts from true and lets each failed comparison lower it; equality passes, so level 5 meets a
// requiredLevel of 5 and level 4 does not.
void Perk::CheckRequired() {
    const PlayerStats* stats = Stats();
    isMustOpen = true;
    if (LevelOf(stats) < requiredLevel) isMustOpen = false;
    if (RequiresAttribute(characteristic) && AttributeValue(stats, characteristic) < characteristicRequiredPoints)
        isMustOpen = false;
    // A perk without a skill requirement needs no special case: it wants 0, and a missing skill's
    // value of 0 is not below that.
    if (SkillValueOf(stats, skill) < skillRequiredPoints) isMustOpen = false;
}

std::string Perk::RequiredDescription() {
    if (isOpen) {
        requiredDesc = L::Localize("DescWords.PerkWasStudy");
        return requiredDesc;
    }
    const PlayerStats* stats = Stats();
    std::string text = L::Localize("Perk.Requirements") + ":\n\n";
    text += Line("DescWords.Level", LevelOf(stats) < requiredLevel, requiredLevel, true);
    if (RequiresAttribute(characteristic))
        text += Line("DescWords." + EnumName(characteristic),
                     AttributeValue(stats, characteristic) < characteristicRequiredPoints, characteristicRequiredPoints,
                     true);
    // The skill field is Pistols by default, so a perk that wants no skill would otherwise list
    // Pistols with 0.
    if (skillRequiredPoints > 0)
        text += Line("DescWords." + EnumName(skill), SkillValueOf(stats, skill) < skillRequiredPoints,
                     skillRequiredPoints, true);
    const int points = stats ? stats->SkillPoints : 0;
    text += Line("DescWords.NeedPoints", points < requiredPoints, requiredPoints, false);
    requiredDesc = text;
    return requiredDesc;
}

void Perk::StudyPerk() {
    // A learned perk is never bought twice, whichever card or button asks again.
    if (isOpen) return;
    PlayerStats* stats = Stats();
    // A missing stat block takes the same way out as too few points. isMustOpen is not read here,
    // so a caller that wants the other requirements respected checks it first.
    if (!stats || stats->SkillPoints < requiredPoints) {
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowInfoMessage(L::Localize("JEvents.Warning"), L::Localize("DescWords.PerkNotLearned"));
        return;
    }
    // Points go and the perk opens together, after the last early return: 3 points and a cost of 2
    // leave 1, and an exact match leaves 0.
    stats->SkillPoints -= requiredPoints;
    isOpen = true;
    SoundManager::PlaySoundNotSync("Educated");
}

}  // namespace greyfen
