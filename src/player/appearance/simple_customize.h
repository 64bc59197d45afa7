#pragma once

#include "core/saves/session_data.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "model/items/item_enums.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class NetworkView;
class SpriteRenderer;
struct CallInfo;
}  // namespace engine

namespace greyfen {

class Item;
class PlayerWeaponController;

/// The doll of a human figure: sprite renderers for the body, the worn items, the weapons carried on the
/// body and the item in the hands. It applies a base skin, draws and clears items by equipment kind, and
/// dresses itself from a saved character record.
class SimpleCustomize : public engine::Component {
public:
    using Renderer = engine::Ref<engine::SpriteRenderer>;

    /// The network view of the doll's unit (found above the doll when not authored).
    engine::Ref<engine::NetworkView> NetView;
    Renderer helmet;
    Renderer chest;
    std::vector<Renderer> upHandArmor;
    std::vector<Renderer> downHandArmor;
    Renderer pelvisArmor;
    std::vector<Renderer> upLegArmor;
    std::vector<Renderer> downLegArmor;
    /// One for each weapon slot of the kind.
    std::vector<Renderer> mainWeapons;
    std::vector<Renderer> additiveWeapons;
    /// The icon of the item in the hands.
    Renderer activeWeapon;
    /// The weapon object of the hands.
    engine::Ref<PlayerWeaponController> currentWeaponController;
    Renderer backpack;
    Renderer head;
    Renderer body;
    std::vector<Renderer> upHand;
    std::vector<Renderer> downHand;
    std::vector<Renderer> upLeg;
    std::vector<Renderer> downLeg;
    /// A disabled doll draws and clears nothing.
    bool IsDisabled = false;

    /// Milliseconds between two weapons drawn from a saved record.
    static constexpr int kWeaponLoadPauseMs = 100;
    /// The slot id that stands for the hands in equipment records.
    static constexpr int kHandsSlotId = 2;

    /// The renderers of an equipment kind, in order, a renderer the doll lacks as a null in its place (a chest's
    /// and trousers' limbs always take two places each); none for the kinds without renderers or a disabled doll.
    std::vector<engine::SpriteRenderer*> GetRenderersByItemType(EquipmentType kind) const;
    /// Removes the sprite of one renderer, or of all of them for -1.
    static void ClearSkin(int index, std::span<engine::SpriteRenderer* const> renderers);
    void ClearSkin(int index, EquipmentType kind);
    /// Remote call of the unit's owner.
    void ClearSkinRPC(int index, int kind, const engine::CallInfo& info);

    /// Applies a base skin; an index outside its list takes the list's first entry.
    void SetDefaultSkin(const SessionData::DefaultSkin& skin);
    void SetSkinBySessionDataRPC(const SessionData::DefaultSkin& skin);

    /// Shows one equipment record received from the unit's owner (slot id 2: the hands).
    void UpdateByEquipmentData(const SessionData::EquipmentData& data, int slotId);

    /// Dresses the doll from a saved record: base skin and the worn items at once, then the weapons on the body
    /// (one every 100 ms) and the item in the hands. Returns at once; the doll keeps what is drawn when it fails
    /// midway.
    void SetSkinBySessionData(const SessionData& data);
    /// Draws the record's weapons on the body.
    engine::Task<> LoadWeapon(SessionData data);
    /// The record's first main weapon leaves its body renderer and shows in the hands (once a dressing that is
    /// still under way has ended).
    void SetActiveWeaponToDoll(const SessionData* data);
    /// The record wears a main weapon.
    static bool HasWeapon(const SessionData* data);
    /// Empties every renderer of worn items, weapons and the hands.
    void ClearAllItems();

    /// Shows or hides the in-hand icon by its alpha only.
    void SetActiveWeaponAlpha(float alpha);
    /// Shows or hides the drawing of what is in the hands (the icon and the weapon object) during a use.
    void SetWeaponSpritesShown(bool shown);

    static void Describe(engine::Schema<SimpleCustomize>& schema);

protected:
    void OnCreate() override;
    /// Empties the in-hand sprite and hides the weapon object of the hands.
    void EmptyHands();
    bool Online() const;
    void DrawItem(const Item& item, EquipmentType kind, int index);

private:
    engine::Task<> Dress(SessionData data);
    void ShowInHands(const Item& weapon);
    engine::RoutineHandle dressing;
    /// The weapon that SetActiveWeaponToDoll moves into the hands when the dressing ends.
    std::shared_ptr<const Item> handsAfterDressing;
};

}  // namespace greyfen
