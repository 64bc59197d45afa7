/*
 * Puts a worn item's modifiers on the local player's stats and takes them off again, wears the
 * item down, and works out how much of a hit its armour lets through. Equip and Unequip are a pair
 * joined by each modifier's Source: Equip marks it with this item, and Unequip removes by that
 * mark. The list additiveMods also feeds the damage reduction, the workbench caps and the derived
 * grav armour. An entry may have no modifier object, so code that reads its values tests for one
 * first.
 */
#include "model/items/wearable_item.h"

#include "core/helpers/rounding.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/log.h"
#include "inventory/base_item_slot.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/quick_panel.h"
#include "model/items/weapon.h"
#include "model/stats/modifiable_stat.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

namespace greyfen {
namespace {

/// Asks the local character's inventory to weigh what it carries again.
void CheckLocalWeight() {
    Character* character = PlayerFactory::LocalCharacter();
    if (!character || !character->InventorySystemController) return;
    CharacterInventory* inventory = character->InventorySystemController->characterInventory.Get();
    if (!inventory) return;
    ItemSlot emptySlot;
    inventory->CheckWeightForOverweight(&emptySlot);
}

}  // namespace

void WearableItem::Destroy() { MarkDestroyed(); }

std::string WearableItem::GetItemType() const { return EnumName(EquipmentType()); }

// The zero test also avoids a division by zero. The result is not clamped: 40 of 50 gives 0.8, and
// a durability above the maximum gives more than 1.
float WearableItem::DurabilityPercent() const { return MaxDurability == 0 ? 1.0f : Durability / MaxDurability; }

void WearableItem::Equip() {
    for (auto& mod : additiveMods) {
        if (!mod.modifier) continue;
        // Must be set before the modifier joins a stat, because Unequip finds it again only by
        // this source.
        mod.modifier->Source = this;
        const float fraction = DurabilityPercent();
        // Weight modifiers count in full at any durability, the others only from 80 % up. Below
        // that the factor is fraction + 0.2, which meets 1 exactly at 80 %: a BaseValue of 10
        // becomes 7 at 50 % durability and 2 at 0 %.
        if (fraction * 100 >= 80 || mod.statType == StatType::Weight) {
            mod.modifier->CurrentValue = mod.modifier->BaseValue;
        } else {
            mod.modifier->CurrentValue = mod.modifier->BaseValue * (fraction + 0.2f);
        }
        // CurrentValue has to be final by now, since adding a modifier recalculates the stat at
        // once. Later durability changes do not rescale it; the next Equip does.
        if (auto* stat = mod.Stat()) stat->AddModifier(mod.modifier);
    }
    CheckLocalWeight();
}

void WearableItem::Unequip() {
    // If several modifiers sit on one stat, the first pass removes them all and the later passes
    // find nothing, which is harmless.
    for (auto& mod : additiveMods)
        if (auto* stat = mod.Stat()) stat->RemoveAllModifiersFromSource(this);
    // Only a weapon clears the selection in the quick panel, and each link on the way to the panel
    // may be null.
    if (dynamic_cast<const Weapon*>(this)) {
        if (Character* character = PlayerFactory::LocalCharacter())
            if (auto* controller = character->InventorySystemController.Get())
                if (auto* panel = controller->weaponQuickPanel.Get()) panel->UnselectNode();
    }
    CheckLocalWeight();
}

std::shared_ptr<const engine::Sprite> WearableItem::GetWornSprite() const { return WornSprite ? WornSprite : Icon(); }

void WearableItem::ChangeSkin(std::span<engine::SpriteRenderer* const> renderers, int index) {
    if (renderers.empty()) return;
    const auto worn = GetWornSprite();
    if (index == -1) {
        for (auto* renderer : renderers)
            if (renderer) renderer->SetSprite(worn);
        return;
    }
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    // An index out of range or a null renderer changes nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < renderers.size() && renderers[index])
        renderers[index]->SetSprite(worn);
}

void WearableItem::ApplyDurabilityChange(float value) {
    PlayerStats* stats = PlayerStats::Instance();
    // The perk touches losses only: -4 becomes -2, while +4 stays +4. Without a PlayerStats
    // instance losses count in full.
    if (stats && value < 0 && stats->CheckPerk("Careful")) {
        Durability = Durability + value * 0.5f;
    } else {
        Durability = Durability + value;
    }
    if (Durability < 0) Durability = 0;
}

void WearableItem::DurabilityControl(float value) { ApplyDurabilityChange(value); }

int WearableItem::DamageControl(float damage, DamageType damageType) {
    float left = damage;
    // Matching modifiers add up, and each takes off its BaseValue, not the CurrentValue that Equip
    // scales, so wear does not weaken the armour here. With physical armour of 12 and 5, physical
    // damage of 30.7 leaves 13.7, returned as 13.
    for (const auto& mod : additiveMods) {
        if (!mod.modifier) continue;
        bool matches = false;
        switch (mod.statType) {
            case StatType::PhysArmor:
                matches = damageType == DamageType::physical;
                break;
            case StatType::ChemicalArmor:
                matches = damageType == DamageType::chemical;
                break;
            case StatType::PsiArmor:
                matches = damageType == DamageType::psi;
                break;
            case StatType::GravArmor:
                matches = damageType == DamageType::vortex;
                break;
            case StatType::FireArmor:
                matches = damageType == DamageType::fire;
                if (matches) engine::Log::Debug("Fire prot");
                break;
            case StatType::FrostArmor:
                matches = damageType == DamageType::frost;
                if (matches) engine::Log::Debug("Frost prot");
                break;
            case StatType::ElectricArmor:
                matches = damageType == DamageType::electric;
                if (matches) engine::Log::Debug("Electric prot");
                break;
            default:
                break;
        }
        if (matches) left -= mod.modifier->BaseValue;
    }
    // A hit that the armour absorbs entirely still does 1.
    if (left <= 1) return 1;
    return TruncateToInt(left);
}

void WearableItem::CalculateCapValues() {
    // The search ends at the first entry of the kind that has a modifier; armour of 15 gives a cap
    // of 30. A kind the item lacks keeps the cap it had.
    const auto capOf = [this](StatType type, float& cap) {
        for (const auto& mod : additiveMods)
            if (mod.statType == type && mod.modifier) {
                cap = 2 * mod.modifier->BaseValue;
                return;
            }
    };
    capOf(StatType::PhysArmor, capPhys);
    capOf(StatType::ChemicalArmor, capChem);
    capOf(StatType::RadArmor, capRad);
    capOf(StatType::PsiArmor, capPsi);
}

EquipableModifier* WearableItem::FirstPhysArmorModifier() {
    for (auto& mod : additiveMods)
        if (mod.statType == StatType::PhysArmor) return &mod;
    return nullptr;
}

// The caller must pass an entry whose modifier object exists, as it is written to without a test.
void WearableItem::DeriveGravArmor(EquipableModifier& derived) {
    derived.statType = StatType::GravArmor;
    derived.modifier->Type = StatsSystem::StatModType::Flat;
    derived.modifier->Order = 0;
    const EquipableModifier* phys = FirstPhysArmorModifier();
    const float p = phys && phys->modifier ? phys->modifier->CurrentValue : 0.0f;
    // Missing physical armour counts as 0, leaving a third of the weight. With armour 10 and
    // Weight 3.5 the result is 4.5, which rounds to the even 4.
    const float g = (p + Weight) / 3.0f;
    const float rounded = static_cast<float>(RoundHalfToEven(g));
    derived.modifier->BaseValue = rounded;
    derived.modifier->CurrentValue = rounded;
    // Calling this again does not append a second entry, because the first one is found here. The
    // derived modifier has its new numbers by then either way.
    for (const auto& mod : additiveMods)
        if (mod.statType == StatType::GravArmor) return;
    additiveMods.push_back(derived);
}

void WearableItem::Describe(engine::RecordSchema<WearableItem>& schema) {
    schema.Inherit<Item>();
    schema.Optional("Signature", &WearableItem::Signature);
    schema.Optional("requiredLevel", &WearableItem::requiredLevel);
    schema.Optional("Durability", &WearableItem::Durability);
    schema.Optional("MaxDurability", &WearableItem::MaxDurability);
    schema.Optional("additiveMods", &WearableItem::additiveMods);
    schema.Optional("capPhys", &WearableItem::capPhys);
    schema.Optional("capChem", &WearableItem::capChem);
    schema.Optional("capRad", &WearableItem::capRad);
    schema.Optional("capPsi", &WearableItem::capPsi);
    schema.Optional("WornSprite", &WearableItem::WornSprite);
}

}  // namespace greyfen
