#pragma once

#include "engine/scene/scene_object.h"
#include "inventory/containers/container_fixture.h"
#include "inventory/equipment_slot.h"
#include "model/items/ammo.h"
#include "model/items/backpack.h"
#include "model/items/pants.h"
#include "model/stats/attribute.h"
#include "npc/bodies/humanoid.h"
#include "npc/equipment/beast_equipment.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc_stats.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// The container window and inventory of the game, and an item database that also holds a rifle firing the
/// game's ammunition, trousers and a backpack; NPCs are made with their stat block, body, equipment and cells.
class EquipmentTest : public ContainerTest {
protected:
    EquipmentTest() {
        std::vector<std::shared_ptr<const greyfen::Item>> items = greyfen::ItemDatabase::Items();
        auto ak = Make<greyfen::MainWeapon>("ak");
        ak->ammoType =
            std::dynamic_pointer_cast<const greyfen::Ammo>(greyfen::ItemDatabase::GetItemReference("ammo_r56"));
        ak->MaxDurability = 100;
        ak->Durability = 100;
        auto trousers = Make<greyfen::Pants>("trousers");
        trousers->MaxDurability = 100;
        auto pack = Make<greyfen::Backpack>("pack");
        pack->MaxDurability = 100;
        items.insert(items.end(), {ak, trousers, pack});
        database_ = std::make_unique<greyfen::ItemDatabase>(items);
        database_->Install(engine_.ProjectContext());
    }

    template <class T>
    static std::shared_ptr<const T> Template(const std::string& id) {
        return std::dynamic_pointer_cast<const T>(greyfen::ItemDatabase::GetItemReference(id));
    }

    /// An inactive NPC of that level with that many cells; it comes alive with Wake.
    template <class E = greyfen::NPCEquipment>
    E& MakeNpc(int level, int cells = 12) {
        auto& root = scene_->CreateObject("Npc" + std::to_string(++made_));
        root.SetActive(false);
        auto& slots = root.CreateChild("Slots");
        for (int i = 0; i < cells; ++i) slots.CreateChild("Cell" + std::to_string(i)).AddComponent<greyfen::ItemSlot>();
        auto& worn = root.CreateChild("Worn");
        worn.SetActive(false);
        worn.AddComponent<greyfen::EquipmentSlot>();
        auto& stats = root.AddComponent<greyfen::NPCStats>();
        stats.level = level;  // the block builds itself on it at its start
        stats.Level()->UpdateBaseValue(level);
        auto& unit = root.AddComponent<greyfen::Humanoid>();
        auto& equipment = root.AddComponent<E>();
        equipment.slotContainer = &slots;
        equipment.Humanoid = &unit;
        unit.NPCEquipment = &equipment;
        unit.stashUI = stash;
        return equipment;
    }

    /// Brings the NPC to life: its creation and start steps run.
    void Wake(greyfen::NPCEquipment& equipment) {
        equipment.Owner().SetActive(true);
        equipment.Init(stash, controller);
        Frame();
    }

    /// The ids in NpcItems, "-" for an empty entry.
    static std::vector<std::string> Carried(const greyfen::NPCEquipment& equipment) {
        std::vector<std::string> out;
        for (const auto& item : equipment.NpcItems) out.push_back(item ? item->ID() : "-");
        return out;
    }

    int made_ = 0;
};

}  // namespace testing_support
