/*
 * Builds, for each test, a small set of weapons, modules and rigs as files and brings up an item
 * database over them. The constructor draws one picture sheet in memory, writes it with the sprite
 * table, the item files and the rig templates, then registers components, binds registry and
 * store, and installs the database last. Private helpers write the repeated files; tests take live
 * weapons from WeaponCopy and read what a renderer displays with Shown.
 */
#pragma once

#include "app/component_types.h"
#include "engine/assets/engine_types.h"
#include "engine/assets/instantiate.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "model/items/item_database.h"
#include "model/items/item_fixture.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"
#include "player/weapon_views/weapon_prefab.h"
#include "support/engine_fixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// Weapons with rigs for the hands and for icons, and a sight and a launcher with pictures of their own, drawn on
/// one sheet in plain colours: the rifle's picture is red (64 x 32), the long rifle's yellow (112 x 40), the
/// sight green and the launcher blue; the pistol's is magenta (48 x 16). "norig" has neither rig; "pistol" is silent
/// and "axe" is a blade.
class WeaponViewsTest : public EngineTest {
protected:
    WeaponViewsTest() {
        // All bytes are zero, so the sheet starts transparent. The rectangles filled below repeat
        // those in w.sheet.json and do not overlap; a change to one has to be made in both places.
        engine::Image sheet{128, 128, std::vector<std::uint8_t>(128 * 128 * 4, 0)};
        Fill(sheet, {0, 0, 64, 32}, {255, 0, 0, 255});
        Fill(sheet, {0, 40, 112, 40}, {255, 255, 0, 255});
        Fill(sheet, {0, 96, 16, 8}, {0, 255, 0, 255});
        Fill(sheet, {32, 96, 20, 8}, {0, 0, 255, 255});
        Fill(sheet, {64, 96, 8, 8}, {255, 255, 255, 255});
        Fill(sheet, {0, 112, 48, 16}, {255, 0, 255, 255});
        const auto png = engine::EncodePng(sheet);
        content.Write("art/w.png", std::string(png.begin(), png.end()));
        content.Write("art/w.sheet.json", R"({"sprites": {
            "rifle": {"rect": [0, 0, 64, 32], "pivot": [0.25, 0.5]},
            "long": {"rect": [0, 40, 112, 40], "pivot": [0.25, 0.5]},
            "sight": {"rect": [0, 96, 16, 8], "pivot": [0.5, 0]},
            "launcher": {"rect": [32, 96, 20, 8]},
            "icon": {"rect": [64, 96, 8, 8]},
            "short": {"rect": [0, 112, 48, 16]}}})");
        Weapon("rifle", "Rifle", "MainWeapon", "rifle", R"("ShotForce": 40)");
        Weapon("long", "Long", "MainWeapon", "long", R"("ShotForce": 0)");
        // Reuses the rifle's picture; its id is left out of the rig list below, which is what
        // makes it a weapon without rigs.
        Weapon("norig", "NoRig", "MainWeapon", "rifle", R"("ShotForce": 5)");
        Weapon("pistol", "Pistol", "AdditiveWeapon", "short", R"("ShotForce": 5, "IsSilent": true)");
        Weapon("axe", "Axe", "AdditiveWeapon", "rifle", R"("ShotForce": 5, "WeaponType": "Melee")");
        content.Write("items/sight.json", R"({"type": "SightModule", "id": "sight", "itemName": "Dot",
            "icon": "art/w:icon", "ModuleType": "sight", "SpriteOnWeapon": "art/w:sight"})");
        content.Write("items/launcher.json", R"({"type": "LauncherModule", "id": "launcher", "itemName": "Tube",
            "icon": "art/w:icon", "ModuleType": "launcher", "SpriteOnWeapon": "art/w:launcher"})");
        for (const char* id : {"rifle", "long", "pistol", "axe"}) {
            Rig(std::string("templates/weapons/") + id + ".json", id, true);
            // The axe gets a rig for the hands but none for icons. The std::string is needed
            // because == on plain char pointers would compare addresses.
            if (std::string(id) != "axe") Rig(std::string("templates/weapons/icons/") + id + "_icon.json", id, false);
        }
        engine::RegisterEngineComponents(registry);
        greyfen::RegisterGameComponents(registry);
        engine_.ProjectContext().Bind(registry);
        engine_.ProjectContext().Bind(content.store);
        database = greyfen::ItemDatabase::Install(content.store, engine_.ProjectContext());
    }
    // Lets the database go while the store it was installed from and the base's engine_ still
    // exist.
    ~WeaponViewsTest() override { database.reset(); }

    /// A live copy of a weapon, with modules when asked.
    std::shared_ptr<greyfen::Weapon> WeaponCopy(const std::string& id, bool sight = false, bool launcher = false) {
        // An id of something other than a weapon, such as "sight", gives null from the cast, so
        // modules may only be asked for with a weapon's id.
        auto weapon = std::dynamic_pointer_cast<greyfen::Weapon>(greyfen::ItemDatabase::GetItemCopy(id));
        if (sight) weapon->Sight = content.Load<greyfen::SightModule>("items/sight.json");
        if (launcher) weapon->Launcher = content.Load<greyfen::LauncherModule>("items/launcher.json");
        return weapon;
    }

    static std::string Shown(const engine::SpriteRenderer* renderer) {
        // A missing renderer and a renderer without a sprite both give an empty string, so callers
        // can pass a null pointer but cannot tell the two apart.
        if (!renderer || !renderer->GetSprite()) return "";
        return renderer->GetSprite()->name;
    }

    ItemContent content;
    engine::ComponentRegistry registry;
    std::unique_ptr<greyfen::ItemDatabase> database;

