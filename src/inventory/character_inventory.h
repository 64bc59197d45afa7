#pragma once

#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "inventory/item_container.h"

#include <memory>
#include <vector>

namespace engine {
class SceneObject;
class UiText;
}  // namespace engine

namespace greyfen {

class CharacterEquipment;
class EquipmentSlot;

namespace StatsSystem {
class StatModifier;
}

/// The player's own items: the bag (every cell under itemsParent) and the quick-use row (the shown cells
/// under usableItemsParent), and the carried weight of bag, row and equipment against the player's carry
/// limit. Adding one item needs an empty bag cell. Once enabled, the weight follows every change of these
/// cells for the inventory's whole life, also while the window that carries it is hidden.
class CharacterInventory : public ItemContainer {
public:
    CharacterInventory();
    ~CharacterInventory() override;

    engine::Ref<engine::SceneObject> itemsParent;
    engine::Ref<engine::SceneObject> usableItemsParent;
    /// The weight line of the inventory window.
    engine::Ref<engine::UiText> weightText;
    /// The last summed carry weight.
    float CurrentWeight = 0;
    /// Above the carry limit: the character may not move.
    bool IsOverweight = false;
    /// The same as IsOverweight, for the movement code.
    bool CantMove = false;
    engine::Ref<CharacterEquipment> characterEquipment;
    /// Set for one second after the overload message.
    bool overweightIsAlreadyLogged = false;

    /// The one inventory of the scene, or nullptr.
    static CharacterInventory* Instance() { return instance_.Get(); }

    void Init(CharacterEquipment& equipment);

    /// The bag's cells, then the quick-use cells, numbered from 0 and marked as the character's.
    std::vector<ItemSlot*> GetInventoryAndUsableItemSlots() override;
    /// The bag's cells alone, numbered and marked the same way.
    std::vector<ItemSlot*> GetOnlyInventoryItemSlots();
    /// The bag's cells that hold an item, then every quick-use cell; no numbering.
    std::vector<ItemSlot*> GetInventoryAndUsableSlots(bool ignored = false);
    /// The bag's cells that hold an item; no numbering.
    std::vector<ItemSlot*> GetOnlyInventorySlots(bool ignored = false);
    /// The equipment's cells.
    std::vector<EquipmentSlot*> GetOnlyEquipmentSlots();
    /// Some bag cell is empty.
    bool CheckFreeSlots();

    /// False, changing nothing, without an empty bag cell (even when a stack has room) or without an item.
    bool AddItem(std::shared_ptr<Item> item) override;
    /// The whole count or nothing: false, changing nothing, when the bag cannot take all of it.
    bool AddItem(std::shared_ptr<Item> item, int count);

    /// Bag, quick-use row and equipment: weight x amount of every item.
    float GetTotalItemsWeight();
    /// Sums the weight and compares it with the carry limit; the overload message is written at most once a
    /// second. The cell is not read.
    void CheckWeightForOverweight(BaseItemSlot* baseItemSlot);
    /// Shows "Weight: current/limit" after 100 ms.
    void UpdateWeightText();

    static void Describe(engine::Schema<CharacterInventory>& schema);

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Task<> ShowWeightLater();
    engine::Task<> CountOverweightCooldown();
    /// Every cell whose changes move the weight: bag, quick-use row, equipment.
    std::vector<BaseItemSlot*> WeighedSlots();

    static inline engine::Ref<CharacterInventory> instance_;
    std::shared_ptr<StatsSystem::StatModifier> overWeightSpeedModifier;
    std::vector<engine::Ref<BaseItemSlot>> weighed_;
    bool weightTextPending_ = false;
};

}  // namespace greyfen
