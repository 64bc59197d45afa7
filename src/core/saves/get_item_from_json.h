#pragma once

#include "core/saves/session_data.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {
struct Sprite;
}

namespace greyfen {

class Weapon;

/// Rebuilds weapons from the JSON of their records, as the containers of other players send them.
class GetItemFromJson final {
public:
    GetItemFromJson() = delete;

    /// A fresh copy of the weapon template that the JSON of a WeaponData names, with its ammunition, modules,
    /// durability, icon and broken flag, and, for a signed weapon, its own damage, accuracy, magazine size,
    /// rarity, full durability and required skill; its modules are applied. Nothing when the text is not
    /// such a record or its id names no weapon. An icon whose bytes are no PNG, or too large a one, leaves
    /// the template's icon.
    static std::shared_ptr<Weapon> GetWeaponByJson(std::string_view json);
};

/// The icon of a weapon as stored in its record: the PNG of the sprite's own pixels; empty when the sprite
/// has no pixels in memory.
std::vector<std::uint8_t> WeaponIconPng(const engine::Sprite* icon);

/// A weapon icon rebuilt from stored PNG bytes: the whole picture, drawn without smoothing, named
/// "WeaponScreenshot", with the pivot and scale of the template's icon. Nothing when the bytes are no PNG or
/// the picture is larger than an icon may be.
std::shared_ptr<const engine::Sprite> WeaponIconFromPng(std::span<const std::uint8_t> png,
                                                        const engine::Sprite* templateIcon);

}  // namespace greyfen
