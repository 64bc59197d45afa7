#include "pilot/showcase/death_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "model/stats/formula_stat.h"
#include "model/stats/requirement.h"
#include "player/character/character.h"
#include "player/coop/player_coop_interaction.h"
#include "player/coop/player_health_bar.h"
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

void ShowHealthBar(Pilot& pilot) {
    EnterCamp(pilot);
    greyfen::Character& character = LocalCharacter();
    auto* bar = character.Owner().GetComponentInChildren<greyfen::PlayerHealthBar>(true);
    auto* coop = character.Owner().GetComponent<greyfen::PlayerCoopInteraction>();
    if (!bar || !coop || !bar->slider) throw std::runtime_error("the character has no overhead bar");
    // Drawn as another player sees this one at a quarter of its health: the bar and the heal mark.
    bar->SetMaxHealthRPC(100, 25);
    bar->background->SetActive(true);
    bar->fillArea->SetActive(true);
    if (coop->HealthICon) coop->HealthICon->Owner().SetActive(true);
    pilot.Wait(0.5);
}

}  // namespace

std::vector<MenuShowcase> DeathShowcases() {
    return {{"respawn_panel", ShowRespawnPanel}, {"health_bar", ShowHealthBar}};
}

}  // namespace pilot
