/*
 * Checks worn items: gravitational armour derived on load, what a copy takes over, slot kinds, the
 * trousers' icon, durability, damage reduction and armour caps. Most of it works on additiveMods,
 * the list of stat modifiers that is read from JSON, extended on load and then searched by stat
 * type. Several tests give BaseValue and CurrentValue different numbers to show which of the two a
 * calculation reads.
 */
#include "engine/render/texture.h"
#include "model/items/artifact.h"
#include "model/items/chest.h"
#include "model/items/helmet.h"
#include "model/items/item_fixture.h"
#include "model/items/pants.h"
#include "model/stats/stat_modifier.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

// Each comparison adds 1 or 0, so the result is the number of modifiers of that type.
int CountOf(const WearableItem& item, StatType type) {
    int count = 0;
    for (const auto& mod : item.additiveMods) count += mod.statType == type;
    return count;
}

// Returns a pointer into the item's own list, or null when the type is absent. It holds while the
// item lives and its list is not changed.
const EquipableModifier* FirstOf(const WearableItem& item, StatType type) {
    for (const auto& mod : item.additiveMods)
        if (mod.statType == type) return &mod;
    return nullptr;
}

class WearableItemTest : public testing::Test {
protected:
    testing_support::ItemContent content;
};

TEST_F(WearableItemTest, ArmourDerivesGravArmourFromPhysicalArmourAndWeightHalvesToEven) {
    struct Case {
        const char* type;
        float current;
        float weight;
        float grav;
    };
    // The rows fit a third of armour plus weight, rounded with halves to even: (3.5 + 4) / 3 = 2.5
    // gives 2 and (6.5 + 4) / 3 = 3.5 gives 4. Rounding halves up would give 3 in the first row.
    // The last row shows that a result of 0 still creates the modifier.
    for (const Case& c :
         {Case{"Helmet", 3.5f, 4, 2}, Case{"Chest", 6.5f, 4, 4}, Case{"Pants", 2, 1, 1}, Case{"Helmet", 0, 0, 0}}) {
        SCOPED_TRACE(c.type);
        // BaseValue stays at 9 in all rows while CurrentValue varies, so a derivation from the
        // wrong field would show. Order is 1 here so that the 0 expected below cannot have been
        // taken over from the physical armour.
        content.Write("items/piece.json", std::string(R"({"type": ")") + c.type + R"(", "id": "piece", "Weight": )" +
                                              std::to_string(c.weight) +
                                              R"(, "additiveMods": [{"statType": "PhysArmor", "modifier":
                                              {"BaseValue": 9, "CurrentValue": )" +
                                              std::to_string(c.current) + R"(, "Type": "Flat", "Order": 1}}]})");
        // Every case reuses the same path, so the stored item has to go before the new file is
        // read.
        content.store.Clear();
        const auto piece = content.Load<WearableItem>("items/piece.json");
        const EquipableModifier* grav = FirstOf(*piece, StatType::GravArmor);
        ASSERT_NE(grav, nullptr);
        EXPECT_FLOAT_EQ(grav->modifier->BaseValue, c.grav);
        EXPECT_FLOAT_EQ(grav->modifier->CurrentValue, c.grav);
        EXPECT_EQ(grav->modifier->Type, StatsSystem::StatModType::Flat);
        EXPECT_EQ(grav->modifier->Order, 0);
    }
}

// Loading adds the derived modifier to the list, and copying takes that list over. Deriving it
// again for a copy would add a second one, and a copy of a copy a third, so the chain is checked
// at each stage.
TEST_F(WearableItemTest, CopiesKeepOneGravModifierAndOwnTheirModifiersButNotTheSource) {
    content.Write("items/helmet.json", R"({"type": "Helmet", "id": "cap", "Weight": 4, "Durability": 30,
        "additiveMods": [{"statType": "PhysArmor", "modifier": {"BaseValue": 6, "CurrentValue": 6.5}}]})");
    const auto helmet = content.Load<Helmet>("items/helmet.json");
    EXPECT_EQ(helmet->EquipmentType(), EquipmentType::Helmet);
    auto copy = std::dynamic_pointer_cast<Helmet>(helmet->GetCopy());
    ASSERT_TRUE(copy);
    // Marks the modifier as belonging to this copy. The next copy has to drop the mark, or it
    // would name another item as its source.
    copy->additiveMods[0].modifier->Source = copy.get();
    auto copyOfCopy = std::dynamic_pointer_cast<Helmet>(copy->GetCopy());
    ASSERT_TRUE(copyOfCopy);
    // The casts give the braced list a single element type, which the loop needs.
    for (const Helmet* item :
         {helmet.get(), static_cast<const Helmet*>(copy.get()), static_cast<const Helmet*>(copyOfCopy.get())}) {
        EXPECT_EQ(CountOf(*item, StatType::GravArmor), 1);
        EXPECT_EQ(item->EquipmentType(), EquipmentType::Helmet);
        EXPECT_EQ(item->ID(), "cap");
    }
    EXPECT_TRUE(copy->IsCopy());
    EXPECT_FALSE(helmet->IsCopy());
    // New modifier objects of equal values, without the source.
    EXPECT_NE(copy->additiveMods[0].modifier, helmet->additiveMods[0].modifier);
    EXPECT_NE(copyOfCopy->additiveMods[0].modifier, copy->additiveMods[0].modifier);
    EXPECT_FLOAT_EQ(copyOfCopy->additiveMods[0].modifier->CurrentValue, 6.5f);
    EXPECT_FALSE(copyOfCopy->additiveMods[0].modifier->Source);
    // Fields are those the source holds at the moment of copying.
    copy->Durability = 12;
    // The copy has 12, the worn state, and not the 30 written in the file.
    EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<Helmet>(copy->GetCopy())->Durability, 12);
    // A discarded wearable gives no copy.
    copy->Destroy();
    EXPECT_EQ(copy->GetCopy(), nullptr);
}

