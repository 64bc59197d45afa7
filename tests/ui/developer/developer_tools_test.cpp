/*
 * Builds the developer tools from the shipped template and works them through their own buttons
 * and keys. A test makes a scene named Game, binds the player's controller to it where the item
 * panel is used, and lets DeveloperMode::BuildTools put the tools into it; the panel or the
 * console is then looked up by type. The panel is filled from a small item database that the
 * fixture installs, so the expected labels follow from that list and the panel's grouping. Clicks
 * are checked by what reaches the inventory and the stat block.
 */
#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/engine_types.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/services/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "model/items/backpack.h"
#include "model/items/book.h"
#include "ui/developer/cheat.h"
#include "ui/developer/cheat_panel.h"
#include "ui/developer/console.h"
#include "ui/developer/developer_fixture.h"
#include "ui/developer/developer_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

/// The shipped developer tools, built from their template over the fixture's inventory and a database of
/// one template of each kind that the panel groups (and of some that it must leave out).
class DeveloperToolsTest : public testing_support::DeveloperTest {
protected:
    // Component types and asset loaders are registered, and the store and the texts bound, before
    // a test has the tools built from their template.
    DeveloperToolsTest() : assets_(GREYFEN_CONTENT_DIR) {
        RegisterAllComponents();
        engine::RegisterEngineAssets(assets_);
        texts_ = std::make_unique<engine::Localization>(assets_);
        engine_.ProjectContext().Bind(assets_);
        engine_.ProjectContext().Bind(*texts_);
        scene_->Context().Bind(*controller);

        // Without a name, the button takes the name of the icon instead, which is why coat_icon is
        // the label expected below.
        auto nameless = Make<Chest>("nameless");
        nameless->itemName.clear();
        auto icon = std::make_shared<engine::Sprite>();
        icon->name = "coat_icon";
        nameless->icon = icon;
        ammo_ = ItemDatabase::GetItemReference("ammo_r56");
        // Order matters here: rifle stands before pistol and detector before pack, the reverse of
        // what the panel shows, which proves that the panel groups by class first.
        std::vector<std::shared_ptr<const Item>> items = {ItemDatabase::GetItemReference("rifle"),
                                                          ItemDatabase::GetItemReference("vest"),
                                                          ammo_,
                                                          ItemDatabase::GetItemReference("pistol"),
                                                          ItemDatabase::GetItemReference("detector"),
                                                          ItemDatabase::GetItemReference("artifact"),
                                                          ItemDatabase::GetItemReference("bandage"),
                                                          Make<Book>("book"),
                                                          Make<Backpack>("pack"),
                                                          nameless};
        panelDatabase_ = std::make_unique<ItemDatabase>(items);
        panelDatabase_->Install(engine_.ProjectContext());
    }

    // Takes one label per child, in child order; each child needs a UiText somewhere below it.
    static std::vector<std::string> Labels(const engine::SceneObject& container) {
        std::vector<std::string> labels;
        for (std::size_t i = 0; i < container.ChildCount(); ++i)
            labels.push_back(container.Child(i).GetComponentInChildren<engine::UiText>(true)->Text());
        return labels;
    }

    engine::AssetStore assets_;
    std::unique_ptr<engine::Localization> texts_;
    std::unique_ptr<ItemDatabase> panelDatabase_;
    std::shared_ptr<const Item> ammo_;
};

// The fixture starts with the switch on, so the menu is refused for its scene alone; the game
// scene is then refused for the switch alone before it is accepted.
TEST_F(DeveloperToolsTest, ToolsAreBuiltOnlyIntoTheGameSceneAndOnlyWithTheSwitch) {
    auto& menu = engine_.Scenes().CreateScene("Menu");
    DeveloperMode::BuildTools(menu);
    EXPECT_EQ(menu.Find("DeveloperTools"), nullptr);
    auto& game = engine_.Scenes().CreateScene("Game");
    DeveloperMode::Set(false);
    DeveloperMode::BuildTools(game);
    EXPECT_EQ(game.Find("DeveloperTools"), nullptr);
    DeveloperMode::Set(true);
    DeveloperMode::BuildTools(game);
    EXPECT_NE(game.Find("DeveloperTools"), nullptr);
}

