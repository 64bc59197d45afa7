#pragma once

#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/physics/circle_collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "inventory/containers/player_container.h"
#include "inventory/drops/drop_containers_pool.h"
#include "inventory/drops/drop_manager.h"
#include "inventory/item_slot.h"
#include "inventory/stats_inventory_fixture.h"
#include "model/items/backpack.h"
#include "model/items/chest.h"
#include "model/items/sight_module.h"
#include "model/items/weapon.h"
#include "npc/equipment/npc_equipment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// The layer that the test's containers lie on.
inline constexpr int kDropLayer = 9;

/// The text of a pile template with that many cells on the drop layer, and a network view when it is shared.
inline std::string PileTemplate(int cells, bool networked) {
    std::string children;
    for (int i = 0; i < cells; ++i)
        children += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) +
                    R"(", "components": [{"type": "ItemSlot"}]})";
    return R"({"layer": )" + std::to_string(kDropLayer) + R"(, "components": [)" +
           (networked ? R"({"type": "NetworkView"}, )" : "") +
           R"({"type": "PlayerContainer", "IsDropContainer": true, "IsDespawnable": true, "slotContainer": "Cells"},
              {"type": "CircleCollider", "radius": 0.25, "isTrigger": true}],
            "children": [{"name": "Cells", "children": [)" +
           children + "]}]}";
}

/// The inventory of the game (a bag of six cells) with the local character at the origin and a drop manager
/// whose piles have four cells, so that a pile fills quickly.
class DropsTest : public StatsInventoryTest {
protected:
    explicit DropsTest(int pileCells = 4) {
        greyfen::RegisterAllComponents();
        folder.Write("templates/drops/test_pile.json", PileTemplate(pileCells, false));
        folder.Write("templates/drops/DropContainer.json", PileTemplate(pileCells, true));
        engine_.ProjectContext().Bind(store);
        greyfen::PlayerFactory::SetLocalCharacter(character);
        auto& object = scene_->CreateObject("Drops");
        object.SetActive(false);
        manager = &object.AddComponent<greyfen::DropManager>();
        manager->playerContainerPrefab = "templates/drops/test_pile.json";
        manager->dropLayer = kDropLayer;
        scene_->Context().Bind(*manager);
        object.SetActive(true);
        Frame();
    }

    /// A world container that is not a pile (a box, a stash or a body) at a position, with that many cells.
    template <class T = greyfen::PlayerContainer>
    T& Container(const std::string& name, glm::vec2 position, int cells = 4) {
        auto& object = scene_->CreateObject(name);
        object.SetActive(false);
        object.SetLayer(kDropLayer);
        object.SetPosition(position);
        auto& cellsParent = object.CreateChild("Cells");
        for (int i = 0; i < cells; ++i)
            cellsParent.CreateChild("C" + std::to_string(i)).AddComponent<greyfen::ItemSlot>();
        auto& container = object.AddComponent<T>();
        container.slotContainer = &cellsParent;
        object.AddComponent<engine::CircleCollider>().SetTrigger(true);
        object.SetActive(true);
        return container;
    }
    /// A dead unit's body: its equipment is a world container too.
    greyfen::PlayerContainer& Body(glm::vec2 position) {
        auto& body = Container<greyfen::NPCEquipment>("Body", position);
        body.IsNotRandom = true;
        body.IsNPCContainer = true;
        return body;
    }

    /// Drops a scoped rifle holding 15 rounds at durability 40, then a vest worn down to 37, at the origin; the
    /// rifle that was dropped.
    std::shared_ptr<greyfen::Weapon> DropScopedRifleAndWornVest() {
        auto rifle = Copy<greyfen::Weapon>("rifle");
        rifle->Sight =
            std::dynamic_pointer_cast<const greyfen::SightModule>(greyfen::ItemDatabase::GetItemReference("sight"));
        rifle->Ammo.x = 15;
        rifle->Durability = 40;
        auto vest = Copy<greyfen::Chest>("vest");
        vest->Durability = 37;
        EXPECT_TRUE(manager->DropItem({0, 0}, rifle));
        EXPECT_TRUE(manager->DropItem({0, 0}, vest));
        return rifle;
    }
    /// The pile holds that rifle and that vest as they were, each a copy of its own.
    static void ExpectScopedRifleAndWornVest(greyfen::PlayerContainer& pile,
                                             const std::shared_ptr<greyfen::Weapon>& dropped) {
        std::shared_ptr<greyfen::Weapon> lying;
        std::shared_ptr<greyfen::Chest> armour;
        for (greyfen::ItemSlot* cell : pile.ItemSlots()) {
            if (auto weapon = std::dynamic_pointer_cast<greyfen::Weapon>(cell->GetItem())) lying = weapon;
            if (auto chest = std::dynamic_pointer_cast<greyfen::Chest>(cell->GetItem())) armour = chest;
        }
        ASSERT_TRUE(lying && armour);
        EXPECT_NE(lying, dropped);
        ASSERT_TRUE(lying->Sight);
        EXPECT_EQ(lying->Sight->ID(), "sight");
        EXPECT_EQ(lying->Ammo.x, 15);
        EXPECT_FLOAT_EQ(lying->Durability, 40);
        EXPECT_FLOAT_EQ(armour->Durability, 37);
    }

    /// The piles that lie in the world now, in the order they were made.
    std::vector<greyfen::PlayerContainer*> Piles() const {
        std::vector<greyfen::PlayerContainer*> found;
        for (auto* container : scene_->FindComponents<greyfen::PlayerContainer>(false))
            if (container->IsDropContainer && container->Owner().ActiveInHierarchy()) found.push_back(container);
        return found;
    }
    /// The units of an id that a container holds.
    static int Units(greyfen::PlayerContainer& container, const std::string& id) { return container.ItemCount(id); }
    static bool Empty(greyfen::PlayerContainer& container) { return container.CheckIsEmpty(); }

    ContentFolder folder;
    engine::AssetStore store{folder.Root()};
    greyfen::DropManager* manager = nullptr;
};

}  // namespace testing_support
