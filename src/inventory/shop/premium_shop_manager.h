#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
class UiText;
}  // namespace engine

namespace greyfen {

class Item;
class ShopSlot;
class Weapon;
enum class WeaponType;

/// The shop panel that sells for the premium currency. Each time it is shown it builds its offer anew for the
/// current character: situation items by the character's needs and weapons that suit its weapon skills, with
/// sale factors by rarity; and it shows the premium currency and the rubles with counters that climb toward
/// the amounts and drop at once.
class PremiumShopManager final : public engine::Component {
public:
    static void Describe(engine::Schema<PremiumShopManager>& schema);

    /// Sale factors of weapons of rarity Rare, Legend, and Mythical or Unique; below 1 is a sale.
    float saleForRare = 1;
    float saleForLegend = 1;
    float saleForMythical = 1;
    /// The situation offers by position: 0 for low health, 1 for hunger, 2 and 4 for thirst or stamina, 5
    /// always; 3 is never offered.
    std::vector<std::shared_ptr<const Item>> situationItems;
    /// The weapon offers to choose from.
    std::vector<std::shared_ptr<const Weapon>> weapons;
    /// The parents of the offer slots; each weapon layout's parent is its section, hidden while it is empty.
    engine::Ref<engine::SceneObject> situationItemsLayout;
    engine::Ref<engine::SceneObject> automaticLayout;
    engine::Ref<engine::SceneObject> snipersLayout;
    engine::Ref<engine::SceneObject> shotgunsAndPistolsLayout;
    /// Template paths of the slot of a situation item and of a weapon.
    std::string slotPref0_5;
    std::string slotPref0_6;
    engine::Ref<engine::UiText> neuroCounter;
    engine::Ref<engine::UiText> bRubleCounter;
    /// What the counters show at the moment.
    int neuro = 0;
    int bRuble = 0;

    /// The offers of the current build.
    std::vector<std::shared_ptr<const Item>> suitableSituationItems;
    std::vector<std::shared_ptr<const Weapon>> suitablePistol, suitableShotgun, suitableAutomatic, suitableSniper,
        suitableMelee;

    /// Builds the offer and sets the counters to the current amounts.
    void Open();

    /// The positions of situationItems offered for these current need values, in order.
    static std::vector<std::size_t> SituationEntries(float health, float hunger, float thirst, float stamina);
    /// Whether the weapon is of the family and the skill lies from its required skill to 5 above it.
    static bool Suits(const Weapon& weapon, WeaponType family, float skill);
    /// One step of a counter toward the amount: a fifth of the way, truncated, and the amount itself once
    /// less than 50 is left (at once when the amount is below what is shown).
    static int CounterStep(int shown, float amount);
    /// The amount with its thousands grouped and at most one decimal, followed by the sign: "12,500Ⓝ".
    static std::string AmountText(float amount, std::string_view sign);

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void LineUpSituationItems();
    void LineUpWeapons();
    /// A new slot of the template under the layout, or nullptr (logged) when the template cannot be built. Each
    /// slot is named after the id of its item.
    ShopSlot* AddSlot(const std::string& slotTemplate, engine::SceneObject& layout);
    float SaleFor(const Weapon& weapon, float slotSale) const;
    void ShowCounters();
};

}  // namespace greyfen
