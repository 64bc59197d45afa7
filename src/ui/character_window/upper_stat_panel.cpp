/*
 * Fills the header texts from the player's stats whenever the panel is enabled. Each text is
 * tested on its own, so a missing one does not hold up the others; without player stats the header
 * keeps what it showed.
 */
#include "ui/character_window/upper_stat_panel.h"

#include "core/text/localize.h"
#include "core/text/number_text.h"
#include "engine/ui/ui_text.h"
#include "model/stats/attribute.h"
#include "player/stats/player_stats.h"

#include <string>

namespace greyfen {

void UpperStatPanel::Describe(engine::Schema<UpperStatPanel>& schema) {
    schema.Optional("faction", &UpperStatPanel::faction);
    schema.Optional("playerName", &UpperStatPanel::playerName);
    schema.Optional("playerClass", &UpperStatPanel::playerClass);
    schema.Optional("level", &UpperStatPanel::level);
    schema.Optional("experience", &UpperStatPanel::experience);
    schema.Optional("experienceValue", &UpperStatPanel::experienceValue);
}

void UpperStatPanel::OnEnable() { UpdateTexts(); }

void UpperStatPanel::UpdateTexts() {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    // This text is the same for every player: no stat is read for it.
    if (faction) faction->SetText(L::Localize("DescWords.NoFaction"));
    if (playerName) {
        playerName->SetLiteral(true);  // a name is shown as typed
        playerName->SetText(stats->Name());
    }
    // The class serves as the end of a localisation key and is not shown itself.
    if (playerClass) playerClass->SetText(L::Localize("ClassHero." + stats->Class));
    if (level) level->SetText(L::Localize("DescWords.Lvl") + NumberText(stats->Level()->Value()));
    if (experience) experience->SetText(L::Localize("DescWords.Experience"));
    // Experience gained against the goal of the current level: at level 3 the goal is 3 x 140 + 10
    // = 430, so 200 experience reads "200/430".
    if (experienceValue)
        experienceValue->SetText(std::to_string(stats->Exp()) + "/" +
                                 std::to_string(ExperienceGoal(stats->characterLevel)));
}

}  // namespace greyfen
