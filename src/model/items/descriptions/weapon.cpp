/*
 * Fills a weapon's two text columns, labels in itemDescription and values in
 * itemDescriptionValues. Both are cleared first and then grow by appending, so the labels and
 * values of the rows must go in in the same order. The overload without a slot reads the weapon's
 * plain fields, while the one with a slot takes accuracy and handling from the stats, shows module
 * bonuses and sets the fill bars as it goes. Both end with the category, ammunition and durability
 * rows.
 */
#include "model/items/weapon.h"

#include "core/helpers/rounding.h"
#include "core/text/localize.h"
#include "core/text/text_handler.h"
#include "inventory/base_item_slot.h"
#include "model/items/descriptions/description_rows.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/stats/modifiable_stat.h"
#include "model/stats/stat_modifier.h"
#include "ui/tooltip/modifier_value_image.h"

#include <algorithm>

namespace greyfen {
namespace {

using description_rows::Label;
using description_rows::Number;
using description_rows::Whole;

// A stat that does not exist reads as 0, so the rows can be composed without it.
float ValueOf(const std::shared_ptr<StatsSystem::ModifiableStat>& stat) { return stat ? stat->Value() : 0; }

// The pointer to member picks which bar of the image to set. A null image or an unassigned bar is
// skipped, so the text is composed either way.
void SetFill(engine::Ref<engine::UiImage> ModifierValueImage::*bar, ModifierValueImage* image, float amount) {
    if (!image) return;
    if (engine::UiImage* target = (image->*bar).Get()) target->SetFillAmount(amount);
}

/// What the mounted sight and launcher add to handling, accuracy and range.
struct ModuleBonus {
    // Zero stands for no bonus; the value rows test for it to leave out the brackets.
    float handling = 0;
    float accuracy = 0;
    float distance = 0;
};

ModuleBonus BonusOf(const Weapon& weapon) {
    ModuleBonus bonus;
    if (weapon.Sight) {
        bonus.handling += description_rows::ModifierBase(weapon.Sight->WeaponHandling);
        bonus.accuracy += description_rows::ModifierBase(weapon.Sight->Accuracy);
        // Only the sight contributes distance, so it is assigned, while handling and accuracy add
        // up over both modules.
        bonus.distance = description_rows::ModifierBase(weapon.Sight->AdditionalDistance);
    }
    if (weapon.Launcher) {
        bonus.handling += description_rows::ModifierBase(weapon.Launcher->WeaponHandling);
        bonus.accuracy += description_rows::ModifierBase(weapon.Launcher->Accuracy);
    }
    return bonus;
}

// The bonus is only displayed here, not added: the caller passes the value as it should appear.
std::string WithBonus(const std::string& value, float bonus) {
    if (bonus == 0) return "<color=yellow>" + value + "</color>\n";
    return "<color=yellow>" + value + "</color>(" + TextHandler::SetTextColor(bonus) + ")\n";
}

bool HasSkillFor(const Weapon& weapon) {
    // Meeting the requirement exactly is enough: with 30 required, a skill of 30 passes and 29
    // does not.
    return description_rows::LocalWeaponSkill(weapon.WeaponType) >= weapon.RequiredSkill;
}

void AppendAmmo(Weapon& weapon) {
    // Returning before either column is touched keeps the rows that follow level.
    if (weapon.WeaponType == WeaponType::Melee) return;
    weapon.itemDescription += Label("DescWords.TypeAmmo");
    weapon.itemDescriptionValues +=
        "<color=yellow>" + Number(weapon.Ammo.x) + "/" + Number(weapon.Ammo.y) + "</color>\n";
}

void AppendDurability(Weapon& weapon) {
    if (weapon.MaxDurability == 0) return;
    const auto block = description_rows::Durability("DescWords.Durability", weapon.Durability, weapon.MaxDurability);
    weapon.itemDescription += block.label;
    weapon.itemDescriptionValues += block.value;
}

}  // namespace

void Weapon::ComposeDescription() {
    itemDescription.clear();
    itemDescriptionValues.clear();

    itemDescription += Label("DescWords.Damage");
    itemDescriptionValues += "<color=yellow>" + Number(damage) + "</color>\n";
    itemDescription += Label("DescWords.FireRate");
    itemDescriptionValues += "<color=yellow>" + Whole(FireRate) + "</color>\n";
    itemDescription += Label("DescWords.Range");
    itemDescriptionValues += "<color=yellow>" + Number(WeaponRange) + "</color>\n";
    itemDescription += Label("DescWords.Accuracy");
    // A blade has no hit percentage worth showing; the card gives it a fixed one.
    itemDescriptionValues +=
        "<color=yellow>" + (WeaponType == WeaponType::Melee ? Whole(90) : Number(hitPercent)) + "</color>\n";
    itemDescription += Label("DescWords.Handling");
    itemDescriptionValues += "<color=yellow>" + Whole(BaseHandling) + "</color>\n";

    itemDescription += Label("DescWords.Category");
    // The enumerator name is part of the text key, so renaming a weapon type also changes the key
    // looked up here.
    const std::string family = L::Localize("DescWords.Weapon." + EnumName(WeaponType));
    itemDescriptionValues += std::string(HasSkillFor(*this) ? "<color=green>" : "<color=red>") + family + " (" +
                             Number(RequiredSkill) + "+) </color>\n";

    AppendAmmo(*this);
    AppendDurability(*this);
}

void Weapon::ComposeDescription(BaseItemSlot& itemSlot, ModifierValueImage* modifierImage) {
    itemDescription.clear();
    itemDescriptionValues.clear();
    const float handling = ValueOf(HandlingStat);
    // The text shows the truncated number while the bar below uses the full one: 72.9 is written
    // as 72 and fills 0.729.
    const int shownHandling = TruncateToInt(handling);

    itemDescription += Label("DescWords.Damage");
    // Shotgun damage is shown as a span of half to one and a half times the base: 40 gives 20-60.
    // The bar still uses the base, here 40 / 200 = 0.2.
    if (WeaponType == WeaponType::Shotgun)
        itemDescriptionValues +=
            "<color=red>" + Number(damage * 0.5f) + "</color>-<color=green>" + Number(damage * 1.5f) + "</color>\n";
    else
        itemDescriptionValues += "<color=yellow>" + Number(damage) + "</color>\n";
    SetFill(&ModifierValueImage::DamageFillBar, modifierImage, damage / 200);

    itemDescription += Label("DescWords.FireRate");
    itemDescriptionValues += "<color=yellow>" + Whole(FireRate) + "</color>\n";
    // The cast keeps the fraction in the division: a rate of 600 fills 0.6 of the bar.
    SetFill(&ModifierValueImage::FireRateFillBar, modifierImage, static_cast<float>(FireRate) / 1000);

    // These three labels go in together, so their values must follow in the same order: range,
    // accuracy, handling.
    itemDescription += Label("DescWords.Range");
    itemDescription += Label("DescWords.Accuracy");
    itemDescription += Label("DescWords.Handling");

    // The modules are read from the weapon in the slot. If the slot is empty or holds something
    // else, the cast gives null and this weapon's own modules count.
    const auto* held = dynamic_cast<const Weapon*>(itemSlot.GetItem().get());
    const ModuleBonus bonus = BonusOf(held ? *held : *this);

    // The sight's distance is added here: 20 with a bonus of 5 shows 25 and fills 25 / 30 of the
    // bar.
    const float range = bonus.distance + WeaponRange;
    itemDescriptionValues += WithBonus(Number(range), bonus.distance);
    SetFill(&ModifierValueImage::RangeFillBar, modifierImage, range / 30);

    // The stat is limited to 0-100 before it is shown, which also keeps the bar between 0 and 1.
    const float accuracy = std::clamp(ValueOf(Accuracy), 0.0f, 100.0f);
    itemDescriptionValues += WithBonus(Number(accuracy), bonus.accuracy);
    SetFill(&ModifierValueImage::AccuracyFillBar, modifierImage, accuracy / 100);

    if (bonus.handling == 0)
        itemDescriptionValues += "<color=yellow>" + Whole(shownHandling) + "</color>\n";
    else
        itemDescriptionValues += "<color=yellow>" + Whole(shownHandling) + "</color><color=green>(" +
                                 TextHandler::SetTextColor(bonus.handling) + ")\n";
    SetFill(&ModifierValueImage::ComfortFillBar, modifierImage, handling / 100);

    HandleCategoryDescription();
    AppendAmmo(*this);
    AppendDurability(*this);
}

void Weapon::HandleCategoryDescription() {
    itemDescription += Label("DescWords.Category");
    itemDescriptionValues += std::string(HasSkillFor(*this) ? "<color=green>" : "<color=red>") +
                             L::Localize("DescWords.RequiredSkill") + "(" + Number(RequiredSkill) + "+) </color>\n";
}

}  // namespace greyfen
