#include "pilot/showcase/death_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"

#include "core/helpers/rounding.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "model/stats/formula_stat.h"
#include "model/stats/requirement.h"
#include "player/character/character.h"
#include "player/coop/player_coop_interaction.h"
#include "player/coop/player_health_bar.h"
#include "player/death/respawn_handle_ui.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

#include <stdexcept>

namespace pilot {
namespace {

greyfen::Character& LocalCharacter() {
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    if (!character) throw std::runtime_error("no local character");
    return *character;
}

void ShowRespawnPanel(Pilot& pilot) {
    EnterCamp(pilot);
    greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
    if (!stats || !stats->Health()) throw std::runtime_error("no stats");
    stats->Health()->SetCurrentValue(0);
    pilot.Wait(3.2);
}

/// Back on its feet at the save point, paid for, so that the panel goes.
void Revive(Pilot& pilot) {
    greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
    if (!stats || !stats->IsDead) return;
    stats->NEuro.SetValue(stats->NEuro.Value() + 100);
    if (greyfen::RespawnHandleUI* panel = greyfen::RespawnHandleUI::Instance()) panel->CashRespawn();
    pilot.Wait(0.5);
    if (stats->IsDead) throw std::runtime_error("the paid revive left the player dead");
}

struct OverheadBar {
    greyfen::PlayerHealthBar& bar;
    greyfen::PlayerCoopInteraction& coop;
};

OverheadBar BarOfLocalCharacter() {
    greyfen::Character& character = LocalCharacter();
    auto* bar = character.Owner().GetComponentInChildren<greyfen::PlayerHealthBar>(true);
    auto* coop = character.Owner().GetComponent<greyfen::PlayerCoopInteraction>();
    if (!bar || !coop || !bar->slider || !bar->background || !bar->fillArea)
        throw std::runtime_error("the character has no overhead bar");
    return {*bar, *coop};
}

void ShowHealthBar(Pilot& pilot) {
    EnterCamp(pilot);
    Revive(pilot);  // when an earlier picture left the player dead
    const OverheadBar overhead = BarOfLocalCharacter();
    // Drawn as another player sees this one at a quarter of its health: the bar and the heal mark.
    greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
    if (!stats || !stats->Health()) throw std::runtime_error("no stats");
    stats->Health()->SetCurrentValue(stats->Health()->maxValue().Value() / 4);
    overhead.bar.Owner().SetActive(true);  // the owner's own bar went away with its health at a death
    overhead.bar.SetMaxHealthRPC(greyfen::TruncateToInt(stats->Health()->maxValue().Value()),
                                 greyfen::TruncateToInt(stats->Health()->CurrentValue()));
    overhead.bar.background->SetActive(true);
    overhead.bar.fillArea->SetActive(true);
    if (overhead.coop.HealthICon) overhead.coop.HealthICon->Owner().SetActive(true);
    pilot.Wait(0.5);
}

/// The owner's own bar, as the player sees it: none; and the health back.
void HideHealthBar(Pilot&) {
    if (greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance(); stats && stats->Health())
        stats->Health()->SetCurrentValue(stats->Health()->maxValue().Value());
    const OverheadBar overhead = BarOfLocalCharacter();
    overhead.bar.background->SetActive(false);
    overhead.bar.fillArea->SetActive(false);
    if (overhead.coop.HealthICon) overhead.coop.HealthICon->Owner().SetActive(false);
}

}  // namespace

std::vector<MenuShowcase> DeathShowcases() {
    return {{"respawn_panel", ShowRespawnPanel, Revive}, {"health_bar", ShowHealthBar, HideHealthBar}};
}

}  // namespace pilot
