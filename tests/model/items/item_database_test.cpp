/*
 * Checks the item database, the rarity records and tables, the rarity colours and the euro prices.
 * ItemDatabase and RarityConfig are installed from a content store and then answer through static
 * calls, so the fixture clears both after a test. The database lists the templates found under
 * items/ and hands out either the shared template or a live copy. The remaining tests need no
 * content files and compare plain functions with tables of cases.
 */
#include "model/items/item_database.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/clock.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "model/items/ammo.h"
#include "model/items/item_fixture.h"
#include "model/items/item_rarity_colors.h"
#include "model/items/rarity_config.h"

#include <gtest/gtest.h>

#include <limits>

namespace greyfen {
namespace {

// Holds the content and the container that Install() needs, and takes down the static instances at
// the end.
class ItemDatabaseTest : public testing::Test {
protected:
    // Instance() is shared by the tests of one run. The rarity test begins by asking for a record
    // with nothing installed, so an instance left behind would upset it.
    ~ItemDatabaseTest() override {
        ItemDatabase::ClearInstance();
        RarityConfig::ClearInstance();
    }

    testing_support::ItemContent content;
    engine::Container container;
};

TEST_F(ItemDatabaseTest, HoldsEveryTemplateUnderItemsInPathOrderButBases) {
    // The underscore file is a base: b9 and a12 inherit its type, category and stack size, but it
    // isn't listed itself.
    content.Write("items/ammo/_ammo.json", R"({"type": "Ammo", "Category": "Ammo", "maximumStacks": 60})");
    content.Write("items/ammo/b9.json", R"({"base": "items/ammo/_ammo.json", "id": "b9", "itemName": "9mm"})");
    content.Write("items/ammo/a12.json", R"({"base": "items/ammo/_ammo.json", "id": "a12"})");
    content.Write("items/food/bread.json", R"({"type": "Item", "id": "bread", "Type": "Consumable"})");
    content.Write("items/food/twin.json", R"({"type": "Ammo", "id": "bread"})");
    content.Write("configs/other.json", R"({"type": "Item", "id": "elsewhere"})");

    auto database = ItemDatabase::Install(content.store, container);
    EXPECT_EQ(ItemDatabase::Instance(), database.get());
    EXPECT_EQ(&container.Resolve<ItemDatabase>(), database.get());
    // Six files are written. The base and the one under configs/ don't count, which leaves a12,
    // b9, bread and twin; twin is listed although it shares its id with bread.
    ASSERT_EQ(ItemDatabase::Items().size(), 4u);
    // b9 was written first, so a12 in front shows that the path decides the order.
    EXPECT_EQ(ItemDatabase::Items()[0]->ID(), "a12");
    EXPECT_EQ(ItemDatabase::Items()[1]->ID(), "b9");
    EXPECT_EQ(ItemDatabase::Items()[0]->maximumStacks, 60);

    // The earlier of two templates with one id; ids are exact.
    EXPECT_EQ(ItemDatabase::GetItemReference("bread")->AssetPath(), "items/food/bread.json");
    EXPECT_EQ(ItemDatabase::GetItemReference("Bread"), nullptr);
    EXPECT_EQ(ItemDatabase::GetItemReference("elsewhere"), nullptr);

    // A copy keeps the class of its template, here Ammo, but is an object of its own. An unknown
    // id gives null, as with the reference.
    const auto copy = ItemDatabase::GetItemCopy("b9");
    ASSERT_TRUE(std::dynamic_pointer_cast<Ammo>(copy));
    EXPECT_NE(copy.get(), ItemDatabase::GetItemReference("b9").get());
    EXPECT_EQ(copy->itemName, "9mm");
    EXPECT_EQ(ItemDatabase::GetItemCopy("none"), nullptr);

    // The caller's pointer keeps the database alive. Once it is released, the static calls answer
    // with null and an empty list and don't reach into freed memory.
    database.reset();
    EXPECT_EQ(ItemDatabase::Instance(), nullptr);
    EXPECT_TRUE(ItemDatabase::Items().empty());
}

TEST_F(ItemDatabaseTest, InstalledDatabaseReadsItsTemplatesWhenFirstAskedAndOnlyThen) {
    content.Write("items/a.json", R"({"type": "Item", "id": "a"})");
    auto database = ItemDatabase::Install(content.store, container);
    // Written after Install() but before the first request, so it is still found.
    content.Write("items/b.json", R"({"type": "Item", "id": "b"})");
    ASSERT_EQ(ItemDatabase::Items().size(), 2u);
    // The first request has fixed the list, so a later file is missing from it and from lookups by
    // id.
    content.Write("items/c.json", R"({"type": "Item", "id": "c"})");
    EXPECT_EQ(database->Templates().size(), 2u);
    EXPECT_EQ(ItemDatabase::GetItemReference("c"), nullptr);
}

TEST_F(ItemDatabaseTest, ATemplateThatDoesNotLoadIsLeftOutAndLogged) {
    content.Write("items/good.json", R"({"type": "Item", "id": "good"})");
    // Wieght is no field of an item, and an unknown key makes the file fail to load. One bad file
    // must not keep the others out.
    content.Write("items/bad.json", R"({"type": "Item", "id": "bad", "Wieght": 2})");
    std::vector<std::string> errors;
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::error) errors.emplace_back(line);
    });
    const auto database = ItemDatabase::Load(content.store);
    // The listener writes into the local errors vector, so it is removed before the first ASSERT,
    // which could leave the test early.
    engine::Log::RemoveListener(listener);
    ASSERT_EQ(database->Templates().size(), 1u);
    EXPECT_EQ(database->Templates()[0]->ID(), "good");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("items/bad.json"), std::string::npos);
}