private:
    static void Fill(engine::Image& image, engine::RectI rect, std::array<std::uint8_t, 4> rgba) {
        // Writes 4 bytes per pixel without clipping, so the rectangle has to lie inside the image.
        // {0, 40, 112, 40} fills rows 40 to 79, bytes 0 to 447 of each.
        for (int y = rect.y; y < rect.y + rect.h; ++y)
            for (int x = rect.x; x < rect.x + rect.w; ++x) std::copy(rgba.begin(), rgba.end(), image.Row(y) + x * 4);
    }
    void Weapon(const std::string& id, const std::string& name, const std::string& type, const std::string& sprite,
                const std::string& more) const {
        // A comma stands before more, so it has to hold at least one field, without braces.
        content.Write("items/" + id + ".json", R"({"type": ")" + type + R"(", "id": ")" + id + R"(", "itemName": ")" +
                                                   name + R"(", "icon": "art/w:icon", "DefaultSprite": "art/w:)" +
                                                   sprite + R"(", )" + more + "}");
    }
    /// A rig whose weapon picture comes from its weapon; its own launcher picture is the launcher's.
    void Rig(const std::string& path, const std::string& id, bool hands) const {
        // The paths before # name the children built below and must change with them. Only the
        // launcher child has a sprite of its own here; the muzzle child is in both kinds of rig,
        // but only a rig for the hands refers to it.
        content.Write(path, R"({"name": ")" + id + R"(", "components": [{"type": "WeaponPrefab", "ID": ")" + id +
                                R"(", "Weapon": "items/)" + id + R"(.json", "WeaponSprite": "Weapon#SpriteRenderer",
                "SightSprite": "Weapon/Sight#SpriteRenderer", "LauncherSprite": "Weapon/Launcher#SpriteRenderer")" +
                                (hands ? R"(, "MuzzleFlashPosition": "Weapon/Muzzle")" : "") + R"(}],
              "children": [{"name": "Weapon", "components": [{"type": "SpriteRenderer", "orderInLayer": 1}],
                "children": [
                  {"name": "Sight", "position": [0, 0.25], "components": [{"type": "SpriteRenderer", "orderInLayer": 2}]},
                  {"name": "Launcher", "position": [0.5, -0.2],
                   "components": [{"type": "SpriteRenderer", "orderInLayer": 2, "sprite": "art/w:launcher"}]},
                  {"name": "Muzzle", "position": [0.75, 0]}]}]})");
    }
};

}  // namespace testing_support
