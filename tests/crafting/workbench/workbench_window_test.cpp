/*
 * Builds the window and benches from the shipped templates and content, and checks what the code
 * expects of that data: components, the order of choices and recipes, names in the text tables and
 * captions that fit. Other tests go the whole way, from using a bench, through the window showing
 * its slots, to a job and the stored record. The window starts under a hidden holder; its
 * components come alive when the holder is shown, and hiding it again closes the window.
 */
#include "core/saves/common_data.h"
#include "core/saves/save_load.h"
#include "crafting/shelter/construct_object_data_container.h"
#include "crafting/workbench/mod_button.h"
#include "crafting/workbench/workbench.h"
#include "crafting/workbench/workbench_object.h"
#include "crafting/workbench/workbench_text.h"
#include "engine/assets/template_builder.h"
#include "engine/render/text/font.h"
#include "engine/render/text/rich_text.h"
#include "engine/render/text/text_layout.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "model/items/chest.h"
#include "model/items/detector.h"
#include "model/items/spare_part.h"
#include "model/items/weapon.h"
#include "support/save_folder.h"
#include "support/shipped_content.h"
#include "ui/switchboard/ui_global_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace greyfen {
namespace {

/// The shipped workbench window under a hidden holder, and a shipped Rare workbench in the world.
class ShippedWorkbenchTest : public testing_support::SaveFolder, public testing_support::ShippedItemsTest {
protected:
    // Saves are pointed at the test's folder and CommonData is emptied before any template is
    // built, so nothing left by an earlier test can reach the bench. The bench stands in the scene
    // itself and is live at once, unlike the window.
    ShippedWorkbenchTest() {
        SaveLoad::Use(&folder, "test-key");
        CommonData::Reset();
        holder = &scene_->CreateObject("Holder");
        holder->SetActive(false);
        window = &engine::Instantiate("templates/crafting/workbench_window.json", *holder);
        panel = window->GetComponent<Workbench>();
        bench = engine::Instantiate("templates/shelter/workbench_rare.json", *scene_).GetComponent<WorkbenchObject>();
        Frame();
    }
    // The constructor gave out a pointer to the folder. It is withdrawn here, while the folder
    // still exists, because base classes are destroyed after this body.
    ~ShippedWorkbenchTest() override {
        CommonData::Reset();
        SaveLoad::Use(nullptr, {});
    }

    /// A worn suit and a toolset on the bench, its window opened by using it.
    std::shared_ptr<Chest> WornSuitOpened() {
        // Returns null when the item is missing or is not a Chest, so callers assert on it first.
        // Half condition leaves the repair something to do. The holder is shown before the bench
        // is used, since a hidden window has no live components to open.
        auto suit = std::dynamic_pointer_cast<Chest>(ItemDatabase::GetItemCopy("bulwark_suit"));
        if (!suit) return nullptr;
        suit->Durability = suit->MaxDurability / 2;
        bench->mainItemSlot->SetItem(suit);
        bench->mainItemSlot->SetAmount(1);
        bench->toolSlot->SetItem(ItemDatabase::GetItemCopy("tool_roll"));
        bench->toolSlot->SetAmount(1);
        holder->SetActive(true);
        bench->Use(nullptr);
        Advance(0.2);
        return suit;
    }

