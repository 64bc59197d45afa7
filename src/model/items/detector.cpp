/*
 * Reloads the detector from batteries in the character's inventory and reads its record fields.
 * Reload goes through the slots, uses one unit of the first matching battery and sets the charge
 * to 100; refusals and success are reported in the game log.
 */
#include "model/items/detector.h"

#include "core/log/game_log.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "inventory/character_inventory.h"
#include "model/items/stuff.h"
#include "player/combat/active_tool.h"

namespace greyfen {
namespace {

void Report(const char* colour, const char* key) { GameLog::RegNewLog(std::string(colour) + L::Localize(key)); }

}  // namespace

void Detector::Use(ActiveTool& activeTool) { (void)activeTool; }

void Detector::Reload() {
    // Both conditions are needed: a full charge without a loaded battery still goes on to look for
    // one.
    if (battery && Charge >= 100) {
        Report("<color=red>", "JEvents.FullBattery");
        return;
    }
    ActiveTool* holder = activeTool.Get();
    if (!holder) return;
    // The cast also gives null when the tool holds no item, so that case ends with the same
    // message.
    if (!std::dynamic_pointer_cast<Detector>(holder->GetItem())) {
        Report("<color=red>", "JEvents.NoBattery");
        return;
    }
    ActiveTool* tool = ActiveTool::Singleton();
    if (!tool) return;
    if (CharacterInventory* inventory = tool->GetCharacterInventory()) {
        for (ItemSlot* slot : inventory->GetInventoryAndUsableItemSlots()) {
            auto stuff = std::dynamic_pointer_cast<Stuff>(slot->GetItem());
            // An empty slot or an item that is not Stuff fails the cast and is skipped; the rest
            // are matched by itemName.
            if (!stuff || stuff->itemName != batteryType) continue;
            // The detector takes its share of the item before the amount drops, so the object
            // stays alive even if the slot lets go of it.
            battery = stuff;
            slot->SetAmount(slot->Amount() - 1);
            SoundManager::PlaySound("BatteryRecharge");
            Charge = 100;
            Report("<color=green>", "JEvents.DetectorReload");
            return;
        }
    }
    Report("<color=red>", "JEvents.NoBattery");
}

namespace {

// Records refer to a const template, but the field holds a changeable item, so the detector gets
// its own copy, or null when no battery is authored.
void ReadBattery(const nlohmann::json& value, std::shared_ptr<Item>& field, engine::FieldReader& reader) {
    std::shared_ptr<const Item> authored;
    engine::FieldCodec<std::shared_ptr<const Item>>::Read(value, authored, reader);
    field = authored ? authored->GetCopy() : nullptr;
}

}  // namespace

void Detector::Describe(engine::RecordSchema<Detector>& schema) {
    schema.Inherit<AdditiveWeapon>();
    schema.Optional("BatteryIcon", &Detector::BatteryIcon);
    schema.Optional("Charge", &Detector::Charge);
    schema.Optional("Power", &Detector::Power);
    schema.Optional("BatteryType", &Detector::batteryType);
    schema.Optional("Battery", &Detector::battery, &ReadBattery);
}

}  // namespace greyfen
