/*
 * Plays a conversation with a bartender from first use to the open trade window. Using him fills
 * his equipment with copies of the goods that the player's standing with his faction allows, and
 * opens a dialogue with a quests and a trade answer. The trade answer hands his body to the trade
 * window, which shows that stock in its cells; the quests answer leads to a second dialogue
 * without buttons. The standing has to be set before he is used, because the stock is rebuilt at
 * that moment.
 */
#include "inventory/trade/barman.h"
#include "app/game.h"
#include "engine/assets/instantiate.h"
#include "engine/ui/button.h"
#include "inventory/drag_and_drop_manager.h"
#include "inventory/stats_inventory_fixture.h"
#include "inventory/trade/trade_panel.h"
#include "inventory/trade/trade_panel_controller.h"
#include "model/items/item_fixture.h"
#include "npc/bodies/humanoid.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc_stats.h"
#include "quests/dialogue/dialog_manager.h"
#include "quests/dialogue/dialogue_npc.h"
#include "quests/dialogue/two_answer_dialogue.h"
#include "quests/fractions/fraction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

/// A bartender of the "Loners" beside the trade window and the dialogue manager, and a price list of goods
/// whose full stacks cost 0, 50 000 and 50 100.
class BarmanTest : public testing_support::StatsInventoryTest {
protected:
    BarmanTest() {
        RegisterAllComponents();
        engine_.ProjectContext().Bind(content.store);
        content.Write("templates/test/dialogue.json", testing_support::kTwoAnswerDialogue);
        manager = &scene_->CreateObject("Dialogues").AddComponent<DialogManager>();
        manager->dialogueNpc = "templates/test/dialogue.json";

        scene_->CreateObject("Drag").AddComponent<DragAndDropManager>();
        auto& trade = scene_->CreateObject("Trade");
        // The window stays inactive while its cell areas and controllers are wired, so that
        // nothing started by activation meets unset fields. The same is done below for the
        // bartender.
        trade.SetActive(false);
        auto area = [&](const char* name, int count) {
            auto& parent = trade.CreateChild(name);
            for (int i = 0; i < count; ++i) parent.CreateChild("Cell" + std::to_string(i)).AddComponent<ItemSlot>();
            return &parent;
        };
        window = &trade.AddComponent<TradePanel>();
        window->npcSlotsParent = area("Npc", 4);
        window->tradeSlotsParent = area("Deal", 3);
        window->playerSlotParent = area("Mine", 6);
        window->tradePanelController = &trade.AddComponent<TradePanelController>();
        window->isc = controller;
        trade.SetActive(true);

        // The limit applies to a full stack, not to one unit: 10 x 0 = 0, 100 x 500 = 50 000 and
        // 100 x 501 = 50 100. The last two lie close together to pin the border at a reputation of
        // 5.
        free_ = Good("free", 0, 10);
        fifty_ = Good("fifty", 500, 100);
        dearer_ = Good("dearer", 501, 100);

        auto& object = scene_->CreateObject("Barman");
        object.SetActive(false);
        object.AddComponent<NPCStats>();
        stock = &object.AddComponent<NPCEquipment>();
        stock->isDecorativeNpc = true;
        body = &object.AddComponent<Humanoid>();
        body->EntityName = "Barman";
        // The equipment needs the body of the same object: this is the partner the trade window is
        // expected to hold after the trade answer.
        stock->Humanoid = body;
        auto faction = std::make_shared<Fraction>();
        faction->fractionName = "Loners";
        body->SetFraction(faction);
        barman = &object.AddComponent<Barman>();
        barman->dialogueNpc = "templates/test/dialogue.json";
        barman->overallItemList = {free_, fifty_, dearer_};
        object.SetActive(true);
        Frame();
    }