    // Plain pointers into the scene, which owns the objects. A template without its component
    // leaves panel or bench null.
    engine::SceneObject* holder = nullptr;
    engine::SceneObject* window = nullptr;
    Workbench* panel = nullptr;
    WorkbenchObject* bench = nullptr;
};

TEST_F(ShippedWorkbenchTest, TheDismantlingLineFindsTheNameOfEveryShippedWeaponModifiedOrNot) {
    // A plain weapon is named by its art key, a modified one by its own name.
    int weapons = 0;
    for (const auto& item : ItemDatabase::Items()) {
        const auto* weapon = dynamic_cast<const Weapon*>(item.get());
        if (!weapon) continue;
        ++weapons;
        // A Detector is also a Weapon here, so it passes the cast above and has to be told apart
        // to look in the right group of texts.
        const std::string group = dynamic_cast<const Detector*>(weapon) ? "Gadget." : "Weapon.";
        for (const std::string& name :
             {weapon->itemName.empty() ? weapon->itemName : weapon->artDescKey, weapon->itemName})
            EXPECT_TRUE(texts_->HasKey(group + name)) << weapon->ID() << " asks for " << group << name;
    }
    // An empty or badly loaded database would pass the loop without a single check.
    EXPECT_GT(weapons, 20);
}

// The null checks come first and stop the test, as the lines after them read through these
// pointers.
TEST_F(ShippedWorkbenchTest, TheWindowAndTheBenchAreAuthoredWhole) {
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(Workbench::Singleton(), panel);
    ASSERT_TRUE(bench->constructObjectData);
    EXPECT_EQ(bench->constructObjectData->type, ConstructObjectDataContainer::TypeEnum::Work);
    EXPECT_EQ(bench->constructObjectData->quality, ConstructObjectDataContainer::QualityEnum::Rare);
    EXPECT_GE(bench->Slots.size(), panel->slots.size());
    ASSERT_EQ(panel->mods.size(), 5u);
    // A choice is known by its position, so the list must run from mod0 to mod4 in order; two
    // entries swapped in the template would offer one change and carry out another.
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(panel->mods[i]);
        EXPECT_EQ(panel->mods[i]->Owner().Name(), "mod" + std::to_string(i));
    }
    for (const char* name : {"Repair", "Demount", "Modific"})
        EXPECT_NE(window->Find(std::string("Panel/") + name), nullptr);
    // Every rarity in use has a weapon recipe and a cloth recipe, the weapon recipes first.
    bool cloth = false;
    // The flag turns on at the first cloth recipe and stays on, so a weapon recipe after it fails
    // the test. With one of each kind per rarity, 14 recipes cover seven rarities.
    for (const Recipe& recipe : panel->recipes) {
        if (recipe.type == Recipe::typeEnum::Cloth) cloth = true;
        EXPECT_FALSE(cloth && recipe.type == Recipe::typeEnum::Weapon);
        EXPECT_FALSE(recipe.listStuff.empty());
    }
    EXPECT_EQ(panel->recipes.size(), 14u);
    for (const auto* part : {panel->sparePartPistol.get(), panel->sparePartBody.get(), panel->sparePartGadget.get()})
        ASSERT_NE(part, nullptr);
    EXPECT_GE(panel->sparePartBody->maximumStacks, 8);
}

TEST_F(ShippedWorkbenchTest, TheModificationButtonHoldsItsCaptionOnOneLineInEveryLanguage) {
    // The button's label fills the button less its margins; the caption of a job under a minute is the longest
    // one that a single line must hold, the count and its unit together.
    const auto* button = window->Find("Panel/Modific")->GetComponent<engine::UiRect>();
    const auto* label = window->Find("Panel/Modific/Label")->GetComponent<engine::UiText>();
    ASSERT_TRUE(button && label);
    // The label's own rect size is added to the button's because the label stretches with it: the
    // size then holds the margins as a negative amount.
    const glm::vec2 box = button->Size() + window->Find("Panel/Modific/Label")->GetComponent<engine::UiRect>()->Size();
    const auto font = assets_.Get<engine::Font>(label->Font());
    for (const char* language : {"English", "Russian", "Spanish", "Ukrainian"}) {
        ASSERT_TRUE(texts_->SetLanguage(language));
        const std::string caption = workbench_text::ModificationCaption(59);
        const auto runs = engine::ParseRichText(caption);
        engine::TextOptions options;
        options.size = label->Size();
        options.width = box.x;
        options = engine::ShrinkToFit(*font, runs, options, box, static_cast<int>(label->MinSize()), label->Wrap());
        // Measured with the options that ShrinkToFit returned, so one line and the caption are
        // compared at the same font size. A caption broken into two lines would be about twice as
        // high and exceed the 1.5 allowed.
        const float oneLine = engine::MeasureText(*font, engine::ParseRichText("M"), options).y;
        EXPECT_LT(engine::MeasureText(*font, runs, options).y, 1.5f * oneLine) << language << ": " << caption;
        EXPECT_GE(options.size, 24) << language << ": " << caption;
    }
}

// The last bench is changed while still hidden, to show that waking up does not write the kind
// again; the others must keep what their templates say.
TEST_F(ShippedWorkbenchTest, EachBenchTakesItsKindFromItsTemplateAndNothingOverridesIt) {
    using Type = ConstructObjectDataContainer::TypeEnum;
    std::vector<ConstructObjectDataContainer*> built;
    for (const char* quality : {"common", "rare", "legend", "mythical"}) {
        auto& object = engine::Instantiate("templates/shelter/workbench_" + std::string(quality) + ".json", *holder);
        built.push_back(object.GetComponent<WorkbenchObject>()->constructObjectData.Get());
        ASSERT_NE(built.back(), nullptr) << quality;
    }
    // Still hidden: the components come alive with the holder. A kind set before then is the one that stays.
    built.back()->type = Type::Oth;
    holder->SetActive(true);
    // Stops before the last entry, which was changed above and is checked separately.
    for (std::size_t i = 0; i + 1 < built.size(); ++i) EXPECT_EQ(built[i]->type, Type::Work) << i;
    EXPECT_EQ(built.back()->type, Type::Oth);
}

