#pragma once

#include "model/items/weapon.h"

#include <memory>
#include <string>

namespace greyfen {

/// The artifact detector: an additional weapon with a battery charge, reloaded from battery items.
class Detector : public AdditiveWeapon {
public:
    Detector() = default;
    Detector(const Detector& other) = default;

    /// The item whose icon the detector view shows as its battery.
    std::shared_ptr<const Item> BatteryIcon;
    /// Battery charge in percent.
    int Charge = 100;
    int Power = 1;

    /// The battery item last loaded; a copy keeps it, records do not store it.
    const std::shared_ptr<Item>& Battery() const { return battery; }
    void SetBattery(std::shared_ptr<Item> value) { battery = std::move(value); }
    /// The itemName of the battery items it takes.
    const std::string& BatteryType() const { return batteryType; }
    void SetBatteryType(std::string value) { batteryType = std::move(value); }

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }

    /// Nothing: the detector game drives the detector.
    void Use(ActiveTool& activeTool) override;
    /// Loads a battery of its type from the character's inventory and fills the charge to 100.
    void Reload() override;

    void ComposeDescription(BaseItemSlot& itemSlot) override;
    void ComposeDescription() override;

    static void Describe(engine::RecordSchema<Detector>& schema);

private:
    std::shared_ptr<Item> battery;
    bool hasBatteryInInventory = false;
    std::string batteryType;
};

}  // namespace greyfen