TEST_F(DeveloperToolsTest, PanelGroupsTemplatesByTheirOwnClassInDatabaseOrder) {
    auto& game = engine_.Scenes().CreateScene("Game");
    // The fixture bound the controller to its own scene; the panel lives in this one, so it is
    // bound here too, before the tools are built.
    game.Context().Bind(*controller);
    DeveloperMode::BuildTools(game);
    auto& panel = *game.FindComponent<CheatPanel>(true);
    // The nameless chest, last in the database, comes second here: items of one class stay
    // together in database order, and the classes follow in the panel's own order.
    EXPECT_EQ(Labels(*panel.equipmentPanel), (std::vector<std::string>{"vest", "coat_icon", "pack", "detector"}));
    EXPECT_EQ(Labels(*panel.weaponPanel), (std::vector<std::string>{"pistol", "rifle"}));
    EXPECT_EQ(Labels(*panel.ammoPanel), (std::vector<std::string>{"ammo_r56"}));
    EXPECT_EQ(Labels(*panel.artsPanel), (std::vector<std::string>{"artifact"}));
    EXPECT_EQ(Labels(*panel.consumablePanel), (std::vector<std::string>{"bandage"}));  // not the book
    EXPECT_EQ(Labels(*panel.moneyExp), (std::vector<std::string>{"Add 1000 EXP", "Add 10 skillpoints", "LVL 100"}));
    EXPECT_EQ(panel.weaponPanel->Child(0).GetComponent<engine::UiImage>()->GetColor(), (engine::Color{0, 1, 1, 1}));
    EXPECT_EQ(panel.weaponPanel->Child(1).GetComponent<engine::UiImage>()->GetColor(), (engine::Color{0, 1, 0, 1}));
    // Filling again replaces the buttons rather than adding to them.
    panel.FillContainer(CheatPanel::ContainerType::Weapon);
    // Labels are read after a frame, when buttons whose removal waits for the frame's end are gone
    // too.
    Frame();
    EXPECT_EQ(Labels(*panel.weaponPanel), (std::vector<std::string>{"pistol", "rifle"}));
}

TEST_F(DeveloperToolsTest, ButtonsAddCopiesAmmunitionAWholeStackAtOnce) {
    auto& game = engine_.Scenes().CreateScene("Game");
    game.Context().Bind(*controller);
    DeveloperMode::BuildTools(game);
    auto& panel = *game.FindComponent<CheatPanel>(true);
    panel.ammoPanel->Child(0).GetComponent<engine::Button>()->Click();
    EXPECT_EQ(InBag("ammo_r56"), 30);
    // Index 1 is the rifle, as the pistol comes first in this group; a weapon is added as one
    // unit, ammunition as a stack of 30.
    panel.weaponPanel->Child(1).GetComponent<engine::Button>()->Click();
    EXPECT_EQ(InBag("rifle"), 1);
    for (ItemSlot* slot : inventory->GetOnlyInventorySlots()) {
        EXPECT_TRUE(slot->GetItem()->IsCopy());
        EXPECT_GE(slot->GetItem()->hash, 0);
        EXPECT_LE(slot->GetItem()->hash, 99998);
    }
    // Read before the clicks, as the check is on the difference: the second button adds 10 and the
    // third must leave the sum alone.
    const int points = stats->SkillPoints;
    panel.moneyExp->Child(1).GetComponent<engine::Button>()->Click();
    panel.moneyExp->Child(2).GetComponent<engine::Button>()->Click();  // does nothing
    EXPECT_EQ(stats->SkillPoints, points + 10);
}

TEST_F(DeveloperToolsTest, ConsoleListsTheLinesOnceShownAndClears) {
    auto& game = engine_.Scenes().CreateScene("Game");
    DeveloperMode::BuildTools(game);
    auto& console = *game.FindComponent<Console>(true);
    // The same text at two levels: two rows must appear, and their colours tell them apart.
    engine::Log::Warning("the pump is dry");
    engine::Log::Info("the pump is dry");
    Frame();
    EXPECT_EQ(console.lines->ChildCount(), 0u);  // hidden: nothing laid out yet
    Press({"Left Ctrl", "`"});
    ASSERT_TRUE(console.show);
    std::vector<const engine::UiText*> shown;
    for (std::size_t i = 0; i < console.lines->ChildCount(); ++i)
        if (console.lines->Child(i).ActiveSelf())
            shown.push_back(console.lines->Child(i).GetComponent<engine::UiText>());
    std::vector<const engine::UiText*> pump;
    // Other lines may stand in the log as well, so the two of this test are picked out by their
    // text; they come oldest first, the warning at 0.
    for (const auto* text : shown)
        if (text->Text() == "the pump is dry") pump.push_back(text);
    ASSERT_EQ(pump.size(), 2u);
    EXPECT_EQ(pump[0]->GetColor(), TestLogConsole::ColorOf(TestLogConsole::LogType::Warning));
    EXPECT_EQ(pump[1]->GetColor(), TestLogConsole::ColorOf(TestLogConsole::LogType::Log));
    console.clearButton->Click();
    Frame();
    // Clearing may leave row objects in the list, so what counts is that none of them is active.
    for (std::size_t i = 0; i < console.lines->ChildCount(); ++i) EXPECT_FALSE(console.lines->Child(i).ActiveSelf());
}

}  // namespace
}  // namespace greyfen
