/*
 * Composes descriptions for many kinds of item against the real text table and fails if a raw key
 * is left in them. A key without a text shows up as itself, so finding "DescWords." in a column is
 * enough to detect a gap. Loops over the enums cover categories, rarities, weapon families and
 * book buffs, and one list with a modifier for each stat is shared by the kinds that carry
 * modifiers.
 */
#include "engine/assets/asset_store.h"
#include "engine/services/localization.h"
#include "model/items/artifact.h"
#include "model/items/book.h"
#include "model/items/craft_parts.h"
#include "model/items/descriptions/description_fixture.h"
#include "model/items/detector.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/items/spare_part.h"
#include "model/items/stuff.h"
#include "model/items/talisman.h"
#include "model/items/toolset.h"
#include "model/items/usable_item.h"
#include "model/items/weapon.h"

#include <vector>

namespace greyfen {
namespace {

/// Every label that a description writes has its English text: no key shows through.
class DescriptionTextsTest : public DescriptionTest {
protected:
    // Descriptions look their labels up through the project context, so the table is bound before
    // a test composes one. The destructor's body runs while table_ still exists, so the binding is
    // cleared before the table goes.
    DescriptionTextsTest() : table_(engine::AssetStore(GREYFEN_CONTENT_DIR)) { engine_.ProjectContext().Bind(table_); }
    ~DescriptionTextsTest() override { engine_.ProjectContext().Clear(); }

    // Both forms are checked right after they are composed, because the second call writes over
    // the columns of the first.
    void ExpectEnglish(Item& item, const std::string& what) {
        auto check = [&](const char* variant) {
            for (const std::string& text : {item.itemDescription, item.itemDescriptionValues})
                EXPECT_EQ(text.find("DescWords."), std::string::npos) << what << ", " << variant << ": " << text;
        };
        // The slot holds the shared plain item, not the one described: the items under test live
        // on the stack, while a slot takes a shared_ptr.
        item.ComposeDescription(Holding(slotItem_, 2));
        check("tooltip");
        item.ComposeDescription();
        check("card");
    }

    engine::Localization table_;
    std::shared_ptr<Item> slotItem_ = std::make_shared<Item>();
};

TEST_F(DescriptionTextsTest, EveryLabelOfEveryKindHasAnEnglishText) {
    std::vector<EquipableModifier> everyStat;
    for (const auto& [statType, name] : engine::EnumNames<StatType>::values) everyStat.push_back(Mod(statType, 1));

    for (const auto& [category, name] : engine::EnumNames<Category>::values) {
        Item item;
        item.Category = category;
        ExpectEnglish(item, name);
    }
    for (const auto& [rarity, name] : engine::EnumNames<RarityConfig::RarityType>::values) {
        Detector detector;
        detector.rarityType = rarity;
        detector.MaxDurability = 10;
        detector.OnLoaded();
        ExpectEnglish(detector, name);
    }
    for (const auto& [family, name] : engine::EnumNames<WeaponType>::values) {
        MainWeapon weapon;
        weapon.WeaponType = family;
        weapon.MaxDurability = 10;
        weapon.OnLoaded();
        ExpectEnglish(weapon, name);
        // Weapons have a further form with a second argument, here null, which ExpectEnglish does
        // not reach.
        weapon.ComposeDescription(Holding(slotItem_), nullptr);
        EXPECT_EQ(weapon.itemDescription.find("DescWords."), std::string::npos) << name;
    }
    for (const auto& [buff, name] : engine::EnumNames<BookBuff>::values) {
        Book book;
        book.buff = buff;
        book.MaxDurability = 10;
        ExpectEnglish(book, name);
    }

    Artifact artifact;
    artifact.additiveMods = everyStat;
    artifact.MaxDurability = 10;
    ExpectEnglish(artifact, "artifact");
    UsableItem usable;
    // Usable items take their rows from Effects instead of additiveMods, so the modifiers are
    // wrapped one by one.
    for (const auto& mod : everyStat) {
        UsableItemEffect effect;
        effect.modifier = mod;
        usable.Effects.push_back(effect);
    }
    ExpectEnglish(usable, "usable item");
    Stuff magazine;
    // The category decides whether a Stuff item lists its modifiers at all; without it the stat
    // labels would go unchecked.
    magazine.Category = Category::Magazine;
    magazine.additiveMods = everyStat;
    ExpectEnglish(magazine, "magazine");
    Talisman talisman;
    // A weight of zero drops the weight row and its label with it, so the talisman and the parts
    // below are given one.
    talisman.Weight = 1;
    talisman.additiveMods = everyStat;
    ExpectEnglish(talisman, "talisman");
    Toolset toolset;
    toolset.Efficiency = 50;
    toolset.Weight = 1;
    ExpectEnglish(toolset, "toolset");
    SparePart part;
    part.Weight = 1;
    // An empty list would leave out the row that tells where the part is used.
    part.used = {"x"};
    ExpectEnglish(part, "spare part");
    CraftParts scrap;
    scrap.Weight = 1;
    ExpectEnglish(scrap, "craft parts");
    SightModule sight;
    ExpectEnglish(sight, "sight");
    LauncherModule launcher;
    ExpectEnglish(launcher, "launcher");
    // The list of users is a text outside the two columns, so ExpectEnglish has not looked at it.
    EXPECT_EQ(sight.UsedByList.find("DescWords."), std::string::npos);
    EXPECT_EQ(launcher.UsedByList.find("DescWords."), std::string::npos);
}

}  // namespace
}  // namespace greyfen