// None of these files names a slot, so the kind can come from the item's type alone. The trousers
// are read as a copy to show that it survives copying.
TEST_F(WearableItemTest, SlotKindsAreSetByTheClass) {
    content.Write("items/a.json", R"({"type": "Artifact", "id": "a"})");
    content.Write("items/b.json", R"({"type": "Backpack", "id": "b"})");
    content.Write("items/t.json", R"({"type": "Talisman", "id": "t"})");
    content.Write("items/p.json", R"({"type": "Pants", "id": "p"})");
    EXPECT_EQ(content.Load<WearableItem>("items/a.json")->EquipmentType(), EquipmentType::Artifact);
    EXPECT_EQ(content.Load<WearableItem>("items/b.json")->GetItemType(), "Backpack");
    EXPECT_EQ(content.Load<WearableItem>("items/t.json")->EquipmentType(), EquipmentType::Talisman);
    EXPECT_EQ(content.Copy<WearableItem>("items/p.json")->EquipmentType(), EquipmentType::Pants);
}

TEST_F(WearableItemTest, TrousersCutTheirIconFromTheLowestRowsOfTheirLegTexture) {
    Pants jeans;
    // Without a leg texture there is nothing to cut from, and the icon is null.
    EXPECT_EQ(jeans.Icon(), nullptr);
    engine::Image image;
    image.width = 64;
    image.height = 200;
    // Four bytes for each of the 64 x 200 pixels.
    image.pixels.resize(64 * 200 * 4);
    jeans.legTexture = std::make_shared<engine::Texture>(image);
    const auto icon = jeans.Icon();
    ASSERT_TRUE(icon);
    // The full width and the last 25 rows: 175 + 25 = 200, the texture's height.
    EXPECT_EQ(icon->rect, (engine::RectI{0, 175, 64, 25}));
    EXPECT_EQ(icon->pivot, glm::vec2(0, 0));
    EXPECT_EQ(icon->texture, jeans.legTexture);
    EXPECT_NE(jeans.Icon(), icon);  // made anew on every read
}

