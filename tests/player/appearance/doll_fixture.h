/*
 * Sets up what a doll test needs before its body runs: a sprite sheet and item files, an item
 * database installed from them, the shared default skin lists, and a doll with its renderers and
 * weapon controller. Tests then act on the doll directly and read the outcome through Shown and
 * Worn, which turn sprites into names that can be compared. Content has to be written before the
 * database is installed, and the doll is activated last. The skin lists are shared state, so the
 * destructor empties them for the next test.
 */
#pragma once

#include "core/saves/load_resources.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "model/items/item_database.h"
#include "model/items/item_fixture.h"
#include "player/appearance/character_customize.h"
#include "player/combat/player_weapon_controller.h"
#include "support/engine_fixture.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

/// A doll with a renderer for every place, the default skin lists (four of each, two pieces a legs texture)
/// and an item database of a helmet, a chest, pants, a backpack, two rifles, a pistol and a detector, each with
/// sprites of its own. The helmet, the backpack and the first rifle have worn sprites besides their icons
/// ("cap_worn", "bag_worn", "ak_back"); the others are worn as their icons.
class DollTest : public EngineTest {
protected:
    DollTest() {
        // The picture is 4 by 4 pixels of four bytes each, so 64 bytes. Its look does not matter,
        // because tests tell sprites apart by name.
        engine::Image picture{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255)};
        const auto png = engine::EncodePng(picture);
        // The string is built from a range, not from a C string, so zero bytes inside the PNG data
        // do not cut it short.
        content.Write("art/t.png", std::string(png.begin(), png.end()));
        // Builds the members of one JSON object, with a comma before each entry but the first:
        // "vest": {...}, "vest_arm": {...} and so on. The sprites share one rectangle and differ
        // only in name.
        std::string sprites;
        for (const char* name : {"vest", "vest_arm", "vest_fore", "jeans_pelvis", "jeans_up", "jeans_down", "cap",
                                 "cap_worn", "ak", "ak_back", "ak2", "pm", "scanner", "bag", "bag_worn"})
            sprites += std::string(sprites.empty() ? "" : ", ") + "\"" + name + "\": {\"rect\": [0, 0, 2, 2]}";
        // The sheet has the same path and base name as the picture. Items then name a sprite as
        // path, colon and sprite name, as in "art/t:cap".
        content.Write("art/t.sheet.json", "{\"sprites\": {" + sprites + "}}");
        content.Write("items/cap.json", R"({"type": "Helmet", "id": "cap", "icon": "art/t:cap",
            "WornSprite": "art/t:cap_worn"})");
        content.Write("items/bag.json",
                      R"({"type": "Backpack", "id": "bag", "icon": "art/t:bag", "WornSprite": "art/t:bag_worn"})");
        content.Write("items/vest.json", R"({"type": "Chest", "id": "vest", "icon": "art/t:vest",
            "ChestSprite": "art/t:vest", "ArmSprite": "art/t:vest_arm", "ForeArmSprite": "art/t:vest_fore"})");
        content.Write("items/jeans.json", R"({"type": "Pants", "id": "jeans", "pelvis": "art/t:jeans_pelvis",
            "upleg": "art/t:jeans_up", "downleg": "art/t:jeans_down"})");
        content.Write("items/ak.json", R"({"type": "MainWeapon", "id": "ak", "itemName": "AK", "icon": "art/t:ak",
            "WornSprite": "art/t:ak_back"})");
        content.Write("items/ak2.json",
                      R"({"type": "MainWeapon", "id": "ak2", "itemName": "AK2", "icon": "art/t:ak2"})");
        content.Write("items/pm.json",
                      R"({"type": "AdditiveWeapon", "id": "pm", "itemName": "PM", "icon": "art/t:pm"})");
        content.Write("items/scanner.json", R"({"type": "Detector", "id": "scanner", "icon": "art/t:scanner"})");
        // The returned object is kept for the whole test, and the static ItemDatabase calls in the
        // tests rely on it being installed.
        database = greyfen::ItemDatabase::Install(content.store, engine_.ProjectContext());

        auto& skins = greyfen::LoadResources::defaultSkinResources();
        // The lists are emptied before they are filled, so each holds exactly four entries
        // whatever was there before, and the valid indices are 0 to 3.
        skins = {};
        for (int i = 0; i < 4; ++i) {
            skins.HeadSkin.push_back(MakeSprite("head" + std::to_string(i)));
            skins.BodySkin.push_back(MakeSprite("body" + std::to_string(i)));
            skins.HandsSkin.push_back(MakeSprite("hands" + std::to_string(i)));
            // A legs entry holds the thigh first and the shin second, so one legs index picks
            // both: index 3 gives "thigh3" and "shin3".
            skins.LegsSkin.push_back({MakeSprite("thigh" + std::to_string(i)), MakeSprite("shin" + std::to_string(i))});
        }

        root = &scene_->CreateObject("Doll");
        // The object stays inactive while its places are filled, so the doll becomes active only
        // when every renderer and the weapon controller are set.
        root->SetActive(false);
        doll = &root->AddComponent<greyfen::CharacterCustomize>();
        // The names given here are what Worn reports and what tests compare, so renaming a child
        // changes the expected strings.
        doll->helmet = Renderer("helmet");
        doll->chest = Renderer("chest");
        doll->upHandArmor = {Renderer("upHandArmor0"), Renderer("upHandArmor1")};
        doll->downHandArmor = {Renderer("downHandArmor0"), Renderer("downHandArmor1")};
        doll->pelvisArmor = Renderer("pelvisArmor");
        doll->upLegArmor = {Renderer("upLegArmor0"), Renderer("upLegArmor1")};
        doll->downLegArmor = {Renderer("downLegArmor0"), Renderer("downLegArmor1")};
        // The position in the list is the index that slots and records use: index 1 draws on
        // "main1".
        doll->mainWeapons = {Renderer("main0"), Renderer("main1")};
        doll->additiveWeapons = {Renderer("additive0"), Renderer("additive1")};
        // The renderer for the held weapon is called "hands", so a held rifle reads as "hands=ak"
        // in the results.
        doll->activeWeapon = Renderer("hands");
        doll->backpack = Renderer("backpack");
        doll->head = Renderer("head");
        doll->body = Renderer("body");
        doll->upHand = {Renderer("upHand0"), Renderer("upHand1")};
        doll->downHand = {Renderer("downHand0"), Renderer("downHand1")};
        doll->upLeg = {Renderer("upLeg0"), Renderer("upLeg1")};
        doll->downLeg = {Renderer("downLeg0"), Renderer("downLeg1")};
        auto& weapon = root->CreateChild("Weapon");
        weaponController = &weapon.AddComponent<greyfen::PlayerWeaponController>();
        doll->currentWeaponController = weaponController;
        root->SetActive(true);
    }
    // The skin lists are static and would carry this test's sprites into the next one. The
    // database is dropped here too, while the content it was installed from still exists.
    ~DollTest() override {
        greyfen::LoadResources::defaultSkinResources() = {};
        database.reset();
    }

    // A sprite with nothing but a name is enough, because it is compared and not drawn.
    static std::shared_ptr<const engine::Sprite> MakeSprite(const std::string& name) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        return sprite;
    }

    /// The name of the sprite that a renderer shows, or "" for none.
    static std::string Shown(const engine::Ref<engine::SpriteRenderer>& renderer) {
        // The renderer itself must be set; only its sprite may be missing.
        const auto& sprite = renderer->GetSprite();
        return sprite ? sprite->name : "";
    }
    static std::vector<std::string> Shown(const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers) {
        // A renderer without a sprite adds "" instead of being skipped, so positions are kept: a
        // rifle on the second place alone gives "", "ak2".
        std::vector<std::string> names;
        for (const auto& renderer : renderers) names.push_back(Shown(renderer));
        return names;
    }

    /// Every renderer of worn items, weapons and the hands that shows a sprite, as "renderer=sprite".
    std::vector<std::string> Worn() const {
        // These renderers show the bare body. They are left out by the name of their object, so a
        // default skin does not add to the worn items a test counts.
        static const std::set<std::string> skin = {"head",      "body",   "upHand0", "upHand1",  "downHand0",
                                                   "downHand1", "upLeg0", "upLeg1",  "downLeg0", "downLeg1"};
        // The result is in the order in which the renderers are found, so tests that expect
        // several entries compare without regard to order.
        std::vector<std::string> worn;
        for (auto* renderer : root->GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (renderer->GetSprite() && !skin.contains(renderer->Owner().Name()))
                worn.push_back(renderer->Owner().Name() + "=" + renderer->GetSprite()->name);
        return worn;
    }

    // Members are destroyed in reverse order, so the content stands before the database to outlive
    // it.
    ItemContent content;
    std::unique_ptr<greyfen::ItemDatabase> database;
    engine::SceneObject* root = nullptr;
    greyfen::CharacterCustomize* doll = nullptr;
    greyfen::PlayerWeaponController* weaponController = nullptr;

private:
    // Each renderer gets a child object of its own, since the results are told apart by the name
    // of the owning object.
    engine::Ref<engine::SpriteRenderer> Renderer(const std::string& name) {
        return &root->CreateChild(name).AddComponent<engine::SpriteRenderer>();
    }
};

}  // namespace testing_support
