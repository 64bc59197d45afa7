// The shipped doll wears the shipped gear: every piece's worn sprite lands on the renderers of its kind, and
// those renderers sit at the joints that the worn art is drawn for, facing either way.
#include "app/component_types.h"
#include "app/game.h"
#include "core/saves/load_resources.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/engine_types.h"
#include "engine/assets/template_builder.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "inventory/trade/traider_npc.h"
#include "model/items/backpack.h"
#include "model/items/chest.h"
#include "model/items/helmet.h"
#include "model/items/item_database.h"
#include "model/items/pants.h"
#include "model/items/weapon.h"
#include "npc/bodies/zombie_npc.h"
#include "npc/equipment/beast_equipment.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc_stats.h"
#include "player/appearance/npc_customize.h"
#include "player/appearance/simple_customize.h"
#include "support/shipped_content.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace greyfen {
namespace {

// Checks the shipped doll templates against the shipped item data by building real scene objects
// and reading back what their renderers hold. One test dresses a single doll in one item after
// another through equipment records and compares sprite names; another compares positions, scales
// and draw order of the renderers with the head and torso at both facings. The other two walk the
// NPC templates, run a frame on each and then look at component order or at the outfit shown.
// Sprites are compared by name throughout, and minimum counts keep a loop that skips its items
// from passing unnoticed.
class DollWearTest : public testing_support::ShippedItemsTest {
protected:
    // Instantiates the template into the fixture's scene and returns the component by reference,
    // so the scene object must outlive the caller's use of it. The component is looked up on the
    // template's root and dereferenced unchecked: a path passed here must name a template that
    // carries SimpleCustomize there.
    SimpleCustomize& Doll(const char* path = "templates/characters/doll.json") {
        engine::TemplateBuilder templates(assets_);
        auto& doll = templates.Instantiate(path, *scene_, glm::vec2{0, 0});
        return *doll.GetComponent<SimpleCustomize>();
    }

