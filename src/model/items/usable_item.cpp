/*
 * Applies a usable item to the local player and ties its fields to the record. Use first checks
 * that no uninterruptible animation runs, then starts the consuming animation and blocks shooting,
 * and only then goes through the effects and the buffs. An effect announces the use, while the
 * switch here makes the change to health, a need or radiation; a buff looks after its own
 * modifiers and their expiry. The removal of a consumed unit closes the sequence.
 */
#include "model/items/usable_item.h"

#include "core/events/global_events.h"
#include "core/text/number_text.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "model/stats/limited_stat.h"
#include "model/stats/requirement.h"
#include "model/stats/stat_modifier.h"
#include "player/animation/player_animation.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

#include <cmath>

namespace greyfen {

std::string UsableItem::GetItemType() const { return IsConsumable ? "Consumable" : "Usable"; }

void UsableItem::Use(InventorySystemController& character) {
    Character* local = PlayerFactory::LocalCharacter();
    auto* animation = local ? local->PlayerAnimation.Get() : nullptr;
    // Leaves before anything is changed, so a refused use costs no unit and sets no flag.
    if (animation && animation->IsUninterrubtableAnimationPlaying) return;
    // The copy in the slot lives on while its effects run, even when this use consumes its last unit.
    const auto self = std::static_pointer_cast<UsableItem>(weak_from_this().lock());
    if (animation) animation->SetIsConsumingToTrue(self);
    character.IsUsing = true;
    GlobalEvents::SendOnCantShoot(4, true);

    PlayerStats* stats = PlayerStats::Instance();
    for (auto& effect : Effects) {
        effect.SetIcon(Icon());
        effect.ExecuteEffect(*this, character);
        // Without a stat block or a modifier the effect has still announced the use, but it
        // changes no need.
        if (!stats || !effect.modifier.modifier) continue;
        // The value is added once to a current value; unlike a buff, the modifier is not put on a
        // stat, so nothing has to be taken off later.
        const float v = effect.modifier.modifier->BaseValue;
        switch (effect.modifier.statType) {
            case StatType::MaxHealth: {
                const float medicine = stats->medicine ? stats->medicine->Value() : 0.0f;
                // Medicine adds its percentage of v, rounded down: v = 25 with medicine 10 gives a
                // bonus of 2.5, cut to 2, so 27 is healed.
                const int healed = static_cast<int>(v + std::floor(v / 100.0f * medicine));
                if (auto* health = stats->Health()) health->ChangeCurrentValue(static_cast<float>(healed));
                // Experience follows the item's plain value, not the healed amount: 25 in the
                // example above, not 27.
                stats->AddMedicineExp(static_cast<int>(v));
                GlobalEvents::SendOnCharacterLog(NumberText(static_cast<float>(healed)) + " HP",
                                                 engine::Color{0, 1, 0, 1});
                break;
            }
            case StatType::Thirst:
                if (stats->thirst) stats->thirst->ChangeCurrentValue(v);
                break;
            case StatType::MaxHunger:
                if (stats->hunger) stats->hunger->ChangeCurrentValue(v);
                break;
            case StatType::Energy:
                if (stats->stamina) stats->stamina->ChangeCurrentValue(v);
                break;
            case StatType::Radiation:
                stats->HealRadiation(v);
                break;
            default:
                break;
        }
    }
    for (auto& buff : Buffs) {
        buff.SetIcon(Icon());
        buff.ExecuteEffect();
    }
    // Comes last because the loops above still read this item's Effects and Buffs.
    if (IsConsumable)
        if (auto* inventory = character.characterInventory.Get()) inventory->RemoveItem(*this);
}

void UsableItem::Describe(engine::RecordSchema<UsableItem>& schema) {
    schema.Inherit<WearableItem>();
    schema.Optional("UsableItemType", &UsableItem::UsableItemType);
    schema.Optional("IsConsumable", &UsableItem::IsConsumable);
    schema.Optional("Effects", &UsableItem::Effects);
    schema.Optional("Buffs", &UsableItem::Buffs);
    schema.Optional("UseSound", &UsableItem::UseSound);
    schema.Optional("IsFirstAidKit", &UsableItem::IsFirstAidKit);
}

}  // namespace greyfen