TEST_F(ItemDatabaseTest, RarityRecordsComeFromTheInstanceOrAreTheZeroRecord) {
    // Nothing is installed yet, so the lookup falls back to the zero record with a clear colour.
    EXPECT_EQ(RarityConfig::GetRarityByType(RarityType::Rare).Color, engine::Color::Clear());
    // Rare is listed twice; the first entry wins, so the colour is #008ABA and not white.
    content.Write("configs/rarity.json", R"({"type": "RarityConfig", "rarityConfigList": [
        {"RarityType": "Rare", "Color": "#008ABA"}, {"RarityType": "Rare", "Color": "#FFFFFF"}]})");
    const auto config = RarityConfig::Install(content.store, container);
    EXPECT_EQ(RarityConfig::Instance(), config.get());
    const Rarity rare = RarityConfig::GetRarityByType(RarityType::Rare);
    EXPECT_EQ(rare.RarityType, RarityType::Rare);
    EXPECT_EQ(rare.Color, *engine::Color::Parse("#008ABA"));
    // A rarity without an entry gives the zero record, whose type is Common and not the Legend
    // that was asked for. A caller can't tell from the type alone that the entry is missing.
    const Rarity missing = RarityConfig::GetRarityByType(RarityType::Legend);
    EXPECT_EQ(missing.RarityType, RarityType::Common);
    EXPECT_EQ(missing.Color, engine::Color::Clear());

    Item item;
    item.rarityType = RarityType::Rare;
    EXPECT_EQ(item.Rare().Color, rare.Color);
}

