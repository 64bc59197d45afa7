/*
 * Describes a usable item in two ways. GetDescription joins the sentences of its effects and
 * buffs, while ComposeDescription fills the label and value columns from the effects alone. The
 * slot tooltip and the card share Compose, whose inSlot flag adds the radiation row and counts the
 * medicine skill into healing.
 */
#include "model/items/usable_item.h"

#include "core/text/localize.h"
#include "inventory/base_item_slot.h"
#include "model/items/descriptions/description_rows.h"
#include "model/stats/stat_modifier.h"

#include <cmath>
#include <optional>
#include <span>

namespace greyfen {
namespace {

using description_rows::Label;
using description_rows::Number;

struct EffectRow {
    StatType statType;
    const char* labelKey;
};

// Sets which effects are shown, and in what order; an effect of another kind gets no row.
constexpr EffectRow kEffectRows[] = {
    {StatType::Weight, "DescWords.ExtraWeight"},
    {StatType::PhysArmor, "DescWords.PhysArmor"},
    {StatType::ChemicalArmor, "DescWords.ChemicalArmor"},
    {StatType::RadArmor, "DescWords.RadArmor"},
    {StatType::PsiArmor, "DescWords.PsiArmor"},
    {StatType::MaxHealth, "DescWords.Heal"},
    {StatType::Energy, "DescWords.Stamina"},
    {StatType::MaxHunger, "DescWords.Hunger"},
    {StatType::Thirst, "DescWords.Thirst"},
    {StatType::Regeneration, "DescWords.Regeneration"},
    {StatType::Radiation, "DescWords.Roentgen"},
};

std::optional<float> FirstEffect(const UsableItem& item, StatType statType) {
    // The first effect of the kind that has a modifier object wins; later ones are not added up.
    for (const auto& effect : item.Effects)
        if (effect.modifier.statType == statType && effect.modifier.modifier)
            return effect.modifier.modifier->BaseValue;
    return std::nullopt;
}

/// Healing as the tooltip shows it: what the character's medicine skill adds is counted in and shown apart.
std::string HealingWithSkill(float heal) {
    if (heal <= 0) return "<color=red>" + Number(heal) + "</color>\n";
    // The skill acts as a percentage, rounded down. Heal 50 at skill 30 adds 15 and reads +65
    // (+15); heal 25 at skill 3 would add 0.75, so it reads +25 with no bonus.
    const int bonus = static_cast<int>(std::floor(heal / 100 * description_rows::LocalMedicineSkill()));
    const std::string shownBonus =
        bonus >= 1 ? "<color=#FFA500>(+" + description_rows::Whole(bonus) + ")</color>" : std::string();
    return "<color=green>+" + Number(heal + static_cast<float>(bonus)) + "</color>" + shownBonus + "\n";
}

std::string Radiation(float value) {
    // More radiation is worse, so the colours are reversed. 0 is green and unsigned here, where
    // InvertedSigned would give a red +0.
    if (value > 0) return "<color=red>+" + Number(value) + "</color>\n";
    return "<color=green>" + Number(value) + "</color>\n";
}

void Compose(UsableItem& item, bool inSlot) {
    item.itemDescription.clear();
    item.itemDescriptionValues.clear();
    for (const EffectRow& row : kEffectRows) {
        // The card leaves radiation out.
        if (row.statType == StatType::Radiation && !inSlot) continue;
        const auto value = FirstEffect(item, row.statType);
        if (!value) continue;
        item.itemDescription += Label(row.labelKey);
        // Outside a slot, healing takes the plain signed form, without the skill bonus.
        if (row.statType == StatType::MaxHealth && inSlot)
            item.itemDescriptionValues += HealingWithSkill(*value);
        else if (row.statType == StatType::Radiation)
            item.itemDescriptionValues += Radiation(*value);
        else
            item.itemDescriptionValues += description_rows::Signed(*value);
    }
}

}  // namespace

std::string UsableItem::GetDescription() {
    std::string& text = sb();
    // sb() hands back a reference, so whatever the buffer still holds must go first; the caller
    // gets a copy.
    text.clear();
    for (auto& effect : Effects) text += effect.GetDescription() + "\n";
    for (auto& buff : Buffs) text += buff.GetDescription() + "\n";
    return text;
}

void UsableItem::ComposeDescription(BaseItemSlot& itemSlot) {
    (void)itemSlot;
    Compose(*this, true);
}

void UsableItem::ComposeDescription() { Compose(*this, false); }

}  // namespace greyfen
