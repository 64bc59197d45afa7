#pragma once

#include "inventory/base_item_slot.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {
struct Sprite;
}

namespace greyfen {

/// A cell that can also be dragged and dropped on. Every container is a list of these.
class ItemSlot : public BaseItemSlot,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler,
                 public engine::DropHandler {
public:
    ItemSlot() = default;
    ~ItemSlot() override = default;

    engine::Event<BaseItemSlot*> OnBeginDragEvent;
    engine::Event<BaseItemSlot*> OnEndDragEvent;
    engine::Event<BaseItemSlot*> OnDragEvent;
    engine::Event<BaseItemSlot*> OnDropEvent;

    /// A drag started on this cell and has not ended.
    bool isDragging = false;
    /// The icon's tint while it is dragged.
    engine::Color dragColor = engine::Color::White().WithAlpha(0.5f);
    /// The overlay that the container window lays over a cell whose wearable is broken.
    engine::Ref<engine::SceneObject> Block;

    /// The base test, and the stack stays within the item's limit (it may reach it exactly).
    bool CanAddStack(const Item& candidate, int amountToAdd = 1) const override;
    /// Any item.
    bool CanReceiveItem(const Item* candidate) const override;

    /// Where the finger was at the last drag event on this cell, in units of its canvas.
    glm::vec2 PointerPosition() const { return pointerPosition_; }

    /// Drops every listener of the four drag and drop events.
    void ClearDelegates();
    /// Counts the calls of ClearDelegates, so that a container can tell that its forwarders are gone.
    std::uint32_t DelegatesCleared() const { return delegatesCleared_; }

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    void OnDrop(const engine::PointerEvent& event) override;

    static void Describe(engine::Schema<ItemSlot>& schema);

protected:
    void OnDisable() override;
    /// The end of a drag, from the engine or from hiding the cell.
    void EndDrag();

private:
    std::uint32_t delegatesCleared_ = 0;
    glm::vec2 pointerPosition_{0, 0};
};

/// A cell that the quick panel can press.
class IClickableSlot {
public:
    virtual ~IClickableSlot() = default;
    virtual void UseFunction() = 0;
    /// The cell itself.
    virtual ItemSlot* Slot() = 0;
    /// The held item's icon; none when the cell is empty.
    virtual std::shared_ptr<const engine::Sprite> ItemSprite() const = 0;
};

}  // namespace greyfen
