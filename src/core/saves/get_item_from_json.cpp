/*
 * Converts weapon icons to PNG bytes and back, and rebuilds a weapon from its JSON record.
 * WeaponIconPng looks for an earlier encoding of the same pixels before it makes a new one.
 * GetWeaponByJson copies the template, overwrites the copy with the record and applies the modules
 * last. A bad record or rarity ends in null, while a bad icon costs no more than the picture.
 */
#include "core/saves/get_item_from_json.h"

#include "core/helpers/rounding.h"
#include "core/saves/item_data_getter.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/services/log.h"
#include "model/items/item_database.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"
#include "model/stats/modifiable_stat.h"

#include <algorithm>
#include <cstring>

namespace greyfen {
namespace {

/// A stored icon is a weapon's picture, rendered with its modules; anything far larger is not one.
constexpr engine::PngLimits kIconLimits{.maxBytes = 1024 * 1024, .maxWidth = 512, .maxHeight = 512};

/// Encoding a picture costs far more than the rest of a save, and a weapon's icon changes only when its
/// modules do; so the last few encodings are kept, each with the revision of the pixels it was made from.
struct EncodedIcon {
    // Held weakly, so that a kept encoding does not keep its texture alive; entries of textures
    // that are gone are dropped at the next lookup.
    std::weak_ptr<const engine::Texture> texture;
    std::uint64_t revision = 0;
    engine::RectI rect;
    std::vector<std::uint8_t> png;
};
constexpr std::size_t kEncodedIconsKept = 64;

std::vector<EncodedIcon>& EncodedIcons() {
    static std::vector<EncodedIcon> kept;
    return kept;
}

// Copies row by row, since the rows of the source may be wider than the cut, with four bytes to a
// pixel. The bounds must lie inside the picture, which the clamping in WeaponIconPng ensures.
std::vector<std::uint8_t> EncodeCut(const engine::Image& pixels, int x0, int y0, int x1, int y1) {
    engine::Image cut;
    cut.width = x1 - x0;
    cut.height = y1 - y0;
    cut.pixels.resize(static_cast<std::size_t>(cut.width) * cut.height * 4);
    for (int y = 0; y < cut.height; ++y)
        std::memcpy(cut.Row(y), pixels.Row(y0 + y) + static_cast<std::size_t>(x0) * 4,
                    static_cast<std::size_t>(cut.width) * 4);
    return engine::EncodePng(cut);
}

template <class Module>
std::shared_ptr<const Module> ModuleCopy(const std::string& id) {
    // An empty id means that no module is mounted. An id that names another kind of item fails the
    // cast below and gives null as well.
    if (id.empty()) return nullptr;
    return std::dynamic_pointer_cast<const Module>(ItemDatabase::GetItemCopy(id));
}

}  // namespace

std::vector<std::uint8_t> WeaponIconPng(const engine::Sprite* icon) {
    if (!icon || !icon->texture) return {};
    const engine::Image& pixels = icon->texture->Pixels();
    // Only the sprite's own rectangle: an icon cut from a sheet stores itself, not the sheet.
    const int x0 = std::clamp(icon->rect.x, 0, pixels.width);
    const int y0 = std::clamp(icon->rect.y, 0, pixels.height);
    // With x0 as the lower bound the width cannot become negative. In a picture 512 wide, a
    // rectangle at x 500 with width 40 is cut to 500..512, which is 12 pixels.
    const int x1 = std::clamp(icon->rect.x + icon->rect.w, x0, pixels.width);
    const int y1 = std::clamp(icon->rect.y + icon->rect.h, y0, pixels.height);
    if (x1 == x0 || y1 == y0 || pixels.pixels.empty()) return {};

    auto& kept = EncodedIcons();
    std::erase_if(kept, [](const EncodedIcon& entry) { return entry.texture.expired(); });
    // Texture, revision and rectangle must all agree: an entry with another revision was made from
    // other pixels, and one with another rectangle shows another part of the sheet.
    const std::uint64_t revision = icon->texture->Revision();
    for (const EncodedIcon& entry : kept)
        if (entry.texture.lock() == icon->texture && entry.revision == revision && entry.rect == icon->rect)
            return entry.png;
    auto png = EncodeCut(pixels, x0, y0, x1, y1);
    // New entries go to the end and a hit moves nothing, so the first is the one encoded longest
    // ago, not the one least used.
    if (kept.size() >= kEncodedIconsKept) kept.erase(kept.begin());
    kept.push_back({icon->texture, revision, icon->rect, png});
    return png;
}

std::shared_ptr<const engine::Sprite> WeaponIconFromPng(std::span<const std::uint8_t> png,
                                                        const engine::Sprite* templateIcon) {
    if (png.empty()) return nullptr;
    std::string error;
    auto image = engine::DecodePng(png, kIconLimits, &error);
    if (!image) {
        engine::Log::Warning("[GetWeaponByJson] The stored icon is unusable: {}", error);
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture>(std::move(*image), /*smooth=*/false);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "WeaponScreenshot";
    sprite->rect = {0, 0, texture->Width(), texture->Height()};
    // Moved only now, because the line above still reads the texture's size.
    sprite->texture = std::move(texture);
    if (templateIcon) {
        sprite->pivot = templateIcon->pivot;
        sprite->pixelsPerUnit = templateIcon->pixelsPerUnit;
    }
    return sprite;
}

std::shared_ptr<Weapon> GetItemFromJson::GetWeaponByJson(std::string_view json) {
    const auto record = item_records::Read<SessionData::WeaponData>(json, "GetWeaponByJson");
    if (!record) return nullptr;
    // An unknown id and the id of an item that is no weapon both end in null here.
    auto weapon = std::dynamic_pointer_cast<Weapon>(ItemDatabase::GetItemCopy(record->Id));
    if (!weapon) return nullptr;

    // Ammo.x is the current load and Ammo.y the magazine size, which is replaced further down for
    // signed weapons.
    weapon->Ammo.x = static_cast<float>(record->CurrentAmmo);
    weapon->Sight = ModuleCopy<SightModule>(record->SightID);
    weapon->Launcher = ModuleCopy<LauncherModule>(record->LauncherID);
    weapon->Durability = static_cast<float>(record->Durability);
    // A null result leaves the template's icon, so a record without picture bytes still gives a
    // complete weapon.
    if (auto icon = WeaponIconFromPng(record->byteSpriteAway, weapon->icon.get())) weapon->icon = std::move(icon);
    weapon->IsBroken = record->IsBroken;
    // Without a signature the record's damage, accuracy, sizes and rarity are passed over and the
    // template's stay. The rarity comes first, so that a record with an invalid one is refused
    // before its other signed values are taken.
    if (!record->Signature.empty()) {
        if (!item_records::SetRarity(*weapon, record->RarityType)) return nullptr;
        weapon->damage = static_cast<float>(record->Damage);
        weapon->hitPercent = static_cast<float>(record->Accuracy);
        // Accuracy is held twice, as a plain number and as the base of a stat, and both must get
        // the stored value to agree.
        if (weapon->Accuracy) weapon->Accuracy->SetBaseValue(static_cast<float>(record->Accuracy));
        weapon->Signature = record->Signature;
        weapon->Ammo.y = static_cast<float>(record->MaxAmmo);
        weapon->MaxDurability = static_cast<float>(record->MaxDurability);
        weapon->RequiredSkill = static_cast<float>(record->requiredSkillLevel);
    }
    // The mounted modules count only once applied; a weapon arriving from a container makes no sound.
    weapon->UpdateCurrentModulesSilently();
    return weapon;
}

}  // namespace greyfen
