#include "inventory/artifact_slots_controller.h"

#include "engine/scene/scene_object.h"
#include "inventory/character_inventory.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/wearable_item.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

#include <algorithm>

namespace greyfen {

int ArtifactSlotsController::SlotsFor(const std::string& className) const {
    if (className == "Bandit") return banditSlots;
    if (className == "Scientist") return scientistSlots;
    if (className == "Soldier") return militarySlots;
    if (className == "Stalker") return stalkerSlots;
    return 0;
}

void ArtifactSlotsController::Start() { StartTask(OpenForClass()); }

engine::Task<> ArtifactSlotsController::OpenForClass() {
    // The class is known once the player's stat block has loaded its record.
    co_await engine::Until([] {
        const PlayerStats* stats = PlayerStats::Instance();
        return stats && !stats->AreStatsInitializing;
    });
    for (const auto& ref : slots)
        if (EquipmentSlot* slot = ref.Get()) slot->Owner().SetActive(false);
    PlayerStats* stats = PlayerStats::Instance();
    const int open = std::min<int>(stats ? SlotsFor(stats->Class) : 0, static_cast<int>(slots.size()));
    for (int i = 0; i < open; ++i)
        if (EquipmentSlot* slot = slots[static_cast<std::size_t>(i)].Get()) slot->Owner().SetActive(true);

    Character* character = PlayerFactory::LocalCharacter();
    auto* controller = character ? character->InventorySystemController.Get() : nullptr;
    CharacterInventory* inventory = controller ? controller->characterInventory.Get() : CharacterInventory::Instance();
    for (const auto& ref : slots) {
        EquipmentSlot* slot = ref.Get();
        if (!slot || !slot->HasItem() || (slot->Owner().ActiveSelf() && slot->Enabled())) continue;
        // A closed cell's artifact comes off and goes back to the bag; one the bag cannot take stays stored
        // where it is, so that no artifact is lost, but it is not worn while its cell is closed.
        auto artifact = slot->GetItem();
        if (auto* worn = dynamic_cast<WearableItem*>(artifact.get())) worn->Unequip();
        if (!inventory || !inventory->AddItem(artifact)) continue;
        slot->SetItem(nullptr);
        slot->SetAmount(0);
    }
}

void ArtifactSlotsController::Describe(engine::Schema<ArtifactSlotsController>& schema) {
    schema.Optional("slots", &ArtifactSlotsController::slots);
    schema.Optional("stalkerSlots", &ArtifactSlotsController::stalkerSlots);
    schema.Optional("banditSlots", &ArtifactSlotsController::banditSlots);
    schema.Optional("scientistSlots", &ArtifactSlotsController::scientistSlots);
    schema.Optional("militarySlots", &ArtifactSlotsController::militarySlots);
}

}  // namespace greyfen