    std::shared_ptr<const Item> Good(const char* id, int buyPrice, int stack) {
        auto good = Make<UsableItem>(id);
        good->BuyPrice = buyPrice;
        good->maximumStacks = stack;
        return good;
    }
    // Replaces the whole list of standings, so a second call overrides the first. The name must
    // equal the bartender's fraction name. An offer already made does not change until he is used
    // again.
    void Reputation(int value) { stats->playerFractionRelations = {SessionData::FractionData("Loners", value)}; }
    std::vector<std::string> Stock() const {
        std::vector<std::string> ids;
        for (const auto& item : stock->NpcItems) ids.push_back(item->ID());
        return ids;
    }
    // Returns null when no dialogue is in the scene, which is how the tests below see that a
    // conversation has ended.
    DialogueNpc* Open() { return scene_->FindComponent<DialogueNpc>(); }

    testing_support::ItemContent content;
    DialogManager* manager = nullptr;
    TradePanel* window = nullptr;
    NPCEquipment* stock = nullptr;
    Humanoid* body = nullptr;
    Barman* barman = nullptr;
    std::shared_ptr<const Item> free_, fifty_, dearer_;
};

TEST_F(BarmanTest, TheOfferCoversWhatTheReputationPaysForAFullStack) {
    const struct {
        int reputation;
        std::vector<std::string> offered;
    } cases[] = {{-3, {}}, {0, {"free"}}, {4, {"free"}}, {5, {"free", "fifty"}}, {6, {"free", "fifty", "dearer"}}};
    for (const auto& c : cases) {
        std::vector<std::string> ids;
        for (const auto& item : Barman::ItemsForReputation(barman->overallItemList, c.reputation))
            ids.push_back(item->ID());
        EXPECT_EQ(ids, c.offered) << c.reputation;
    }
}

TEST_F(BarmanTest, UsingHimOpensHisDialogueAndRebuildsHisStockByTheReputationOfNow) {
    Reputation(0);
    stock->NpcItems.push_back(fifty_->GetCopy());  // yesterday's stock goes
    barman->Use(character);
    DialogueNpc* dialogue = Open();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->Message(), "DescWords.TraderDialogue");
    EXPECT_EQ(dialogue->ButtonText(0), "Button.Quests");
    EXPECT_EQ(dialogue->ButtonText(1), "Button.Trade");
    EXPECT_EQ(Stock(), std::vector<std::string>{"free"});
    // The bartender's list holds shared templates, so the stock must be made of separate objects.
    // This compares pointers, not contents.
    EXPECT_NE(stock->NpcItems.front(), free_) << "a copy, not the template";
    EXPECT_FALSE(stock->OfferedForInteraction()) << "he is spoken to, not his equipment";

    Reputation(5);
    barman->Use(character);
    // The second use replaces the first dialogue; the count is taken after a frame has passed, as
    // is the check for a closed dialogue in the next test.
    Frame();
    EXPECT_EQ(Stock(), (std::vector<std::string>{"free", "fifty"}));
    EXPECT_EQ(scene_->FindComponents<DialogueNpc>().size(), 1u) << "one conversation at a time";
}

TEST_F(BarmanTest, TheTradeAnswerOpensTheWindowOnHisStockAndTheQuestsAnswerHisFactionLine) {
    Reputation(5);
    barman->Use(character);
    // Answers are numbered like the buttons: 0 is quests and 1 is trade.
    Open()->Answer(1);
    EXPECT_EQ(window->NPCToTradeWith.Get(), body);
    // With a reputation of 5 the stock is "free", then "fifty", and the cells follow that order,
    // so the second cell holds "fifty".
    EXPECT_EQ(window->NpcCells().at(1)->GetItem()->ID(), "fifty");
    Frame();
    EXPECT_EQ(Open(), nullptr) << "an answer closes the dialogue";

    barman->Use(character);
    Open()->Answer(0);
    Frame();
    DialogueNpc* faction = Open();
    ASSERT_NE(faction, nullptr);
    EXPECT_EQ(faction->Message(), "Quest.Barman.GiveQuest0");
    EXPECT_FALSE(faction->ButtonShown(0));
    EXPECT_FALSE(faction->ButtonShown(1));
}

}  // namespace
}  // namespace greyfen
