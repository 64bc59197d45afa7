/*
 * Keeps track of the colour component in use and turns rarity and attribute names into colours.
 * Creation registers a component, destruction withdraws it, and the lookups compare names exactly,
 * including case.
 */
#include "model/items/item_rarity_colors.h"

#include "engine/scene/object.h"

namespace greyfen {
namespace {

/// A handle, not a pointer: a scene that goes with its engine frees its objects without their destroy step, and
/// the colours must not be read after that.
engine::Ref<ItemRarityColors>& Current() {
    // A function-local static is built on first use, so it does not depend on the initialisation
    // order of other globals.
    static engine::Ref<ItemRarityColors> current;
    return current;
}

}  // namespace

ItemRarityColors* ItemRarityColors::singleton() { return Current().Get(); }

void ItemRarityColors::ClearSingleton() { Current() = nullptr; }

// Takes over from an earlier component without destroying it.
void ItemRarityColors::OnCreate() { Current() = this; }

void ItemRarityColors::OnDestroy() {
    // Only the component in use may clear the handle: when A is created, then B, the later
    // destruction of A must leave B in place.
    if (Current().Get() == this) Current() = nullptr;
}

engine::Color ItemRarityColors::GetRarityColor(std::string_view r) const {
    if (r == "Common") return common;
    if (r == "Rare") return rare;
    if (r == "Legend") return legend;
    if (r == "Mythical") return mythical;
    if (r == "Unique") return unique;
    if (r == "Special") return special;
    if (r == "Modified") return modified;
    return common;
}

// These codes are fixed here, so a change to the authored colours does not reach them. Unknown
// text gives a grey other than that of Common.
std::string ItemRarityColors::GetRarityColorHex(std::string_view r) {
    if (r == "Common") return "#C6C6C6";
    if (r == "Rare") return "#008ABA";
    if (r == "Legend") return "#C02295";
    if (r == "Mythical") return "#FFBF00";
    if (r == "Unique") return "#D2213A";
    if (r == "Special") return "#A2FF00";
    if (r == "Modified") return "#2ACF9F";
    return "#989898";
}

// Perception has a colour here although StatType has no such entry.
engine::Color ItemRarityColors::GetColorPerk(std::string_view r) const {
    if (r == "Vitality") return vitality;
    if (r == "Strength") return strength;
    if (r == "Intelligence") return intelligence;
    if (r == "Agility") return agility;
    if (r == "Luck") return luck;
    if (r == "Perception") return perception;
    return vitality;
}

// All thirteen colours are declared as required; a new colour member needs its own line here.
void ItemRarityColors::Describe(engine::Schema<ItemRarityColors>& schema) {
    schema.Required("common", &ItemRarityColors::common);
    schema.Required("rare", &ItemRarityColors::rare);
    schema.Required("legend", &ItemRarityColors::legend);
    schema.Required("mythical", &ItemRarityColors::mythical);
    schema.Required("unique", &ItemRarityColors::unique);
    schema.Required("special", &ItemRarityColors::special);
    schema.Required("modified", &ItemRarityColors::modified);
    schema.Required("vitality", &ItemRarityColors::vitality);
    schema.Required("strength", &ItemRarityColors::strength);
    schema.Required("intelligence", &ItemRarityColors::intelligence);
    schema.Required("agility", &ItemRarityColors::agility);
    schema.Required("luck", &ItemRarityColors::luck);
    schema.Required("perception", &ItemRarityColors::perception);
}

}  // namespace greyfen
