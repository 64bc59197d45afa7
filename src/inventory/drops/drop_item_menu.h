#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
class Slider;
class UiText;
}  // namespace engine

namespace greyfen {

class BaseItemSlot;
class DropManager;

/// The drop dialog: how many units of a stack to put down. The chosen units go to the drop manager at the
/// local character's feet and leave the cell; "all" puts down the whole stack. Items of the rarities that
/// never leave the player are refused with a message, and the dialog stays open.
class DropItemMenu final : public engine::Component {
public:
    engine::Ref<DropManager> dropManager;
    /// The cell whose stack is being dropped.
    engine::Ref<BaseItemSlot> _itemSlot;
    engine::Ref<engine::Slider> slider;
    /// The slider's value.
    engine::Ref<engine::UiText> count;
    /// The question naming the item.
    engine::Ref<engine::UiText> text;
    /// The part that shows and hides; the dialog's own object stays shown, so that it is reachable from the
    /// start.
    engine::Ref<engine::SceneObject> panel;

    /// The dialog of the scene, or nullptr.
    static DropItemMenu* Instance() { return instance_.Get(); }

    /// Asks for the cell's stack: the slider reaches the cell's amount.
    void ShowMenu(BaseItemSlot* slot);
    /// Drops the slider's amount.
    void OnClick_DropItem();
    /// Drops the whole stack.
    void OnClick_DropAllItems();
    /// Hides the dialog; nothing is dropped.
    void Hide();
    bool IsShown() const;

    static void Describe(engine::Schema<DropItemMenu>& schema);

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnSliderChanged(float value);
    /// Puts that many units of the cell's item down; false, changing nothing, when the rarity forbids it or
    /// there is nobody to drop them.
    bool Drop(BaseItemSlot& slot, int amount);
    DropManager* Manager() const;

    static inline engine::Ref<DropItemMenu> instance_;
};

}  // namespace greyfen
