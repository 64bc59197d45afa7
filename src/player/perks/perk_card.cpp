/*
 * Keeps a perk card's texts current by rewriting them every half second while it is shown, so a
 * new level, skill value or point total appears without any event. Refresh calls Show, which asks
 * RequirementLine for the requirements of a perk that is not learned yet. Unmet values are wrapped
 * in the red of kUnmet, and met ones keep the text's own colour.
 */
#include "player/perks/perk_card.h"

#include "core/text/localize.h"
#include "engine/ui/ui_text.h"
#include "model/items/item_enums.h"
#include "player/perks/perk.h"
#include "player/stats/player_stats.h"

namespace greyfen {
namespace {

constexpr double kRefreshSeconds = 0.5;
constexpr const char* kUnmet = "<color=#c4473a>";

std::string Value(const std::string& key, int value, bool unmet) {
    std::string text = L::Localize(key) + " ";
    if (unmet) return text + kUnmet + std::to_string(value) + "</color>";
    return text + std::to_string(value);
}

}  // namespace

void PerkCard::Describe(engine::Schema<PerkCard>& schema) {
    schema.Required("perk", &PerkCard::perk);
    schema.Optional("nameText", &PerkCard::nameText);
    schema.Optional("requirementText", &PerkCard::requirementText);
    schema.Optional("costText", &PerkCard::costText);
}

void PerkCard::OnEnable() { StartRoutine(Refresh()); }

engine::Routine PerkCard::Refresh() {
    while (true) {
        // Written before the first wait, so the card does not show old texts for half a second
        // after opening.
        Show();
        co_await engine::Seconds(kRefreshSeconds);
    }
}

std::string PerkCard::RequirementLine() const {
    if (!perk) return {};
    // The perk's own check tells which requirement is unmet; the lines repeat its comparisons one by one.
    const PlayerStats* stats = perk->Stats();
    const auto below = [](float value, int wanted) { return value < static_cast<float>(wanted); };
    // Without a stat block the level counts as 0: a requiredLevel of 1 turns red, one of 0 stays
    // plain.
    std::string line = Value("Perks.Level", perk->requiredLevel,
                             below(stats ? static_cast<float>(stats->characterLevel) : 0.0f, perk->requiredLevel));
    if (perk->characteristic != Perk::characteristicEnum::Perception)
        line += "  " + Value("DescWords." + EnumName(perk->characteristic), perk->characteristicRequiredPoints,
                             below(perk->CharacteristicValue(), perk->characteristicRequiredPoints));
    if (perk->skillRequiredPoints > 0)
        line += "  " + Value("DescWords." + EnumName(perk->skill), perk->skillRequiredPoints,
                             below(perk->SkillValue(), perk->skillRequiredPoints));
    return line;
}

void PerkCard::Show() {
    // With no perk the texts keep what they last said; they are not emptied.
    if (!perk) return;
    if (nameText) nameText->SetText(L::Localize("Perk." + perk->namekey));
    if (requirementText) requirementText->SetText(perk->isOpen ? std::string() : RequirementLine());
    if (costText) {
        const PlayerStats* stats = perk->Stats();
        // No stat block counts as too few points. With 1 point, a cost of 2 is red together with
        // the word after it; with 2 points both are plain.
        const bool short_ = !stats || stats->SkillPoints < perk->requiredPoints;
        costText->SetText(perk->isOpen
                              ? L::Localize("Perks.Learned")
                              : (short_ ? std::string(kUnmet) : std::string()) + std::to_string(perk->requiredPoints) +
                                    " " + L::Localize("Perks.Points") + (short_ ? "</color>" : ""));
    }
}

}  // namespace greyfen
