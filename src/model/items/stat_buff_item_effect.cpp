/*
 * Puts a buff's modifiers on the local player's stats and takes them off again, by a timed routine
 * or at once. ExecuteEffect and ExecuteUniqueEffect add modifiers and then launch ExpireRoutine on
 * the local character; a launch that fails is undone with TakeOff. The routine keeps its own list
 * of modifiers and calls back into the buff only while lifeToken_ lives, so the buff may go first.
 * If the routine is destroyed while it waits, CutShortGuard does the removal in its place.
 */
#include "model/items/stat_buff_item_effect.h"

#include "engine/render/sprite.h"
#include "model/stats/modifiable_stat.h"
#include "model/stats/stat_modifier.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

#include <utility>

namespace greyfen {
namespace {

/// One modifier that an expiry takes off again.
struct Pending {
    StatType statType;
    StatsSystem::StatModifierPtr modifier;
};

// Looks the stat up anew on each call, so an expiry that has waited holds no pointer into a stat
// block that may be gone by then.
StatsSystem::ModifiableStat* StatOf(StatType statType) {
    PlayerStats* stats = PlayerStats::Instance();
    return stats ? EquipableModifier::Resolve(statType, *stats) : nullptr;
}

/// Takes the modifiers off when the expiry is cut short (its character went before it ended).
struct CutShortGuard {
    std::vector<Pending>* pending;
    bool ended = false;
    ~CutShortGuard() {
        if (ended) return;
        for (const auto& entry : *pending)
            if (auto* stat = StatOf(entry.statType)) stat->RemoveModifier(*entry.modifier);
    }
};

/// Whether the expiry runs: without a local character (or with one hidden) it never starts.
bool LaunchOnLocalCharacter(engine::Routine routine) {
    Character* character = PlayerFactory::LocalCharacter();
    return character && character->RunRoutine(std::move(routine));
}

/// Takes a modifier off again at once when no expiry could be started for it, so that it never stays.
void TakeOff(EquipableModifier& mod) {
    if (auto* stat = mod.Stat(); stat && mod.modifier) stat->RemoveModifier(*mod.modifier);
}

}  // namespace

StatBuffItemEffect::StatBuffItemEffect() : lifeToken_(std::make_shared<int>(0)) {}

// The token must be new: with a shared one, an expiry of the source could find it alive after the
// source is gone and call through a dangling pointer.
StatBuffItemEffect::StatBuffItemEffect(const StatBuffItemEffect& other)
    : Duration(other.Duration),
      OnEffectEnded(other.OnEffectEnded),
      modifiers_(other.modifiers_),
      icon(other.icon),
      lifeToken_(std::make_shared<int>(0)) {}

StatBuffItemEffect& StatBuffItemEffect::operator=(const StatBuffItemEffect& other) {
    if (this == &other) return *this;
    Duration = other.Duration;
    OnEffectEnded = other.OnEffectEnded;
    modifiers_ = other.modifiers_;
    icon = other.icon;
    // Dropping the old token silences the expiries started before the assignment: they still
    // remove their modifiers but no longer raise OnEffectEnded.
    lifeToken_ = std::make_shared<int>(0);
    return *this;
}

StatBuffItemEffect::~StatBuffItemEffect() = default;

void StatBuffItemEffect::ExecuteEffect() {
    std::vector<EquipableModifier*> added;
    for (auto& mod : modifiers_) {
        if (auto* stat = mod.Stat(); stat && mod.modifier) {
            stat->AddModifier(mod.modifier);
            added.push_back(&mod);
        }
    }
    // RemoveBuff covers every modifier that is set, but only those in added reached a stat, so
    // only these are taken back.
    if (!LaunchOnLocalCharacter(RemoveBuff(Duration)))
        for (EquipableModifier* mod : added) TakeOff(*mod);
}

// Modifiers are judged one by one: if A is still on its stat and B is not, only B is added and
// timed, and A's remaining time is not extended.
void StatBuffItemEffect::ExecuteUniqueEffect() {
    for (auto& mod : modifiers_) {
        auto* stat = mod.Stat();
        if (!stat || !mod.modifier || stat->HasModifier(*mod.modifier)) continue;
        stat->AddModifier(mod.modifier);
        if (!LaunchOnLocalCharacter(Expire(Duration, {{mod.statType, mod.modifier}}))) TakeOff(mod);
    }
}

void StatBuffItemEffect::ApplyItemModifier() {
    for (auto& mod : modifiers_) {
        auto* stat = mod.Stat();
        if (stat && mod.modifier && !stat->HasModifier(*mod.modifier)) stat->AddModifier(mod.modifier);
    }
}

void StatBuffItemEffect::QuickRemoveBuff() {
    for (auto& mod : modifiers_)
        if (auto* stat = mod.Stat(); stat && mod.modifier) stat->RemoveModifier(*mod.modifier);
}

engine::Routine StatBuffItemEffect::RemoveBuff(float duration) {
    std::vector<std::pair<StatType, StatsSystem::StatModifierPtr>> all;
    for (const auto& mod : modifiers_)
        if (mod.modifier) all.emplace_back(mod.statType, mod.modifier);
    return Expire(duration, std::move(all));
}

engine::Routine StatBuffItemEffect::Expire(float duration,
                                           std::vector<std::pair<StatType, StatsSystem::StatModifierPtr>> entries) {
    return ExpireRoutine(duration, std::move(entries), this, lifeToken_);
}

engine::Routine StatBuffItemEffect::ExpireRoutine(
    float duration, std::vector<std::pair<StatType, StatsSystem::StatModifierPtr>> entries, StatBuffItemEffect* buff,
    std::weak_ptr<int> buffAlive) {
    std::vector<Pending> pending;
    pending.reserve(entries.size());
    for (auto& [statType, modifier] : entries) pending.push_back({statType, std::move(modifier)});
    // Declared after pending, so that it is destroyed first and its pointer is still good when its
    // destructor walks the list.
    CutShortGuard guard{&pending};
    co_await engine::Seconds(duration);
    // Set before the removals below; otherwise the guard would remove each modifier a second time
    // and could take an occurrence that belongs to a later use of the buff.
    guard.ended = true;
    if (Character* character = PlayerFactory::LocalCharacter()) character->IsNearCampfire = false;
    for (const auto& entry : pending) {
        auto* stat = StatOf(entry.statType);
        // A modifier that is already off, for example through QuickRemoveBuff, is passed over and
        // raises no OnEffectEnded.
        if (!stat || !stat->RemoveModifier(*entry.modifier)) continue;
        // The buff itself may be gone with the item that was used up.
        if (!buffAlive.expired() && buff->OnEffectEnded) buff->OnEffectEnded();
    }
}

void StatBuffItemEffect::Describe(engine::RecordSchema<StatBuffItemEffect>& schema) {
    schema.Optional("Duration", &StatBuffItemEffect::Duration);
    schema.Optional("modifiers", &StatBuffItemEffect::modifiers_);
    schema.Optional("icon", &StatBuffItemEffect::icon);
}

}  // namespace greyfen
