/*
 * Opens the shipped shop panel against a stat block made anew for each test and checks its
 * supplies, weapons, sale factors, prices, purchase cards and money counters. A test that opens
 * the shop sets the stats or the panel's lists first, since the layouts are filled at the opening,
 * and then reads the slots back through Slots and Ids. Single slots and the shipped lists are
 * checked without an opening. The stat block, the messenger, the session record and the save
 * folder are reached through global access points, so the fixture sets them up in order and clears
 * them afterwards.
 */
#include "inventory/shop/premium_shop_manager.h"

#include "core/popups/messenger.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "core/saves/session_data.h"
#include "engine/storage/data_folder.h"
#include "engine/ui/ui_text.h"
#include "inventory/shop/prem_shop_block_panel.h"
#include "inventory/shop/shop_slot.h"
#include "model/items/weapon.h"
#include "model/stats/limited_stat.h"
#include "model/stats/requirement.h"
#include "player/stats/player_stats.h"
#include "support/made_item.h"
#include "support/shipped_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace greyfen {
namespace {

using testing::ElementsAre;

/// The shipped shop panel under a hidden holder, beside the player's stat block of a record of its own and the
/// messenger with its purchase card. Showing the holder opens the shop.
class PremiumShopTest : public testing_support::ShippedItemsTest {
protected:
    // The order matters: storage and record are in place before the stat block is created, and the
    // holder is off before the panel goes under it, so nothing opens until a test calls Open. The
    // process id in the folder name keeps test processes that run side by side out of each other's
    // files.
    PremiumShopTest()
        : dataRoot(std::filesystem::temp_directory_path() / ("greyfen-shop-" + std::to_string(::getpid()))),
          data(dataRoot) {
        SaveLoad::Use(&data, "test-key");
        record = std::make_shared<SessionData>();
        record->CharacterName = "Tester";
        for (int* attribute : {&record->stats.vitality, &record->stats.agility, &record->stats.strength,
                               &record->stats.intelligence, &record->stats.luck, &record->stats.perception})
            *attribute = 5;
        LoadResources::SetCurrentSessionData(record);
        stats = &scene_->CreateObject("Stats").AddComponent<PlayerStats>();
        // Reset here before the template makes a messenger, and again in the destructor, so that
        // no instance carries over from one test to the next.
        Messenger::ResetForTests();
        engine::Instantiate("templates/popups/messenger.json", *scene_);
        holder = &scene_->CreateObject("Holder");
        holder->SetActive(false);
        shop = engine::Instantiate("templates/shop/premium_shop.json", *holder).GetComponent<PremiumShopManager>();
        Advance(0.2);  // the stat block finishes building after its first wait
        // With zero skill in all five weapon families, a test raises just those it is about. The
        // pointers are read after the wait, when the stats have been built.
        for (StatsSystem::LimitedStat* skill : {stats->pistol.get(), stats->shotgun.get(), stats->automatic.get(),
                                                stats->sniperRifle.get(), stats->melee.get()})
            skill->SetBaseValue(0);
    }
    ~PremiumShopTest() override {
        Messenger::ResetForTests();
        PlayerStats::ResetInstance();
        LoadResources::SetCurrentSessionData(nullptr);
        // Withdraws the pointer to data while that member is still alive; members are destroyed
        // after this body ends.
        SaveLoad::Use(nullptr, {});
        std::filesystem::remove_all(dataRoot);
    }

    // Hiding first makes a second call a real reopening, even though the shop is already shown.
    void Open() {
        holder->SetActive(false);
        holder->SetActive(true);
    }
    /// The slots that a layout shows, in order.
    static std::vector<ShopSlot*> Slots(const engine::Ref<engine::SceneObject>& layout) {
        std::vector<ShopSlot*> slots;
        for (std::size_t i = 0; i < layout->ChildCount(); ++i) {
            engine::SceneObject& child = layout->Child(i);
            // Slots of the previous opening remain children of the layout until the next frame.
            // Without this check, a test that opens twice would read the old offer along with the
            // new one.
            if (child.Destroying() || !child.ActiveSelf()) continue;
            if (auto* slot = child.GetComponent<ShopSlot>()) slots.push_back(slot);
        }
        return slots;
    }
    // Keeps the order of the layout, so a comparison with ElementsAre checks the order of the
    // offer as well as its content.
    static std::vector<std::string> Ids(const engine::Ref<engine::SceneObject>& layout) {
        std::vector<std::string> ids;
        for (const ShopSlot* slot : Slots(layout)) ids.push_back(slot->item->ID());
        return ids;
    }
    // A section is shown or hidden through the parent of its layout, so a layout can hold active
    // slots and still be out of sight.
    static bool SectionShown(const engine::Ref<engine::SceneObject>& layout) { return layout->Parent()->ActiveSelf(); }

