#pragma once

#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_event.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <memory>
#include <string>

namespace engine {
class SceneObject;
class UiImage;
}  // namespace engine

namespace greyfen {

class Perk;
class PerksTab;
class PlayerStats;

/// One slot of the perk window: a list slot shows one perk of the list, an active slot holds the perk that the
/// player dragged into it (the list slot's own Perk object) or nothing. A learned perk is picked up from its
/// list slot and dropped on an active slot; the perks in the active slots are the ones that take effect.
class PerkSlot final : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler,
                       public engine::PointerClickHandler,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler,
                       public engine::DropHandler {
public:
    static void Describe(engine::Schema<PerkSlot>& schema);

    /// The slot whose drag began last.
    engine::Ref<PerkSlot> draggedSlot;
    /// Tints for a perk whose requirements are met, and for one whose are not or an empty slot.
    engine::Color mustOpenColor = engine::Color::White();
    engine::Color disableColor{1, 1, 1, 0.35f};
    /// An image whose colour is the tint of a learned perk in a list slot.
    engine::Ref<engine::UiImage> OpenedColor;
    /// The perk shown: a list slot always has one; an active slot shares a list slot's or has none.
    engine::Ref<Perk> perk;
    /// The template of a perk made under a list slot that has none.
    std::string perkPrefab;
    /// The picture of an empty slot.
    std::shared_ptr<const engine::Sprite> uiMask;
    /// The icon; it is also what follows the finger.
    engine::Ref<engine::UiImage> perkImage;
    /// Shown on a list slot whose perk is active (by CheckRequired).
    engine::Ref<engine::SceneObject> frame;
    /// The icon is managed each physics step (back to the slot, or under the finger).
    bool dragAndDrop = true;
    /// The slot is pressed.
    bool touch = false;
    /// The icon may be picked up.
    bool canTake = false;
    bool isActiveSlot = false;
    /// The icon follows the pointer in the canvas's own units (else through the main camera's world point).
    bool actionMod = false;

    /// Stores the stat block and follows the drags of every perk slot.
    void Init(PlayerStats* playerStats);
    /// A list slot gets its perk (made from perkPrefab when it has none) learned or not; an active slot keeps
    /// its perk. Then the look is refreshed.
    void Init(bool isOpen);
    /// Refreshes the icon and the background from the perk and its state.
    void LoadSprite();
    /// Lets go of the perk (which stays as it is), refreshes the look, announces the change of the active perks
    /// and plays "Message3"; nothing on an empty slot.
    void ClearPerk();
    /// Opens the perk card of the slot's perk.
    void ShowPerkMessage();
    void touchMethod(bool t);
    void SetDraggedPerkSlot(PerkSlot* slot);
    /// The look of a list slot by requirements only: unmet requirements and an active perk grey it out and
    /// make it ignore touches; an active perk shows the frame.
    void CheckRequired();
    /// A list slot's perk is learned exactly when the current record lists its key as learned.
    void LoadPerk();
    /// Puts the dragged slot's perk into this slot when this is an active slot, the perk is learned and no
    /// active slot holds it yet; otherwise nothing.
    void DropFrom(PerkSlot* dragged);

    /// The periodic refresh's one pass (every 0.5 s while the slot is shown).
    void Refresh();

    /// The stat block in use: the injected one, else the scene's.
    PlayerStats* Stats() const;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    void OnDrop(const engine::PointerEvent& event) override;

protected:
    void Inject(engine::Container& container) override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine RefreshRoutine();
    /// Tells the window which perks the active slots hold, then raises the change of the active perks.
    void AnnounceActivePerks();
    void Tint(const engine::Color& colour);
    /// The icon back at the slot, or under the finger.
    void PlaceIcon();
    /// The icon drawn above the whole window while it is carried, or back in its slot.
    void Lift(bool lifted);

    engine::Ref<PlayerStats> playerStats_;
    bool listening_ = false;
    glm::vec2 pointer_{0, 0};  ///< the finger, in canvas units
    bool lifted_ = false;
    // Where the icon rests in its slot while it is not carried.
    std::size_t restIndex_ = 0;
    glm::vec2 restAnchorMin_{0.5f, 0.5f}, restAnchorMax_{0.5f, 0.5f}, restPivot_{0.5f, 0.5f};
    glm::vec2 restPosition_{0, 0}, restSize_{0, 0};
};

}  // namespace greyfen
