// "prepare", the test tooling that stands for a prepared save.
#include "pilot/pilot_player.h"

#include "pilot/command_line.h"
#include "pilot/pilot.h"

#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "model/items/item_database.h"
#include "model/items/weapon.h"
#include "model/stats/requirement.h"
#include "npc/spawn/spawn_zone.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

#include "app/game.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <string>

namespace pilot {
namespace {

// Applies KEY=VALUE words to the running game, where the key picks what changes: the player's
// stats, the bag, the weapons worn or the kill counters of boss zones. Stats and Controller look
// their objects up anew at each use and throw a PilotError when a part is missing, so the branches
// can follow those pointers without testing them again. Words take effect from left to right, and
// when one throws, those before it stay applied.
greyfen::PlayerStats& Stats() {
    greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
    if (!stats || !stats->Health() || !stats->hunger || !stats->thirst) throw PilotError("no player stats");
    return *stats;
}

// A missing character leaves the controller null instead of being followed, so the checks below
// can name the first thing that is absent: character, controller, then bag or equipment.
greyfen::InventorySystemController& Controller() {
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    greyfen::InventorySystemController* controller = character ? character->InventorySystemController.Get() : nullptr;
    if (!character) throw PilotError("no local character");
    if (!controller) throw PilotError("the local character has no inventory controller");
    if (!controller->characterInventory || !controller->characterEquipment)
        throw PilotError("the local character's inventory controller has no bag or equipment");
    return *controller;
}

// Text that does not start with a number makes std::stof throw its own exception, not a
// PilotError, before the need is touched.
void SetNeed(greyfen::StatsSystem::Requirement& need, const std::string& value) {
    need.SetCurrentValue(std::stof(value));
}

/// The kills that every boss zone of the loaded scenes has counted so far (they count in memory only, so no
/// save holds them); returns how many zones took the count.
int SetBossKills(Pilot& pilot, int kills) {
    // Counts zones, not kills, so that the caller can tell scenes without a boss zone from a
    // counter set to 0.
    int zones = 0;
    engine::SceneManager& scenes = pilot.GetGame().GetEngine().Scenes();
    for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
        engine::Scene& scene = scenes.SceneAt(s);
        if (scene.Unloading()) continue;
        for (greyfen::SpawnZone* zone : scene.FindComponents<greyfen::SpawnZone>(true)) {
            // The two boss zone types keep their count in different fields, so each needs its own
            // cast. Other zones are passed over and not counted.
            if (auto* snorks = dynamic_cast<greyfen::BigSnorkSpawnZone*>(zone)) {
                snorks->snorkCounter = kills;
                ++zones;
            } else if (auto* flesh = dynamic_cast<greyfen::BigSwampFleshSpawnZone*>(zone)) {
                flesh->fleshCounter = kills;
                ++zones;
            }
        }
    }
    return zones;
}

}  // namespace

void Prepare(Pilot& pilot, const CommandLine& command) {
    if (command.words.empty())
        throw PilotError(
            "prepare: health=N hunger=N thirst=N neuro=N rubles=N level=N rep=FACTION:N give=ID[xN] wear=PERCENT "
            "kills=N");
    for (const std::string& word : command.words) {
        const auto equals = word.find('=');
        if (equals == std::string::npos) throw PilotError("prepare: " + word + " is not KEY=VALUE");
        // The split is at the first equals sign, so "rep=Wolves:50" gives the key rep and the
        // value Wolves:50, and later equals signs stay in the value.
        const std::string key = word.substr(0, equals), value = word.substr(equals + 1);
        // Looked up before the key is examined, so even kills or an unknown key fails with "no
        // player stats" while there is no player.
        greyfen::PlayerStats& stats = Stats();
        if (key == "health") {
            SetNeed(*stats.Health(), value);
        } else if (key == "hunger") {
            SetNeed(*stats.hunger, value);
        } else if (key == "thirst") {
            SetNeed(*stats.thirst, value);
        } else if (key == "neuro") {
            stats.NEuro.SetValue(std::stof(value));
        } else if (key == "rubles") {
            stats.Bruble.SetValue(std::stof(value));
        } else if (key == "level") {  // reached by experience, so that every level-up runs as in play
            // A lower target is refused, since the loop only climbs; an equal one does nothing.
            // Each pass hands SetExp the current level times 140 plus 11, which is 431 at level 3,
            // and the loop ends only once those calls have raised characterLevel to the target.
            const int level = std::stoi(value);
            if (level < stats.characterLevel) throw PilotError("prepare: the character is above level " + value);
            while (stats.characterLevel < level) stats.SetExp(stats.characterLevel * 140 + 11);
        } else if (key == "rep") {  // FACTION:N sets the reputation with that faction
            const auto colon = value.find(':');
            if (colon == std::string::npos) throw PilotError("prepare: rep=FACTION:N");
            greyfen::SessionData::FractionData faction;
            faction.FractionName = value.substr(0, colon);
            int current = 0;
            // Kept apart from current, because a known faction can also stand at 0.
            bool known = false;
            for (const auto& entry : stats.playerFractionRelations)
                if (entry.FractionName == faction.FractionName) current = entry.FractionReputation, known = true;
            if (!known) throw PilotError("prepare: no faction " + faction.FractionName);
            // The call is given the difference, not the total: from 20, a wanted 50 sends 30 and a
            // wanted -10 sends -30.
            stats.UpdateFractionReputation(faction, std::stoi(value.substr(colon + 1)) - current);
        } else if (key == "give") {
            // A count is read only when nothing but digits follows the last x: "medkitx3" gives 3
            // of medkit, while "box" and "boxer" stay whole and give 1.
            const auto times = value.rfind('x');
            const bool counted = times != std::string::npos && times + 1 < value.size() &&
                                 value.find_first_not_of("0123456789", times + 1) == std::string::npos;
            const std::string id = counted ? value.substr(0, times) : value;
            const int amount = counted ? std::stoi(value.substr(times + 1)) : 1;
            auto item = greyfen::ItemDatabase::GetItemCopy(id);
            if (!item) throw PilotError("prepare: no item " + id);
            greyfen::ItemSlot* free = Controller().characterInventory->GetFreeSlot();
            if (!free) throw PilotError("prepare: no room in the bag for " + id);
            free->SetItem(std::move(item));
            free->SetAmount(amount);
        } else if (key == "wear") {  // the durability left to every weapon worn, in percent of its most
            int worn = 0;
            // Null cells, empty cells and worn items that are not weapons are skipped. With a
            // MaxDurability of 80, wear=25 leaves 20.
            for (greyfen::EquipmentSlot* cell : Controller().characterEquipment->EquipmentSlots())
                if (auto* weapon =
                        cell && cell->HasItem() ? dynamic_cast<greyfen::Weapon*>(cell->GetItem().get()) : nullptr) {
                    weapon->Durability = weapon->MaxDurability * std::stof(value) / 100;
                    ++worn;
                }
            if (worn == 0) throw PilotError("prepare: no weapon worn");
        } else if (key == "kills") {
            if (SetBossKills(pilot, std::stoi(value)) == 0)
                throw PilotError("prepare: no boss zone in the loaded scenes");
        } else {
            throw PilotError("prepare: unknown key " + key +
                             " (health, hunger, thirst, neuro, rubles, level, rep, give, wear, kills)");
        }
    }
}

}  // namespace pilot
