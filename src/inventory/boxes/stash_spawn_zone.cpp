/*
 * Rolls for loot boxes in one rectangle of a sector and asks the factory to make them. Injection
 * fills the references and starts the first pass; a pass waits for the local character, ends if
 * hasDrop is set, and otherwise hands the template of a successful try to the factory. A failed
 * try goes through a timed routine back into StartSpawn. Clearing hasDrop starts nothing by
 * itself: a new pass needs its own call.
 */
#include "inventory/boxes/stash_spawn_zone.h"

#include "core/helpers/dice.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/random.h"
#include "inventory/boxes/stash_factory.h"
#include "model/stats/attribute.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

#include <cmath>

namespace greyfen {

void StashSpawnZone::Describe(engine::Schema<StashSpawnZone>& schema) {
    schema.Optional("spawnElements", &StashSpawnZone::spawnElements);
    schema.Optional("delayBetweenSpawn", &StashSpawnZone::delayBetweenSpawn);
    schema.Optional("count", &StashSpawnZone::count);
    schema.Optional("spawnChance", &StashSpawnZone::spawnChance);
    schema.Optional("size", &StashSpawnZone::size);
}

void StashSpawnZone::Inject(engine::Container& container) {
    // The factory and the stat block live with the game scene, which a sector scene's context does not reach.
    StashFactory* factory = container.TryResolve<StashFactory>();
    if (!factory) factory = StashFactory::Find();
    PlayerStats* stats = container.TryResolve<PlayerStats>();
    if (!stats) stats = PlayerStats::Instance();
    Init(factory, stats);
}

void StashSpawnZone::Init(StashFactory* factory, PlayerStats* stats) {
    stashFactory = factory;
    playerStats = stats;
    networkView = Owner().GetComponent<engine::NetworkView>();
    // Comes last because StartSpawn reads networkView, and online a zone without a view starts
    // nothing.
    StartSpawn();
}

void StashSpawnZone::Start() { networkView = Owner().GetComponent<engine::NetworkView>(); }

void StashSpawnZone::StartSpawn() {
    engine::RoomService* rooms = engine::RoomService::Find();
    const bool online = rooms && rooms->InRoom();
    if (online && !(networkView && networkView->IsMine())) return;
    // The pass, the boxes that it makes and their content draw from the scene's dressing.
    engine::Random::Scope dressing(engine::Random::Dressing());
    StartTask(SpawnPass());
}

void StashSpawnZone::StartRespawnDrop() { StartRoutine(RespawnDrop()); }

engine::Routine StashSpawnZone::RespawnDrop() {
    co_await engine::Seconds(delayBetweenSpawn);
    // Goes through StartSpawn rather than straight to the pass, so that who drives the view is
    // checked again after the delay.
    StartSpawn();
}

engine::Task<> StashSpawnZone::SpawnPass() {
    // The chance and the box's content read the local character's luck, and the character is made after the
    // sector starts loading.
    if (!PlayerFactory::LocalCharacter())
        co_await engine::Until([] { return PlayerFactory::LocalCharacter() != nullptr; });
    // Tested after the wait, so a box asked for by another pass in the meantime still counts.
    if (hasDrop) co_return;
    for (int attempt = 0; attempt < count; ++attempt) {
        const StashSpawnElement* element = GetRandomStashElement();
        if (!element) {
            StartRespawnDrop();
            continue;
        }
        if (StashFactory* factory = stashFactory.Get()) factory->StartSpawnCoroutine(element->prefab, this);
        hasDrop = true;
    }
}

// Truncation is toward zero: with spawnChance 20, luck 3.7 gives 20 + 7 = 27, and luck -1.3 gives
// 20 - 2 = 18.
int StashSpawnZone::ChanceFor(float luck) const { return spawnChance + static_cast<int>(std::trunc(2 * luck)); }

const StashSpawnElement* StashSpawnZone::GetRandomStashElement() const {
    const PlayerStats* stats = playerStats.Get();
    const float luck = stats && stats->luck ? stats->luck->Value() : 0.0f;
    if (!Dice::Fortune(ChanceFor(luck))) return nullptr;
    return PickByPriority(spawnElements);
}

const StashSpawnElement* StashSpawnZone::PickByPriority(const std::vector<StashSpawnElement>& elements) {
    if (elements.empty()) return nullptr;
    float total = 0;
    for (const StashSpawnElement& element : elements) total += static_cast<float>(element.priority);
    const float roll = engine::Random::Shared().Range(0.0f, total);
    float sum = 0;
    // Priorities 1 and 3 give a total of 4: a roll of 0.5 takes the first element, a roll of
    // exactly 1 the second, since the comparison is strict. If all priorities are 0, no sum
    // exceeds the roll and the last element is returned.
    for (const StashSpawnElement& element : elements) {
        sum += static_cast<float>(element.priority);
        if (roll < sum) return &element;
    }
    return &elements.back();
}

glm::vec2 StashSpawnZone::GetRandomPointInSpawnZone() const {
    // The object's position is the middle: centre x 3 with width 10 gives x from -2 to 8.
    const glm::vec2 centre = Owner().Position();
    return {Dice::Rnd(centre.x - size.x / 2, centre.x + size.x / 2),
            Dice::Rnd(centre.y - size.y / 2, centre.y + size.y / 2)};
}

}  // namespace greyfen
