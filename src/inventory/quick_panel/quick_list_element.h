#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {
class Button;
class Slider;
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

class BaseItemSlot;
class CharacterEquipment;
class IClickableSlot;
class ItemSlot;
class QuickPanel;

/// One big button of a quick row, bound to one item cell: a weapon or detector cell of the equipment in the
/// weapon row, a quick-use cell of the bag in the usable row. It shows the cell's icon, rarity frame, amount or
/// rounds, durability, and the frame of the weapon chosen for the hands.
class QuickListElement : public engine::Component {
public:
    static void Describe(engine::Schema<QuickListElement>& schema);

    /// Raised after the element has redrawn itself for a change of its cell.
    engine::Event<QuickListElement*> OnQuickSlotItemChanged;

    /// The frame, in the rarity colour, or yellow while the element is selected.
    engine::Ref<engine::UiImage> border;
    /// The clickable icon; its image shows the item's icon.
    engine::Ref<engine::Button> button;
    /// The cell shown. Left unset, the panel binds the element to its cell in order when it is set up.
    engine::Ref<ItemSlot> connectedSlot;
    /// The amount or the rounds.
    engine::Ref<engine::UiText> buttonText;
    engine::Ref<engine::Slider> DurabilitySlider;
    /// Shown while the element is chosen for the hands.
    engine::Ref<engine::UiImage> SelectionFrame;
    /// The durability bar's picture, shown only for the weapon in the hands.
    engine::Ref<engine::UiImage> DurabilityImage;
    engine::Ref<CharacterEquipment> characterEqipment;
    engine::Ref<QuickPanel> ParentQuickPanel;
    /// The button's scale when its weapon is not in the hands, and when it is.
    glm::vec2 ButtonSmallDimensions{0.85f, 0.85f};
    glm::vec2 ButtonBigDimensions{1, 1};

    void Init(CharacterEquipment& equipment);
    /// The button's press: the parent panel's OnClick_Button with this element.
    void Press();

    /// Binds the element to a cell (nullptr: none), following that cell's changes from now on, and redraws.
    void ConnectSlot(ItemSlot* slot);

    /// The press interface of the connected cell, or nullptr.
    IClickableSlot* iClicable() const;

    /// Redraws the element for the content of its cell and raises OnQuickSlotItemChanged.
    void OnItemChanged(BaseItemSlot* slot);
    /// The per-step refresh of the rounds text.
    void UpdateAmmo();
    /// The per-step refresh of the durability bar from the tool in the hands.
    void UpdateDurability();
    /// Looks unselected: no icon, no text, no durability picture or frame, small button.
    void Unselect();

    // Drawing helpers that the panel shares.
    void ShowIcon();
    void ClearIcon();
    void SetButtonScale(glm::vec2 scale);
    void ShowFrame(bool shown);
    bool FrameShown() const;
    void ShowDurabilityImage(bool shown);
    void ShowButtonText(bool shown);
    void SetButtonText(const std::string& text);
    /// The border in the rarity colour of the cell's item (white without one).
    void BorderInRarityColour();

    /// The time a weapon change to this element takes: 2 s for a main weapon cell, 1 s for an additive one,
    /// none otherwise.
    int ChangeTime() const;

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Subscribe(ItemSlot* slot);
    void Unsubscribe();

    engine::Ref<ItemSlot> subscribed_;
};

}  // namespace greyfen
