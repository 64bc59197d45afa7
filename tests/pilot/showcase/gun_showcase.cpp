/*
 * Arms the local character beside the training dummy and lists two pictures taken from there. Each
 * picture calls ArmInCamp itself, so either can be taken alone, and the next one begins again with
 * full ammunition at the same spot. ArmInCamp enters the camp if needed, fills the weapon slot and
 * a bag cell, and only then makes the slot active and places the character. A missing character,
 * slot, weapon or dummy ends the picture with an exception.
 */
#include "pilot/showcase/gun_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"

#include "app/game.h"
#include "core/events/global_events.h"
#include "engine/assets/data_asset.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "model/items/item.h"
#include "model/items/weapon.h"
#include "player/character/character.h"
#include "player/combat/accuracy_handler.h"
#include "player/combat/active_tool.h"
#include "player/combat/dummy.h"
#include "player/spawn/player_factory.h"

#include <stdexcept>

namespace pilot {
namespace {

constexpr const char* kRifle = "items/weapons/automatic/alder.json";
constexpr const char* kRounds = "items/ammo/ammo_r56.json";

greyfen::Dummy& FindDummy(Pilot& pilot) {
    auto* dummy = pilot.GetGame().GetEngine().Scenes().FindComponent<greyfen::Dummy>(false);
    if (!dummy) throw std::runtime_error("the camp has no training dummy");
    return *dummy;
}

}  // namespace

void ArmInCamp(Pilot& pilot) {
    EnterCamp(pilot);
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    if (!character) throw std::runtime_error("no character stands in the camp");
    const auto& scenes = pilot.GetGame().GetEngine().Scenes();
    // The character's own links come first; the scene search is the fallback for when they are
    // null.
    greyfen::CharacterEquipment* equipment = character->_equipment.Get();
    if (!equipment) equipment = scenes.FindComponent<greyfen::CharacterEquipment>(true);
    greyfen::CharacterInventory* inventory = greyfen::Character::LocalInventory();
    if (!inventory) inventory = scenes.FindComponent<greyfen::CharacterInventory>(true);
    if (!equipment || !inventory) throw std::runtime_error("the character has no equipment");
    auto& assets = pilot.GetGame().Assets();
    greyfen::EquipmentSlot* hands = equipment->SlotOf(greyfen::EquipmentType::MainWeapon);
    if (!hands) throw std::runtime_error("the equipment has no main weapon slot");
    // The slot gets a copy, so filling its ammunition below leaves the loaded rifle data alone.
    // The cast gives null, and the throw below, if the file holds another kind of item.
    auto rifle = std::dynamic_pointer_cast<greyfen::Weapon>(engine::LoadData<greyfen::Item>(assets, kRifle)->GetCopy());
    if (!rifle) throw std::runtime_error("the rifle is no weapon");
    rifle->Ammo.x = rifle->Ammo.y;
    hands->SetItem(rifle);
    hands->SetAmount(1);
    // The first cell is overwritten, whatever it held, so a repeated call does not add a second
    // stack of rounds.
    greyfen::ItemSlot* pocket = inventory->GetInventoryAndUsableItemSlots().front();
    pocket->SetItem(engine::LoadData<greyfen::Item>(assets, kRounds)->GetCopy());
    pocket->SetAmount(60);
    equipment->SetActiveWeaponSlot(hands);
    // A character without an active tool or accuracy handler skips this step without an error and
    // gets no reticle from here.
    if (auto* accuracy = character->ActiveTool ? character->ActiveTool->AccuracyHandler.Get() : nullptr) {
        accuracy->SetWeaponDefaultAccuracy();
        accuracy->EnableReticle();
    }
    // Measured from the dummy: with the dummy at (10, 5) the character stands at (5.5, 4.6).
    character->Owner().SetPosition(FindDummy(pilot).GetPosition() + glm::vec2(-4.5f, -0.4f));
    pilot.Wait(1);
}

std::vector<MenuShowcase> GunShowcases() {
    return {
        {"reticle",
         [](Pilot& pilot) {
             ArmInCamp(pilot);
             pilot.Wait(1.5);
         }},
        {"dummy_hit",
         [](Pilot& pilot) {
             ArmInCamp(pilot);
             // The event stands in for a press of the fire button, one second of game time after
             // ArmInCamp has placed the character.
             greyfen::GlobalEvents::SendOnFireButtonDown();
             pilot.Wait(0.45);
         }},
    };
}

}  // namespace pilot