// Two tables turn a level into a rarity, with different limits. The first changes at 25, 75 and
// 200, the player's at 24, 99 and 499, so level 75 is Legend in one and still Rare in the other.
// The cases stand on both sides of those limits.
TEST(RarityTables, LevelsAndRaritiesFollowTheirBands) {
    struct Case {
        int level;
        RarityType npc;
        RarityType player;
    };
    for (const Case& c :
         {Case{0, RarityType::Common, RarityType::Common}, Case{23, RarityType::Common, RarityType::Common},
          Case{24, RarityType::Common, RarityType::Rare}, Case{25, RarityType::Rare, RarityType::Rare},
          Case{74, RarityType::Rare, RarityType::Rare}, Case{75, RarityType::Legend, RarityType::Rare},
          Case{98, RarityType::Legend, RarityType::Rare}, Case{99, RarityType::Legend, RarityType::Legend},
          Case{199, RarityType::Legend, RarityType::Legend}, Case{200, RarityType::Mythical, RarityType::Legend},
          Case{498, RarityType::Mythical, RarityType::Legend}, Case{499, RarityType::Mythical, RarityType::Mythical}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(RarityConfig::GetRarityTypeByLevel(c.level), c.npc);
        EXPECT_EQ(RarityConfig::GetRarityTypeByLevelForPlayer(c.level), c.player);
    }

    // A fixed seed makes the draws below the same in each run.
    engine::Random::Shared().Seed(7);
    struct Band {
        RarityType rarity;
        int low, high;
    };
    // Both ends of a band can be drawn. Mythical levels are drawn from 200 to 299 only, although
    // the table above goes on to higher ones, and Unique and Modified give the fixed level 15.
    for (const Band& band :
         {Band{RarityType::Common, 1, 24}, Band{RarityType::Rare, 25, 74}, Band{RarityType::Legend, 75, 199},
          Band{RarityType::Mythical, 200, 299}, Band{RarityType::Unique, 15, 15}, Band{RarityType::Modified, 15, 15}}) {
        // Both start outside the expected bands, so the first draw replaces them.
        int lowest = 1000, highest = -1;
        for (int i = 0; i < 3000; ++i) {
            const int level = RarityConfig::GetLevelByType(band.rarity);
            lowest = std::min(lowest, level);
            highest = std::max(highest, level);
        }
        EXPECT_EQ(lowest, band.low);
        EXPECT_EQ(highest, band.high);
    }
}

// Names are case-sensitive. An unknown rarity falls back to common and an unknown perk to
// vitality. The hex lookup is static and has its own figures, which don't follow the colours set
// on the object.
TEST(ItemRarityColorsTest, NamesAreExactAndUnknownOnesFallBack) {
    ItemRarityColors colors;
    colors.common = {0.7f, 0.7f, 0.7f, 1};
    colors.rare = {0, 0.5f, 0.7f, 1};
    colors.vitality = {1, 0, 0, 1};
    colors.luck = {0, 1, 0, 1};
    EXPECT_EQ(colors.GetRarityColor("Rare"), colors.rare);
    EXPECT_EQ(colors.GetRarityColor("rare"), colors.common);
    EXPECT_EQ(colors.GetColorPerk("Luck"), colors.luck);
    EXPECT_EQ(colors.GetColorPerk("Charisma"), colors.vitality);
    EXPECT_EQ(ItemRarityColors::GetRarityColorHex("Rare"), "#008ABA");
    EXPECT_EQ(ItemRarityColors::GetRarityColorHex("Modified"), "#2ACF9F");
    EXPECT_EQ(ItemRarityColors::GetRarityColorHex("rare"), "#989898");
}

// The colours in use go with their scene, also when the scene goes with its engine (between two games, or two
// tests of one run), which frees its objects without their destroy step.
TEST(ItemRarityColorsTest, TheColoursInUseGoWithTheirScene) {
    {
        // The engine is given the clock's address, so the clock is declared first and is destroyed
        // after it.
        engine::ManualClock clock;
        engine::Engine engine({.clock = &clock, .capFrameRate = false});
        engine::Scene& scene = engine.Scenes().CreateScene("Colours");
        auto& colors = scene.CreateObject("Colours").AddComponent<ItemRarityColors>();
        EXPECT_EQ(ItemRarityColors::singleton(), &colors);
    }
    EXPECT_EQ(ItemRarityColors::singleton(), nullptr);
}

// The unit price is BuyPrice / 50, and a result below 10 is raised to 10. The full price cuts the
// unit before multiplying: 120 / 50 = 2.4 becomes 2, times 30 is 60, and 99 / 50 = 1.98 becomes 1,
// giving 30. For 200 and one piece, 4 is raised to 10.
TEST(EuroPrices, TheFullPriceTruncatesTheUnitAndTheSalePriceTheProduct) {
    Item item;
    struct Case {
        int buyPrice, stacks;
        int full;
    };
    for (const Case& c : {Case{120, 30, 60}, Case{200, 1, 10}, Case{99, 30, 30}, Case{1000, 1, 20}, Case{0, 5, 10}}) {
        item.BuyPrice = c.buyPrice;
        item.maximumStacks = c.stacks;
        EXPECT_EQ(item.EuroPrice(), c.full) << c.buyPrice << " x " << c.stacks;
    }
    item.BuyPrice = 1000;
    item.maximumStacks = 1;
    // 1000 / 50 = 20, times 1 and 0.5, gives 10.
    EXPECT_EQ(item.EuroSalePrice(0.5f), 10);
    item.BuyPrice = 99;
    item.maximumStacks = 30;
    EXPECT_EQ(item.EuroSalePrice(0.5f), 29);  // 1.98 x 30 x 0.5 = 29.7, where the full price is 1 x 30
    // An infinite factor has no whole-number price, so the result is the lowest price, 10.
    EXPECT_EQ(item.EuroSalePrice(std::numeric_limits<float>::infinity()), 10);
}

}  // namespace
}  // namespace greyfen