    static std::string Shown(const engine::Ref<engine::SpriteRenderer>& renderer) {
        return renderer && renderer->GetSprite() ? renderer->GetSprite()->name : "";
    }
};

// A null sprite becomes an empty name, so an item that lacks a piece and a renderer that shows
// nothing compare as equal.
std::string NameOf(const std::shared_ptr<const engine::Sprite>& sprite) { return sprite ? sprite->name : ""; }

TEST_F(DollWearTest, EveryPieceOfGearShowsItsWornSpriteAndNotItsIcon) {
    SimpleCustomize& doll = Doll();
    int worn = 0;
    for (const auto& item : ItemDatabase::Items()) {
        const auto* wearable = dynamic_cast<const WearableItem*>(item.get());
        // Items that cannot be worn are passed over and do not count towards the minimum at the
        // end.
        if (!wearable) continue;
        const EquipmentType kind = wearable->EquipmentType();
        std::vector<std::string> expected;
        if (const auto* chest = dynamic_cast<const Chest*>(wearable)) {
            const auto arm = NameOf(chest->ArmSprite), fore = NameOf(chest->ForeArmSprite);
            // The order has to match the renderers returned for this kind: torso piece first, then
            // the two upper arms, then the two forearms. Both sides share one sprite, so three
            // sprites give five expected names.
            expected = {NameOf(chest->ChestSprite), arm, arm, fore, fore};
        } else if (const auto* pants = dynamic_cast<const Pants*>(wearable)) {
            const auto up = NameOf(pants->upleg), down = NameOf(pants->downleg);
            // Same layout as for a chest: the pelvis once, then each leg sprite twice, five names
            // in all.
            expected = {NameOf(pants->pelvis), up, up, down, down};
        } else if (kind == EquipmentType::Helmet || kind == EquipmentType::Backpack ||
                   kind == EquipmentType::MainWeapon || kind == EquipmentType::AdditiveWeapon) {
            // The names are compared with each other further on, so a missing worn sprite would
            // match an empty renderer; it has to be ruled out here.
            ASSERT_TRUE(wearable->WornSprite) << wearable->ID();
            EXPECT_NE(NameOf(wearable->WornSprite), NameOf(wearable->Icon())) << wearable->ID();
            expected = {NameOf(wearable->WornSprite)};
        } else {
            continue;
        }
        SCOPED_TRACE(wearable->ID());
        ++worn;
        const bool weapon = kind == EquipmentType::MainWeapon || kind == EquipmentType::AdditiveWeapon;
        SessionData::EquipmentData record;
        record.Id = wearable->ID();
        record.enumId = static_cast<int>(kind);
        // A weapon in its second place on the body, the rest in their single place.
        doll.UpdateByEquipmentData(record, weapon ? 1 : -1);
        const auto renderers = doll.GetRenderersByItemType(kind);
        // A weapon kind has two places but only one expected name, hence the separate count. A
        // helmet gives one renderer for one name, a chest five for five.
        ASSERT_EQ(renderers.size(), weapon ? 2u : expected.size());
        if (weapon) {
            // The record was applied at index 1, so the sprite must be in the second place and the
            // first must stay empty; a weapon that filled both places would fail here.
            EXPECT_EQ(NameOf(renderers[1]->GetSprite()), expected[0]);
            EXPECT_FALSE(renderers[0]->GetSprite());
        } else {
            for (std::size_t i = 0; i < renderers.size(); ++i)
                EXPECT_EQ(NameOf(renderers[i]->GetSprite()), expected[i]) << i;
        }
        // The same doll serves every item, so the piece comes off before the next one is tried.
        doll.ClearSkin(-1, kind);
    }
    EXPECT_GE(worn, 40);
}

TEST_F(DollWearTest, WornPiecesSitOnTheJointsTheirArtIsDrawnForAtEitherFacing) {
    for (const char* path : {"templates/characters/doll.json", "templates/characters/npcs/npc_doll.json"}) {
        SCOPED_TRACE(path);
        SimpleCustomize& doll = Doll(path);
        for (const float facing : {1.0f, -1.0f}) {
            // A negative x scale on the root mirrors the whole doll, so the second pass tests the
            // same joints facing the other way.
            doll.Owner().SetLocalScale({facing, 1});
            const engine::SceneObject& head = doll.head->Owner();
            const engine::SceneObject& torso = doll.body->Owner();
            // Helmets at the neck, backpacks and everything carried at the waist; all at the body's own size.
            struct Place {
                const char* what;
                engine::SpriteRenderer* renderer;
                const engine::SceneObject& joint;
            };
            std::vector<Place> places{{"helmet", doll.helmet.Get(), head}, {"backpack", doll.backpack.Get(), torso}};
            for (const auto& renderer : doll.mainWeapons) places.push_back({"on the back", renderer.Get(), torso});
            for (const auto& renderer : doll.additiveWeapons) places.push_back({"at the hip", renderer.Get(), torso});
            for (const Place& place : places) {
                SCOPED_TRACE(place.what);
                ASSERT_TRUE(place.renderer);
                const engine::SceneObject& piece = place.renderer->Owner();
                EXPECT_LT(glm::distance(piece.Position(), place.joint.Position()), 0.1f);
                // Mirroring flips the sign of the x scale, so only its size is compared; y is
                // never mirrored here and is compared with its sign.
                EXPECT_NEAR(std::abs(piece.WorldScale().x), std::abs(place.joint.WorldScale().x), 1e-4f);
                EXPECT_NEAR(piece.WorldScale().y, place.joint.WorldScale().y, 1e-4f);
            }
            // The first of each kind lies over the body's far side as drawn: the helmet over the head, what is
            // carried on the back behind the torso, the first weapon at the hip in front of it.
            const int torsoOrder = doll.body->OrderInLayer();
            // Together these checks fix the order from back to front: backpack, first main weapon,
            // torso, first additive weapon. The helmet is only compared with the head.
            EXPECT_GT(doll.helmet->OrderInLayer(), doll.head->OrderInLayer());
            EXPECT_LT(doll.backpack->OrderInLayer(), torsoOrder);
            EXPECT_GT(doll.mainWeapons[0]->OrderInLayer(), doll.backpack->OrderInLayer());
            EXPECT_LT(doll.mainWeapons[0]->OrderInLayer(), torsoOrder);
            EXPECT_GT(doll.additiveWeapons[0]->OrderInLayer(), torsoOrder);
        }
    }
}

TEST_F(DollWearTest, EveryNpcPresetStartsItsStatBlockBeforeItsEquipment) {
    for (const auto& path : assets_.List("templates/characters/npcs", ".json")) {
        SCOPED_TRACE(path);
        engine::TemplateBuilder templates(assets_);
        auto& npc = templates.Instantiate(path, *scene_, glm::vec2{0, 0});
        // The component count serves as "not found", being one past the last index. With five
        // components, stats at 1 and equipment at 3 pass; without a stat block stats stays 5, and
        // 5 < 3 fails.
        std::size_t stats = npc.ComponentCount(), equipment = npc.ComponentCount();
        for (std::size_t i = 0; i < npc.ComponentCount(); ++i) {
            // The cast also accepts derived classes, and the minimum keeps the first match if
            // there are several.
            if (dynamic_cast<const NPCStats*>(&npc.ComponentAt(i))) stats = std::min(stats, i);
            if (dynamic_cast<const NPCEquipment*>(&npc.ComponentAt(i))) equipment = std::min(equipment, i);
        }
        ASSERT_LT(equipment, npc.ComponentCount());
        EXPECT_LT(stats, equipment);
        Frame();
        EXPECT_TRUE(npc.GetComponent<NPCStats>()->IsBuilt());
    }
}

TEST_F(DollWearTest, EveryTraderAndBotPresetWearsItsOutfit) {
    const auto presets = assets_.List("templates/characters/npcs", ".json");
    int dressed = 0;
    for (const auto& path : presets) {
        // The doll and the shared bases are what the presets build on, no presets of their own.
        if (path.ends_with("/npc_doll.json") || path.ends_with("_base.json")) continue;
        SCOPED_TRACE(path);
        engine::TemplateBuilder templates(assets_);
        auto& npc = templates.Instantiate(path, *scene_, glm::vec2{0, 0});
        // The outfit is read only after a frame has run, since the components put it on once the
        // scene updates.
        Frame();
        const auto* doll = npc.GetComponent<NPCCustomize>();
        // Creatures are no presets: beasts wear no doll, and the drowned and the bosses dress as their
        // equipment draws or as a creature's outfit; neither does a fighter that draws its outfit.
        const auto* drawn = npc.GetComponent<NPCEquipment>();
        if (!doll || npc.GetComponent<BeastEquipment>() || npc.GetComponent<ZombieNPC>() ||
            (drawn && !drawn->IsNotRandom)) {
            npc.Destroy();
            continue;
        }
        // What the preset names, piece by piece, and where the doll shows it.
        std::vector<std::pair<std::shared_ptr<const WearableItem>, engine::SpriteRenderer*>> outfit;
        // A trader's own fields decide what is expected, even if it also has an equipment
        // component. Only this branch checks weapons, each in its first place.
        if (const auto* trader = npc.GetComponent<TraiderNPC>()) {
            outfit = {{trader->TraiderHead, doll->helmet.Get()},
                      {trader->TraiderChest, doll->chest.Get()},
                      {trader->TraiderPants, doll->pelvisArmor.Get()},
                      {trader->TraiderBackback, doll->backpack.Get()},
                      {trader->TraiderMainWeapon, doll->mainWeapons[0].Get()},
                      {trader->TraiderAdditiveWeapon, doll->additiveWeapons[0].Get()}};
        } else {
            const auto* equipment = npc.GetComponent<NPCEquipment>();
            ASSERT_TRUE(equipment);
            if (!equipment->IsNotRandom) {  // a faction bot draws its outfit: no preset
                npc.Destroy();
                continue;
            }
            // This branch compares four pieces and no weapons. The casts bring the differing item
            // types to the one pointer type that the pairs hold.
            outfit = {{std::shared_ptr<const WearableItem>(equipment->Helmet), doll->helmet.Get()},
                      {std::shared_ptr<const WearableItem>(equipment->Chest), doll->chest.Get()},
                      {std::shared_ptr<const WearableItem>(equipment->Pants), doll->pelvisArmor.Get()},
                      {std::shared_ptr<const WearableItem>(equipment->Backpack), doll->backpack.Get()}};
        }
        int pieces = 0;
        for (const auto& [item, renderer] : outfit) {
            // An empty field is a check too: its renderer must show nothing.
            if (!item) {
                EXPECT_FALSE(renderer->GetSprite());
                continue;
            }
            ++pieces;
            const auto* chest = dynamic_cast<const Chest*>(item.get());
            const auto* pants = dynamic_cast<const Pants*>(item.get());
            // Chest and pants are judged by their central piece alone, matching the renderer
            // paired with them above; arms and legs are not looked at here.
            const auto expected = chest ? chest->ChestSprite : pants ? pants->pelvis : item->GetWornSprite();
            EXPECT_EQ(NameOf(renderer->GetSprite()), NameOf(expected)) << item->ID();
        }
        // A bot with helmet, chest and pants but no backpack reaches 3 and passes; one with only
        // two pieces fails.
        EXPECT_GE(pieces, 3);
        ++dressed;
        npc.Destroy();
    }
    // Guards against the skips above leaving too few presets, or none, to check.
    EXPECT_GE(dressed, 6);
}

}  // namespace
}  // namespace greyfen
