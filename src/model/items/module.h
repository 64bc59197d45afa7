#pragma once

#include "engine/scene/object.h"
#include "model/items/item.h"

#include <memory>
#include <string>
#include <vector>

namespace greyfen {

class Weapon;

/// A part mounted on a weapon: a sight, a launcher or a silencer.
class Module : public Item {
public:
    Module() = default;
    Module(const Module& other) = default;

    ::greyfen::ModuleType ModuleType = ::greyfen::ModuleType::sight;
    /// The weapons the module fits (their templates).
    std::vector<std::shared_ptr<const Weapon>> UsedBy;
    /// The module's picture drawn on the weapon.
    std::shared_ptr<const engine::Sprite> SpriteOnWeapon;
    /// The "used in" text, rewritten by the module's description.
    std::string UsedByList;
    /// The slot of the weapon the module was last mounted on.
    mutable engine::Ref<BaseItemSlot> CurrentWeaponSlot;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }
    /// Does nothing: modules are composed with the slot-free variant.
    void ComposeDescription(BaseItemSlot& itemSlot) override;
    void ComposeDescription() override;

    static void Describe(engine::RecordSchema<Module>& schema);
};

}  // namespace greyfen