    // Makes a MainWeapon for each family, melee included, so the WeaponType field alone tells the
    // families apart.
    std::shared_ptr<const Weapon> MadeWeapon(const std::string& id, WeaponType family, float requiredSkill,
                                             RarityConfig::RarityType rarity = RarityConfig::RarityType::Common) {
        auto weapon = testing_support::MadeItem<MainWeapon>(id);
        weapon->WeaponType = family;
        weapon->RequiredSkill = requiredSkill;
        weapon->rarityType = rarity;
        weapon->BuyPrice = 1000;
        return weapon;
    }
    // Finds the purchase cards by object name under the messenger. The count matters: two cards
    // after one click would mean that the button carries two handlers.
    std::vector<engine::SceneObject*> Cards() { return ShownChildren(Messenger::Instance()->Owner(), "ItemBuyPopup"); }

    // Must stay declared above data, which is constructed from it, because members are initialised
    // in the order of declaration.
    std::filesystem::path dataRoot;
    engine::DataFolder data;
    std::shared_ptr<SessionData> record;
    PlayerStats* stats = nullptr;
    engine::SceneObject* holder = nullptr;
    PremiumShopManager* shop = nullptr;
};

TEST_F(PremiumShopTest, TheSituationOffersFollowTheNeedsAtEachOpening) {
    stats->Health()->SetCurrentValue(40);
    stats->hunger->SetCurrentValue(80);
    stats->thirst->SetCurrentValue(60);
    stats->stamina->SetCurrentValue(30);
    Open();
    EXPECT_THAT(Ids(shop->situationItemsLayout), ElementsAre("antiseptic", "water", "energy_drink", "rad_binder"));

    // Thirst stays at 60, yet water is no longer expected. Hunger and thirst yield one item
    // between them, for the lower value: 60 against 80 gave water, and now 50 against 60 gives
    // stew. Health and stamina at 90 bring nothing, while rad_binder appears in both openings.
    stats->Health()->SetCurrentValue(90);
    stats->hunger->SetCurrentValue(50);
    stats->stamina->SetCurrentValue(90);
    Open();
    EXPECT_THAT(Ids(shop->situationItemsLayout), ElementsAre("stew", "rad_binder"));
    Frame();  // the earlier offer is gone for good
    // ChildCount includes the children that Slots skips, so 2 proves that the four earlier slots
    // have left the layout and are not merely hidden.
    EXPECT_EQ(shop->situationItemsLayout->ChildCount(), 2u);
}

TEST_F(PremiumShopTest, WeaponsSuitFromTheirRequiredSkillToFiveAboveAndFillTheirSections) {
    shop->weapons = {MadeWeapon("p5", WeaponType::Pistol, 5),     MadeWeapon("p7", WeaponType::Pistol, 7),
                     MadeWeapon("p10", WeaponType::Pistol, 10),   MadeWeapon("p12", WeaponType::Pistol, 12),
                     MadeWeapon("p13", WeaponType::Pistol, 13),   MadeWeapon("a1", WeaponType::Automatic, 20),
                     MadeWeapon("a2", WeaponType::Automatic, 18), MadeWeapon("a3", WeaponType::Automatic, 16),
                     MadeWeapon("a4", WeaponType::Automatic, 15), MadeWeapon("s1", WeaponType::Shotgun, 12),
                     MadeWeapon("s2", WeaponType::Shotgun, 8),    MadeWeapon("m1", WeaponType::Melee, 12),
                     MadeWeapon("m2", WeaponType::Melee, 10),     MadeWeapon("m3", WeaponType::Melee, 9)};
    // A weapon suits when the skill lies between its requirement and five above it. At 12 that
    // admits requirements from 7 to 12, so p5 and p13 drop out.
    stats->pistol->SetBaseValue(12);
    stats->automatic->SetBaseValue(20);
    stats->shotgun->SetBaseValue(12);
    stats->melee->SetBaseValue(12);
    Open();
    // Sections are also capped, in list order. a4 suits, as 15 + 5 reaches 20, but three
    // automatics are already in. Likewise one shotgun, two pistols and two blades are taken, which
    // leaves out s2, p12 and m3.
    EXPECT_THAT(Ids(shop->automaticLayout), ElementsAre("a1", "a2", "a3"));
    EXPECT_THAT(Ids(shop->shotgunsAndPistolsLayout), ElementsAre("s1", "p7", "p10", "m1", "m2"));
    EXPECT_TRUE(SectionShown(shop->automaticLayout));
    EXPECT_TRUE(SectionShown(shop->shotgunsAndPistolsLayout));
    EXPECT_FALSE(SectionShown(shop->snipersLayout));

    // Blades alone do not show their section; a skill past every reach empties the rifles'.
    stats->pistol->SetBaseValue(40);
    stats->shotgun->SetBaseValue(40);
    // One past the reach of a1, the most demanding automatic: 20 + 5 = 25.
    stats->automatic->SetBaseValue(26);
    Open();
    EXPECT_THAT(Ids(shop->shotgunsAndPistolsLayout), ElementsAre("m1", "m2"));
    EXPECT_FALSE(SectionShown(shop->shotgunsAndPistolsLayout));
    EXPECT_FALSE(SectionShown(shop->automaticLayout));
}

TEST_F(PremiumShopTest, WeaponsTakeTheSaleOfTheirRarity) {
    using Rarity = RarityConfig::RarityType;
    shop->saleForRare = 0.9f;
    shop->saleForLegend = 0.8f;
    shop->saleForMythical = 0.5f;
    // All six need skill 1 and so suit at once. They are split three and three over two layouts,
    // because a section of automatics takes no more than three.
    shop->weapons = {MadeWeapon("common", WeaponType::Sniper, 1, Rarity::Common),
                     MadeWeapon("rare", WeaponType::Sniper, 1, Rarity::Rare),
                     MadeWeapon("legend", WeaponType::Sniper, 1, Rarity::Legend),
                     MadeWeapon("mythical", WeaponType::Automatic, 1, Rarity::Mythical),
                     MadeWeapon("unique", WeaponType::Automatic, 1, Rarity::Unique),
                     MadeWeapon("special", WeaponType::Automatic, 1, Rarity::Special)};
    stats->sniperRifle->SetBaseValue(1);
    stats->automatic->SetBaseValue(1);
    Open();
    std::map<std::string, float> sales;
    for (const auto* layout : {&shop->snipersLayout, &shop->automaticLayout})
        for (const ShopSlot* slot : Slots(*layout)) sales[slot->item->ID()] = slot->sale;
    // The whole map is compared, so a missing weapon fails as well as a wrong factor. A sale is
    // the share of the price that remains; Unique shares the factor of Mythical, and Common and
    // Special stay at 1.
    EXPECT_EQ(
        sales,
        (std::map<std::string, float>{
            {"common", 1}, {"rare", 0.9f}, {"legend", 0.8f}, {"mythical", 0.5f}, {"unique", 0.5f}, {"special", 1}}));
}

TEST_F(PremiumShopTest, ASlotShowsItsPricesAndItsButtonOpensTheMatchingCardOnce) {
    struct Case {
        int buyPrice, amount;
        float sale;
        std::string price, old;  ///< old "" while it is hidden
        // Held apart from price because the two can differ: in the second row the slot shows 40
        // and the card 10.
        std::string cardLabel;
    };
    // The prices agree with a fiftieth of the buy price in whole units, times amount and sale, but
    // at least 10. 120 / 50 gives 2, raised to 10 for one piece and 40 for twenty; 9800 / 50 gives
    // 196, and 0.9 of that is 176.4, shown as 176.
    const Case cases[] = {{120, 1, 1, "10Ⓝ", "", "Buy\n(<color=red>-10 Ⓝ</color>)"},
                          {120, 20, 1, "40Ⓝ", "", "Buy\n(<color=red>-10 Ⓝ</color>)"},
                          {1000, 1, 0.5f, "10Ⓝ", "20Ⓝ", "Buy\n(<color=red>-10 Ⓝ</color>)"},
                          {9800, 1, 0.9f, "176Ⓝ", "196Ⓝ", "Buy\n(<color=red>-176 Ⓝ</color>)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price + " " + c.old);
        auto item = testing_support::MadeItem<MainWeapon>("offer");
        item->BuyPrice = c.buyPrice;
        auto& made = engine::Instantiate("templates/shop/shop_weapon_slot.json", *scene_);
        auto* slot = made.GetComponent<ShopSlot>();
        // Item, amount and sale must all be set before UploadInfo, which turns them into the texts
        // and the button's card.
        slot->item = item;
        slot->Amount = c.amount;
        slot->sale = c.sale;
        slot->UploadInfo();
        slot->UploadInfo();  // a second filling replaces the button's card, it does not add one
        EXPECT_EQ(slot->priceText->Text(), c.price);
        // The old price appears only beside a reduced one. Its text is compared only while it is
        // shown, since a hidden label may hold anything.
        EXPECT_EQ(slot->priceTextOld->Owner().ActiveSelf(), !c.old.empty());
        if (!c.old.empty()) {
            EXPECT_EQ(slot->priceTextOld->Text(), c.old);
        }

        slot->buyBtn->Click();
        const auto cards = Cards();
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(TextAt(*cards[0], "Window/Buttons/Main/Label"), c.cardLabel);
        // Card and slot are removed and a frame is run, so that Cards finds only the next case's
        // card.
        cards[0]->Destroy();
        made.Destroy();
        Frame();
    }
}

TEST_F(PremiumShopTest, TheCountersClimbTowardAGainAndDropAtOnce) {
    stats->NEuro.SetValue(12500);
    stats->Bruble.SetValue(1500.5f);
    Open();
    EXPECT_EQ(shop->neuroCounter->Text(), "12,500Ⓝ");
    EXPECT_EQ(shop->bRubleCounter->Text(), "1,500.5฿");

    stats->NEuro.SetValue(13500);
    std::vector<int> shown;
    // The limit of 40 frames turns a climb that never arrives into a failed check below instead of
    // an endless loop.
    for (int step = 0; step < 40 && shop->neuro != 13500; ++step) {
        Frame();
        shown.push_back(shop->neuro);
    }
    // Four or more values show that the counter climbs in steps and does not jump. Equal
    // neighbours count as sorted, so a frame without progress is allowed.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shop->neuro, 13500);
    EXPECT_EQ(shop->neuroCounter->Text(), "13,500Ⓝ");
    // The amount has not changed since the opening; once frames have run, the text is expected
    // without its fraction.
    EXPECT_EQ(shop->bRubleCounter->Text(), "1,500฿");

    stats->NEuro.SetValue(40);
    // A loss gets only this short time to show in full, with no climb to wait for.
    Advance(0.05);
    EXPECT_EQ(shop->neuro, 40);
    EXPECT_EQ(shop->neuroCounter->Text(), "40Ⓝ");
}

TEST_F(PremiumShopTest, TheShippedOfferHasSixSituationItemsAndEveryFamilyWithoutGapsOfSkill) {
    EXPECT_EQ(shop->situationItems.size(), 6u);
    for (const auto& item : shop->situationItems) {
        ASSERT_NE(item, nullptr);
        // The shown price counts the whole stack that the card sells.
        EXPECT_EQ(item->maximumStacks, 5) << item->ID();
    }
    std::map<WeaponType, std::vector<float>> skills;
    for (const auto& weapon : shop->weapons) {
        ASSERT_NE(weapon, nullptr);
        skills[weapon->WeaponType].push_back(weapon->RequiredSkill);
    }
    ASSERT_EQ(skills.size(), 5u);
    for (auto& [family, required] : skills) {
        // The gaps below are measured between neighbours, so the requirements must be in rising
        // order first.
        std::sort(required.begin(), required.end());
        EXPECT_LE(required.front(), 5) << EnumName(family);
        // A weapon suits up to five above its requirement, so a step of 6 leaves no whole skill
        // uncovered: one that needs 10 serves 10 to 15, and the next may start at 16.
        for (std::size_t i = 1; i < required.size(); ++i)
            EXPECT_LE(required[i] - required[i - 1], 6) << EnumName(family) << " after " << required[i - 1];
        // With the reach of five, this covers each family up to a skill of at least 65.
        EXPECT_GE(required.back(), 60) << EnumName(family);
    }
}

}  // namespace
}  // namespace greyfen
