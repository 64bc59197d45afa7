/*
 * Counts kills through the AddToCounter action, shows the count in the text component of its own
 * object and latches a flag at 50. FixedUpdate combines that flag with the night check, so a total
 * reached by day waits there until dark before the boss zone's object is switched on.
 */
#include "npc/spawn/shnork_counter.h"

#include "core/events/global_events.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "npc/spawn/spawn_zone.h"
#include "world/time/game_time.h"

#include <string>

namespace greyfen {

void ShnorkCounter::Describe(engine::Schema<ShnorkCounter>& schema) {
    schema.Optional("ShnorkolyutSpawner", &ShnorkCounter::ShnorkolyutSpawner);
    schema.Action("AddToCounter", &ShnorkCounter::AddToCounter);
}

void ShnorkCounter::OnEnable() { GlobalEvents::onEnemyDead.Add(this, &ShnorkCounter::AddShnorkDead); }

void ShnorkCounter::OnDisable() { GlobalEvents::onEnemyDead.Remove(this, &ShnorkCounter::AddShnorkDead); }

void ShnorkCounter::Start() { shnorkCounter = Owner().GetComponent<engine::UiText>(); }

void ShnorkCounter::AddToCounter() {
    ++countShnorks;
    UpdateText();
    if (countShnorks >= kKillsForBoss) areShnorksKilled = true;
}

void ShnorkCounter::UpdateText() {
    if (engine::UiText* label = shnorkCounter.Get()) label->SetText("Shnorks: " + std::to_string(countShnorks));
}

void ShnorkCounter::AddShnorkDead(NPC*) {}

void ShnorkCounter::FixedUpdate() {
    BigSnorkSpawnZone* spawner = ShnorkolyutSpawner.Get();
    // The flag is not cleared here, so the activation repeats on each physics step while night
    // lasts.
    if (spawner && areShnorksKilled && (isNight ? isNight() : GameTime::JudgedNight()))
        spawner->Owner().SetActive(true);
}

}  // namespace greyfen
