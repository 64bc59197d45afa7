#pragma once

#include "engine/scene/routine.h"
#include "model/items/equipable_modifier.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
struct Sprite;
}

namespace greyfen {

/// A timed buff: modifiers put on the local player's stats and taken off again after Duration seconds. The
/// expiry runs on the local character; when that character goes before the expiry (it is replaced or its
/// scene ends), the modifiers are taken off at once instead.
class StatBuffItemEffect {
public:
    StatBuffItemEffect();
    /// A copy has expiries of its own.
    StatBuffItemEffect(const StatBuffItemEffect& other);
    StatBuffItemEffect& operator=(const StatBuffItemEffect& other);
    ~StatBuffItemEffect();

    float Duration = 0;
    /// Raised once for each modifier that an expiry removes.
    std::function<void()> OnEffectEnded;

    std::vector<EquipableModifier>& modifiers() { return modifiers_; }
    const std::vector<EquipableModifier>& modifiers() const { return modifiers_; }
    const std::shared_ptr<const engine::Sprite>& Icon() const { return icon; }
    void SetIcon(std::shared_ptr<const engine::Sprite> value) { icon = std::move(value); }

    /// Adds every modifier as authored (again, when it is already on its stat) and starts one expiry for all.
    void ExecuteEffect();
    /// Adds each modifier whose stat does not hold that very modifier yet, each with an expiry of its own.
    void ExecuteUniqueEffect();
    /// Adds each modifier whose stat does not hold it yet, with no expiry.
    void ApplyItemModifier();
    /// Takes every modifier off at once, without OnEffectEnded.
    void QuickRemoveBuff();
    /// The expiry of all modifiers of the buff: waits, clears the character's campfire flag, removes one
    /// occurrence of each modifier and raises OnEffectEnded for each one removed.
    engine::Routine RemoveBuff(float duration);

    /// "Grants <stat> + <value>, ... for <Duration> seconds."
    std::string GetDescription();

    static void Describe(engine::RecordSchema<StatBuffItemEffect>& schema);

private:
    engine::Routine Expire(float duration,
                           std::vector<std::pair<StatType, std::shared_ptr<StatsSystem::StatModifier>>> entries);
    /// Holds what it needs by value: the buff may be gone (its item used up) before the expiry.
    static engine::Routine ExpireRoutine(
        float duration, std::vector<std::pair<StatType, std::shared_ptr<StatsSystem::StatModifier>>> entries,
        StatBuffItemEffect* buff, std::weak_ptr<int> buffAlive);

    std::vector<EquipableModifier> modifiers_;
    std::shared_ptr<const engine::Sprite> icon;
    /// Lives as long as this buff, so that an expiry knows whether it may still raise OnEffectEnded.
    std::shared_ptr<int> lifeToken_;
};

}  // namespace greyfen