TEST_F(ShippedWorkbenchTest, TheRepairTextNamesTheItemsQualityInThePlayersLanguage) {
    // Chosen before the window opens, so the page is written in this language from the start.
    ASSERT_TRUE(texts_->SetLanguage("Russian"));
    const std::shared_ptr<Chest> suit = WornSuitOpened();
    ASSERT_NE(suit, nullptr);
    const std::string text = TextAt(*window, "Page/RepairText");
    EXPECT_NE(text.find("Качество: Мифическое"), std::string::npos) << text;
    // Closing stores the bench's cells, so it is done while the test's save folder is still in
    // use.
    holder->SetActive(false);
}

TEST_F(ShippedWorkbenchTest, UsingTheBenchShowsItsItemsAndTheRepairButtonStartsAJob) {
    const std::shared_ptr<Chest> suit = WornSuitOpened();
    ASSERT_NE(suit, nullptr);
    // The window shows the very object that lies on the bench, not a copy, so a repair reaches the
    // item the caller holds.
    EXPECT_EQ(panel->itemSlot->GetItem(), suit);
    // A Rare bench at craft 0 with a toolset of efficiency 10: 0.04 + 0.5 + 0.9.
    EXPECT_NEAR(panel->coefWorkbench, 1.44F, 0.02F);
    EXPECT_TRUE(Shown(*window, "Panel/Repair"));
    EXPECT_NE(TextAt(*window, "Page/RepairText"), "");
    // Goes through the button as the player does, so the link from the template's button to the
    // job is tested too.
    Click(*window, "Panel/Repair");
    EXPECT_TRUE(panel->JobRunning());
    holder->SetActive(false);  // closing cancels it
    EXPECT_FALSE(panel->JobRunning());
    EXPECT_FLOAT_EQ(suit->Durability, suit->MaxDurability / 2);
    const std::optional<CommonData::Contents> stored = CommonData::LoadWorkbenches();
    ASSERT_TRUE(stored);
    // The key is checked first, because at would throw on a missing one.
    ASSERT_TRUE(stored->contains(bench->StorageKey()));
    EXPECT_EQ(stored->at(bench->StorageKey()).front()->Id, "bulwark_suit");
}

TEST_F(ShippedWorkbenchTest, TheWindowClosesWithTheDeviceAndTheBagOpensAloneWithItsParts) {
    // Dropping any earlier instance lets the board created below take its place. The same call at
    // the end keeps a pointer into this test's scene from reaching the next one.
    UIGlobalController::ResetInstance();
    auto& hud = scene_->CreateObject("Hud");
    auto& board = hud.AddComponent<UIGlobalController>();
    board.PDACanvas = holder;
    board.workbenchPanel = window;
    engine::SceneObject& bag = holder->CreateChild("Inventory");
    board.inventoryUI = &bag;
    board.inventoryTabs = &holder->CreateChild("Tabs");
    board.inventoryEquipment = &bag.CreateChild("Equipment");
    bench->mainItemSlot->SetItem(ItemDatabase::GetItemCopy("bulwark_suit"));
    bench->mainItemSlot->SetAmount(1);
    // The test does not show the holder itself: using the bench has to bring up the device and the
    // window through the board. The tabs are hidden meanwhile, as the bag is then part of the
    // bench page.
    bench->Use(nullptr);
    Advance(0.2);
    ASSERT_TRUE(window->ActiveInHierarchy());
    EXPECT_FALSE(board.inventoryTabs->ActiveSelf());
    // The device's close button, or a death, hides the device; the bag opened later anywhere shows no bench.
    board.DectivatePDACanvas();
    // The bag shares the device with the bench window, so a window left marked as active would
    // come back with it. Tabs and equipment must return as well, since the bench had changed what
    // is shown.
    board.OpenInventory();
    EXPECT_FALSE(window->ActiveInHierarchy());
    EXPECT_TRUE(board.inventoryTabs->ActiveInHierarchy());
    EXPECT_TRUE(board.inventoryEquipment->ActiveInHierarchy());
    // The bench kept its item, and the next use shows it again.
    bench->Use(nullptr);
    Advance(0.2);
    EXPECT_TRUE(window->ActiveInHierarchy());
    EXPECT_EQ(panel->itemSlot->GetItem()->ID(), "bulwark_suit");
    UIGlobalController::ResetInstance();
}

}  // namespace
}  // namespace greyfen
