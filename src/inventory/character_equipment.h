#pragma once

#include "core/saves/session_data.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "inventory/equipment_slot.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class SceneObject;
}

namespace greyfen {

class Item;
class WearableItem;

/// The equipment cells in their order, as handles: iterating gives each cell, or nullptr for one that is gone.
class EquipmentSlotList {
public:
    class Iterator {
    public:
        using Inner = std::vector<engine::Ref<EquipmentSlot>>::const_iterator;
        explicit Iterator(Inner at) : at_(at) {}
        EquipmentSlot* operator*() const { return at_->Get(); }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

    private:
        Inner at_;
    };

    Iterator begin() const { return Iterator(slots_.begin()); }
    Iterator end() const { return Iterator(slots_.end()); }
    std::size_t size() const { return slots_.size(); }

private:
    friend class CharacterEquipment;
    std::vector<engine::Ref<EquipmentSlot>> slots_;
};

/// What the player wears and carries ready: the equipment cells under equipmentSlotsParent, in hierarchy
/// order (which is the order of the stored equipment list). It forwards the cells' gestures, announces every
/// change of a cell's item, keeps the weapon slot in the hands and writes its contents as records.
class CharacterEquipment : public engine::Component {
public:
    CharacterEquipment();
    ~CharacterEquipment() override;

    engine::Ref<engine::SceneObject> equipmentSlotsParent;
    /// The cells, in order, once Init has run.
    EquipmentSlotList equipmentSlots;

    /// Raised with the new active weapon slot (nullptr: empty hands) each time it is set.
    engine::Event<EquipmentSlot*> OnActiveItemChanged;
    // The cells' gestures, forwarded.
    engine::Event<BaseItemSlot*> OnRightClickEvent;
    engine::Event<BaseItemSlot*> OnBeginDragEvent;
    engine::Event<BaseItemSlot*> OnEndDragEvent;
    engine::Event<BaseItemSlot*> OnDragEvent;
    engine::Event<BaseItemSlot*> OnDropEvent;
    /// Raised with a cell each time its item is set.
    engine::Event<EquipmentSlot*> OnEquipmentChanged;

    /// Gathers the cells under equipmentSlotsParent (hidden ones too) and forwards their events; runs once (the
    /// injection calls it, and the first use when nothing injected the component).
    void Init();

    /// The cells, in order.
    std::vector<EquipmentSlot*> EquipmentSlots();
    /// The first cell of that kind, or nullptr.
    EquipmentSlot* SlotOf(EquipmentType type);
    /// The cells of kind Artifact, in order.
    std::vector<BaseItemSlot*> ArtifactSlots();
    void SetArtifactSlots(const std::vector<BaseItemSlot*>& slots);

    EquipmentSlot* activeWeaponSlot() const { return activeWeaponSlot_.Get(); }
    EquipmentSlot* previousEquipmentSlot() const { return previousEquipmentSlot_.Get(); }
    /// Makes the slot's weapon the one in the hands: the previous one is unequipped, the new one equipped
    /// (also when it is the same slot), and OnActiveItemChanged is raised.
    void SetActiveWeaponSlot(EquipmentSlot* slot);

    /// Puts the wearable into the first empty cell of its kind, else into the last cell of its kind, whose
    /// item comes back as previous; false, with both outputs none, when no cell has its kind.
    bool AddItem(std::shared_ptr<WearableItem> item, std::shared_ptr<Item>& previous, EquipmentSlot*& slot);
    /// Empties the first cell that holds this very item; nothing is unequipped.
    bool RemoveItem(const WearableItem& item);
    /// Empties every cell without unequipping anything.
    void Clear();
    bool CheckHasItemType(ItemType type);
    /// The first worn item of that kind in an open cell, or nullptr.
    std::shared_ptr<Item> GetEquipmentItemByType(ItemType type);

    /// One record a cell, in order; nothing for an empty cell.
    std::vector<std::optional<SessionData::EquipmentData>> GetItemsData();

    static void Describe(engine::Schema<CharacterEquipment>& schema);

protected:
    void Inject(engine::Container& container) override;

private:
    void ForwardRightClick(BaseItemSlot* slot) { Forward(slot, OnRightClickEvent); }
    void ForwardBeginDrag(BaseItemSlot* slot) { Forward(slot, OnBeginDragEvent); }
    void ForwardEndDrag(BaseItemSlot* slot) { Forward(slot, OnEndDragEvent); }
    void ForwardDrag(BaseItemSlot* slot) { Forward(slot, OnDragEvent); }
    void ForwardDrop(BaseItemSlot* slot) { Forward(slot, OnDropEvent); }
    void ForwardItemSet(BaseItemSlot* slot);
    static void Forward(BaseItemSlot* slot, engine::Event<BaseItemSlot*>& event);

    bool initialised_ = false;
    std::vector<engine::Ref<BaseItemSlot>> artifactSlots_;
    engine::Ref<EquipmentSlot> activeWeaponSlot_;
    engine::Ref<EquipmentSlot> previousEquipmentSlot_;
};

}  // namespace greyfen