TEST_F(WearableItemTest, DurabilityPercentCountsAnItemWithoutMaximumAsWhole) {
    Artifact item;
    // A new item has no maximum to divide by, so it counts as 1, which is undamaged.
    EXPECT_FLOAT_EQ(item.DurabilityPercent(), 1);
    item.MaxDurability = 100;
    item.Durability = 40;
    EXPECT_FLOAT_EQ(item.DurabilityPercent(), 0.4f);
}

TEST_F(WearableItemTest, DurabilityNeverDropsBelowZero) {
    Artifact item;
    item.Durability = 3;
    // 3 - 10 would be -7 and is held at 0. The repair that follows starts from that 0 and gives
    // 10; a hidden debt would have left 3.
    item.DurabilityControl(-10);
    EXPECT_FLOAT_EQ(item.Durability, 0);
    item.DurabilityControl(10);
    EXPECT_FLOAT_EQ(item.Durability, 10);
}

TEST_F(WearableItemTest, DamageControlSubtractsTheMatchingAuthoredArmourAndLeavesAtLeastOne) {
    // Physical armour has a CurrentValue of 2 beside its BaseValue of 10 to tell the two apart,
    // and psi armour is listed twice to show that entries of one kind add up. The radiation armour
    // of 50 matches none of the damage types tried and must not lower any of them.
    content.Write("items/suit.json", R"({"type": "Chest", "id": "suit", "Weight": 0, "additiveMods": [
        {"statType": "PhysArmor", "modifier": {"BaseValue": 10, "CurrentValue": 2}},
        {"statType": "RadArmor", "modifier": {"BaseValue": 50}},
        {"statType": "FireArmor", "modifier": {"BaseValue": 7}},
        {"statType": "GravArmor", "modifier": {"BaseValue": 4}},
        {"statType": "PsiArmor", "modifier": {"BaseValue": 3}},
        {"statType": "PsiArmor", "modifier": {"BaseValue": 2}}]})");
    const auto suit = content.Copy<Chest>("items/suit.json");
    struct Case {
        float damage;
        DamageType type;
        int left;
    };
    // Physical: 30 - 10 = 20, while 5 - 10 is raised to 1. Vortex meets the gravitational armour,
    // 30 - 4 = 26, and psi both entries, 30 - 3 - 2 = 25. Without matching armour the damage
    // passes whole, and fractions are cut, not rounded: 30.9 gives 30 and 1.5 gives 1.
    for (const Case& c :
         {Case{5, DamageType::physical, 1}, Case{30, DamageType::physical, 20}, Case{30, DamageType::vortex, 26},
          Case{30, DamageType::fire, 23}, Case{30, DamageType::psi, 25}, Case{30, DamageType::chemical, 30},
          Case{30.9f, DamageType::electric, 30}, Case{1.5f, DamageType::frost, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(suit->DamageControl(c.damage, c.type), c.left);
    }
}

TEST_F(WearableItemTest, CapsAreTwiceTheFirstArmourOfEachKindAndStayWithoutOne) {
    content.Write("items/vest.json", R"({"type": "Chest", "id": "vest", "additiveMods": [
        {"statType": "ChemicalArmor", "modifier": {"BaseValue": 6}},
        {"statType": "PhysArmor", "modifier": {"BaseValue": 8}},
        {"statType": "PhysArmor", "modifier": {"BaseValue": 20}}]})");
    auto vest = content.Copy<Chest>("items/vest.json");
    // Physical: the first entry counts, 2 x 8 = 16, and the later 20 is ignored. Chemical: 2 x 6 =
    // 12. Radiation and psi have no entry here, so their caps keep the 10 they had before.
    vest->CalculateCapValues();
    EXPECT_FLOAT_EQ(vest->capPhys, 16);
    EXPECT_FLOAT_EQ(vest->capChem, 12);
    EXPECT_FLOAT_EQ(vest->capRad, 10);
    EXPECT_FLOAT_EQ(vest->capPsi, 10);
    // The address is compared, so the result must be the item's own first physical entry at index
    // 1, not a copy of it.
    EXPECT_EQ(vest->GetPhysArmorModifier(), &vest->additiveMods[1]);
}

}  // namespace
}  // namespace greyfen
