/*
 * Opens the game's popups through the messenger and checks their texts, colours, order, buttons
 * and closing. The fixture builds a messenger from the shipped template next to the rarity
 * colours, and its helpers find open popups by name among the messenger's children. Tests click
 * buttons by path and then run a frame, since a closed popup leaves the scene only with the next
 * one. Much of the state involved is static, so it is reset around each test.
 */
#include "core/popups/messenger.h"

#include "core/events/global_events.h"
#include "core/events/quest_events.h"
#include "core/popups/message.h"
#include "core/popups/popup_fixture.h"
#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "model/items/item.h"
#include "model/items/item_rarity_colors.h"
#include "model/items/module.h"
#include "player/perks/perk.h"
#include "player/stats/player_stats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using greyfen::Messenger;

/// Counts the actions of the popups' buttons.
struct Actions {
    // Static because the popups are given a plain function, which has no object to count in; the
    // fixture sets it back to 0.
    static inline int confirmed = 0;
    static void Confirm() { ++confirmed; }
};

/// Hears the quest hub's actions.
class ActionListener final : public engine::Component {
public:
    // Keeps every action in the order heard, so a test notices a doubled call as well as a wrong
    // one.
    std::vector<greyfen::ActionType> heard;
    void Hear(greyfen::ActionType action) { heard.push_back(action); }
};

class MessengerTest : public testing_support::ShippedContentTest {
protected:
    // Clears what an earlier test may have left in the static messenger before the new one
    // registers. The two colours differ, so a popup tinted from the wrong field is noticed.
    MessengerTest() {
        Messenger::ResetForTests();
        auto& colours = scene_->CreateObject("Colours").AddComponent<greyfen::ItemRarityColors>();
        colours.legend = {0.75f, 0.13f, 0.58f, 1};
        colours.strength = {0.8f, 0.3f, 0.2f, 1};
        engine::Instantiate("templates/popups/messenger.json", *scene_);
        Actions::confirmed = 0;
    }
    // The messenger and the colours are reached through static pointers, which must not point into
    // this scene once it is gone.
    ~MessengerTest() override {
        Messenger::ResetForTests();
        greyfen::ItemRarityColors::ClearSingleton();
    }

    // Asks for the instance each time, so it follows the messenger created last and must not be
    // used when there is none.
    Messenger& Popups() { return *Messenger::Instance(); }
    std::vector<engine::SceneObject*> Open(std::string_view name) { return ShownChildren(Popups().Owner(), name); }
    // Expects exactly one open popup of this name. With none, at() throws and ends the test; with
    // several, the failure is noted and the first is returned.
    engine::SceneObject& Only(std::string_view name) {
        auto open = Open(name);
        EXPECT_EQ(open.size(), 1u) << name;
        return *open.at(0);
    }
    static engine::UiText& Label(engine::SceneObject& popup, std::string_view button) {
        // Appended rather than added to a temporary: GCC 12 at -O2 takes the latter, once inlined, for a copy
        // past the end of the temporary (a false -Warray-bounds, which the release build treats as an error).
        std::string path(button);
        path += "/Label";
        return *popup.Find(path)->GetComponent<engine::UiText>();
    }
};

TEST_F(MessengerTest, EveryCallOpensAPopupOfItsOwnAndItsButtonClosesIt) {
    Popups().ShowInfoMessage("Gate code", "The code is scratched under the pump house sign.");
    Popups().ShowInfoMessage("Second", "Another one.");
    Popups().ShowInfoMessage("Third", "And one more.");
    // The first one given stands on top (the last drawn), the later ones beneath it in their order.
    auto open = Open("InfoPopup");
    // Children are listed in drawing order, so the popup on top is the last: a new one is put in
    // front of the others in the list and thus beneath them on screen.
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(TextAt(*open[0], "Window/TitleBar/Title"), "Third");
    EXPECT_EQ(TextAt(*open[1], "Window/TitleBar/Title"), "Second");
    EXPECT_EQ(TextAt(*open[2], "Window/TitleBar/Title"), "Gate code");
    EXPECT_EQ(TextAt(*open[2], "Window/Text"), "The code is scratched under the pump house sign.");
    EXPECT_TRUE(Shown(*open[2], "Window/Buttons/Main"));
    EXPECT_FALSE(Shown(*open[2], "Window/Buttons/Second"));
    EXPECT_EQ(Label(*open[2], "Window/Buttons/Main").Text(), "OK");

    // Closes the top popup, the last in the list; the two beneath keep their places.
    Click(*open[2], "Window/Buttons/Main");
    Frame();
    EXPECT_EQ(Open("InfoPopup"), (std::vector<engine::SceneObject*>{open[0], open[1]}));
    // One given while the top one is closing goes beneath those still open.
    Click(*open[1], "Window/Buttons/Main");
    // No frame has run since the click, so the closing popup may still be among the children; the
    // new one must nevertheless land beneath the third.
    Popups().ShowInfoMessage("Fourth", "Last.");
    Frame();
    open = Open("InfoPopup");
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(TextAt(*open[0], "Window/TitleBar/Title"), "Fourth");
    EXPECT_EQ(TextAt(*open[1], "Window/TitleBar/Title"), "Third");
}

// Two forms of the question are tried: one with the confirming button alone, and one that also
// offers a button to decline.
TEST_F(MessengerTest, AConfirmationRunsItsActionFromTheSecondButtonOnly) {
    Popups().ShowConfirmationMessage(&Actions::Confirm, "Sell the rifle?", "It goes for 300 rubles.");
    engine::SceneObject& single = Only("ConfirmationPopup");
    EXPECT_EQ(TextAt(single, "Window/TitleBar/Title"), "Sell the rifle?");
    EXPECT_FALSE(Shown(single, "Window/Buttons/Main"));
    EXPECT_TRUE(Shown(single, "Window/Buttons/Second"));
    Click(single, "Window/Buttons/Second");
    EXPECT_EQ(Actions::confirmed, 1);
    Frame();
    EXPECT_TRUE(Open("ConfirmationPopup").empty());

    Popups().ShowConfirmationAllMessage(&Actions::Confirm, "Drop it?", "The crate stays here.");
    engine::SceneObject& both = Only("ConfirmationPopup");
    EXPECT_TRUE(Shown(both, "Window/Buttons/Main"));
    EXPECT_TRUE(Shown(both, "Window/Buttons/Second"));
    Click(both, "Window/Buttons/Main");
    // Still 1 from the first popup: the main button closes without running the action.
    EXPECT_EQ(Actions::confirmed, 1);
    Frame();
    EXPECT_TRUE(Open("ConfirmationPopup").empty());
}

TEST_F(MessengerTest, TheQuestPopupsButtonTellsTheHubOfTheAction) {
    auto& listener = scene_->CreateObject("Listener").AddComponent<ActionListener>();
    // The hub is global and not part of the scene, so the listener is taken off again at the end,
    // before its component goes.
    greyfen::GlobalEvents::QuestEvents().OnActionPerformed.Add(&listener, &ActionListener::Hear);
    Popups().ShowQuestInfoMessage("Take it apart", "Strip the sight at the bench.", greyfen::ActionType::DemountItem);
    engine::SceneObject& popup = Only("QuestInfoPopup");
    EXPECT_FALSE(Shown(popup, "Window/Buttons/Second"));
    Click(popup, "Window/Buttons/Main");
    EXPECT_THAT(listener.heard, testing::ElementsAre(greyfen::ActionType::DemountItem));
    greyfen::GlobalEvents::QuestEvents().OnActionPerformed.Remove(&listener, &ActionListener::Hear);
}

// The learning button needs a perk that may be opened and is not open yet, so one case of the
// three shows it.
TEST_F(MessengerTest, APerkCardOffersLearningOnlyWhenItCanBeLearned) {
    struct Case {
        bool mustOpen, open, button;
    };
    for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        auto& perk = scene_->CreateObject("Perk").AddComponent<greyfen::Perk>();
        perk.namekey = "Camel";
        perk.characteristic = greyfen::Perk::characteristicEnum::Strength;
        perk.isMustOpen = c.mustOpen;
        perk.isOpen = c.open;
        Popups().ShowPerkMessage(perk);
        engine::SceneObject& card = Only("PerkPopup");
        // The flags are printed on failure, as the loop would otherwise not tell which case went
        // wrong.
        EXPECT_EQ(Shown(card, "Window/Buttons/Main"), c.button) << c.mustOpen << c.open;
        // The requirement text that the perk composes for the card.
        EXPECT_EQ(TextAt(card, "Window/Text"), perk.requiredDesc);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text begins with the right heading: the studied note for an open perk, the
        // requirements otherwise.
        EXPECT_EQ(perk.requiredDesc.rfind(texts_->Localize(c.open ? "DescWords.PerkWasStudy" : "Perk.Requirements"), 0),
                  0U);
        // Title and icon take the colour of the perk's characteristic, here strength.
        const engine::Color strength = greyfen::ItemRarityColors::singleton()->strength;
        EXPECT_EQ(card.Find("Window/TitleBar/Title")->GetComponent<engine::UiText>()->GetColor(), strength);
        EXPECT_EQ(card.Find("Window/Frame/Icon")->GetComponent<engine::UiImage>()->GetColor(), strength);
        EXPECT_EQ(TextAt(card, "Window/Feature"), texts_->Localize("Perk.Camel.Desc"));
        // Card and perk are removed before the next round, or Only would find two cards.
        card.GetComponent<greyfen::Message>()->Close();
        perk.Owner().Destroy();
        Frame();
    }
}

// The displayed price must equal the one charged, so the rows concentrate on where fractions are
// cut off and on the least price of 10.
TEST_F(MessengerTest, TheItemCardShowsThePriceThatThePurchaseCharges) {
    struct Case {
        int buyPrice, stacks;
        float sale;  // 0: full price
        int shown;
    };
    // The rows follow a fiftieth of the buy price per piece. At full price each piece is cut
    // first: 1049 / 50 = 20.98 becomes 20, and two cost 40. A sale cuts the total instead: 20.98 x
    // 2 x 1 = 41.96 gives 41. That is why a sale factor of 1 can differ from the full price.
    const Case cases[] = {
        {49, 1, 0, 10},                                                                  // the whole part of 0.98 is 0
        {120, 3, 0, 10},                                                                 // 3 x 2 = 6
        {1000, 1, 0, 20}, {1000, 1, 0.75f, 15}, {2000, 3, 0, 120}, {150, 5, 0.25f, 10},  // 3.75: below the least price
        {1010, 1, 0, 20}, {1010, 1, 1, 20},  // the full price truncates first, the sale price last
        {1049, 2, 0, 40}, {1049, 2, 1, 41},
    };
    // A new item for each row, so nothing carries over from the price before.
    for (const Case& c : cases) {
        auto item = std::make_shared<greyfen::Item>();
        item->Type = greyfen::ItemType::Consumable;
        item->itemName = "tin_stew";
        item->BuyPrice = c.buyPrice;
        item->maximumStacks = c.stacks;
        item->rarityType = greyfen::RarityConfig::RarityType::Rare;
        item->artDescKey = "tin_stew";
        // A factor of 0 stands for no sale and picks the full-price call; it is never passed on as
        // a factor.
        if (c.sale > 0)
            Popups().ShowItemBuyForEuroSaleMessage(item, c.sale);
        else
            Popups().ShowItemBuyForEuroMessage(item);
        engine::SceneObject& card = Only("ItemBuyPopup");
        // The whole label is compared, so the sign, the colour tag and the line break are checked
        // along with the number.
        EXPECT_EQ(Label(card, "Window/Buttons/Main").Text(),
                  "Buy\n(<color=red>-" + std::to_string(c.shown) + " \u24c3</color>)")
            << c.buyPrice << " x " << c.stacks << " at " << c.sale;
        EXPECT_EQ(TextAt(card, "Window/Frame/Stack"), std::to_string(c.stacks));
        // Closes the card and lets it go, so that the next round again finds a single one.
        card.GetComponent<greyfen::Message>()->Close();
        Frame();
    }
}

// Title, quality line, frame and edging must all take the one colour, read from the same singleton
// that the fixture filled.
TEST_F(MessengerTest, TheItemCardIsInTheColoursOfItsRarity) {
    auto item = std::make_shared<greyfen::Item>();
    item->Type = greyfen::ItemType::Consumable;
    item->itemName = "tin_stew";
    item->artDescKey = "tin_stew";
    item->rarityType = greyfen::RarityConfig::RarityType::Legend;
    Popups().ShowItemBuyForEuroMessage(item);
    engine::SceneObject& card = Only("ItemBuyPopup");
    const engine::Color legend = greyfen::ItemRarityColors::singleton()->legend;
    EXPECT_EQ(card.Find("Window/TitleBar/Title")->GetComponent<engine::UiText>()->GetColor(), legend);
    EXPECT_EQ(card.Find("Window/Quality")->GetComponent<engine::UiText>()->GetColor(), legend);
    EXPECT_EQ(card.Find("Window/Frame")->GetComponent<engine::UiImage>()->GetColor(), legend);
    EXPECT_EQ(card.Find("Window/Edging")->GetComponent<engine::UiImage>()->GetColor(), legend);
    EXPECT_EQ(TextAt(card, "Window/Quality"), "Quality: Legend");
    EXPECT_EQ(TextAt(card, "Window/TitleBar/Title"), texts_->Localize("Consumable.tin_stew"));
    EXPECT_EQ(TextAt(card, "Window/Text"), texts_->Localize("DescItem.tin_stew"));
    // The first card has to be gone before the second opens, since Only accepts a single one.
    card.GetComponent<greyfen::Message>()->Close();
    Frame();

    // The rarity's name is a word of the language too, not the English one behind it.
    ASSERT_TRUE(texts_->SetLanguage("Russian"));
    // Opened after the language was switched, so its text is composed anew in that language.
    Popups().ShowItemBuyForEuroMessage(item);
    EXPECT_EQ(TextAt(Only("ItemBuyPopup"), "Window/Quality"), "Качество: Легендарное");
}

// The same module is shown in both cards, so the difference can come only from the call used.
TEST_F(MessengerTest, AModulesFullPriceCardListsTheWeaponsThatTakeItButItsSaleCardDoesNot) {
    auto module = std::make_shared<greyfen::Module>();
    module->Type = greyfen::ItemType::Stuff;
    module->itemName = "reflex_sight";
    module->BuyPrice = 900;
    Popups().ShowItemBuyForEuroMessage(module);
    engine::SceneObject& full = Only("ItemBuyPopup");
    // The test sets neither the description nor the weapon list; both are read from the module
    // after the card has opened. The size tags belong to the full-price form even if the list is
    // empty.
    EXPECT_EQ(TextAt(full, "Window/Feature"), module->itemDescription + "\n<size=24>" + module->UsedByList + "</size>");
    full.GetComponent<greyfen::Message>()->Close();
    Frame();
    Popups().ShowItemBuyForEuroSaleMessage(module, 0.5f);
    EXPECT_EQ(TextAt(Only("ItemBuyPopup"), "Window/Feature"), module->itemDescription);
}

// Unlike the other popups, this panel is a fixed child of the messenger that is switched on and
// off, not created for each call.
TEST_F(MessengerTest, TheNewLevelPanelComposesItsLinesAndHidesItselfAfterFiveSeconds) {
    engine::SceneObject* panel = Popups().Owner().Find("NewLevel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    Popups().ShowNewLevelMessage(3);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    // Without a stat block in the scene the level reads as 1 and no points are free.
    EXPECT_EQ(TextAt(*panel, "Panel/Text"),
              "New level reached\nLevel: 1 \nSkill points gained: 3 \nSkill points to spend: 0 \n");
    // Just short of the five seconds; the 0.2 s that follow bring the time to 5.1 s.
    Advance(4.9);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    Advance(0.2);
    EXPECT_FALSE(panel->ActiveInHierarchy());
    // The text is emptied on hiding, so the next level starts from a blank panel.
    EXPECT_EQ(TextAt(*panel, "Panel/Text"), "");
    Popups().ShowNewLevelMessage(2);  // the same panel, again
    EXPECT_TRUE(panel->ActiveInHierarchy());
    // One shown panel proves that the second call reused it.
    EXPECT_EQ(Open("NewLevel").size(), 1u);
}

// A second call changes the text but does not restart the timer.
TEST_F(MessengerTest, ASecondNewLevelRewritesTheOpenPanelWhichStillClosesFiveSecondsAfterItOpened) {
    engine::SceneObject* panel = Popups().Owner().Find("NewLevel");
    ASSERT_NE(panel, nullptr);
    Popups().ShowNewLevelMessage(3);
    Advance(3);
    Popups().ShowNewLevelMessage(2);
    EXPECT_THAT(TextAt(*panel, "Panel/Text"), testing::HasSubstr("Skill points gained: 2 \n"));
    // 3 + 1.9 = 4.9 s since the first call, so the panel is still open; a timer restarted by the
    // second call would keep it open until 8 s.
    Advance(1.9);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    Advance(0.2);  // five seconds after the first level
    EXPECT_FALSE(panel->ActiveInHierarchy());
}

// A bad template costs one logged error and no popup, and must not stop the calls that follow.
TEST_F(MessengerTest, APopupWhoseTemplateIsMissingOrBrokenIsLoggedAndLeftOut) {
    auto& popups = scene_->CreateObject("BrokenMessenger").AddComponent<Messenger>();
    // The paths are changed after the component was added, which works because they are read when
    // a popup is opened.
    popups.messageInfo = "templates/popups/no_such_popup.json";
    popups.confirmationMessage = "templates/hud/log_line.json";  // a template without a Message
    // The messenger made last takes over as the instance, although the fixture's own still exists.
    ASSERT_EQ(Messenger::Instance(), &popups);
    popups.ShowInfoMessage("Lost", "Never shown.");
    popups.ShowConfirmationAllMessage(&Actions::Confirm, "Drop it?", "Never asked.");
    // One error for each call, in the order of the calls, each naming its template.
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], testing::HasSubstr("templates/popups/no_such_popup.json"));
    EXPECT_THAT(errors[1], testing::HasSubstr("templates/hud/log_line.json"));
    // Lets pending destruction finish, so the count shows whether anything was left under the
    // messenger.
    Frame();
    EXPECT_EQ(popups.Owner().ChildCount(), 0u);
    EXPECT_EQ(Actions::confirmed, 0);
}

// Follows a purchase from the card's button to its refusal, which needs session data and a
// player's stats in place.
TEST_F(MessengerTest, TheItemCardsButtonsBuyOrCloseAndTheInfoPopupClosesByItsCross) {
    // Static like the stats instance; both are reset at the end, as another test relies on finding
    // no stat block.
    greyfen::LoadResources::SetCurrentSessionData(std::make_shared<greyfen::SessionData>());
    auto& stats = scene_->CreateObject("Player").AddComponent<greyfen::PlayerStats>();
    auto item = std::make_shared<greyfen::Item>();
    item->Type = greyfen::ItemType::Consumable;
    item->itemName = "tin_stew";
    item->artDescKey = "tin_stew";
    item->BuyPrice = 1000;

    // Closing the card buys nothing.
    Popups().ShowItemBuyForEuroMessage(item);
    // The second button just closes: no card remains, and no refusal popup shows that a purchase
    // was tried.
    Click(Only("ItemBuyPopup"), "Window/Buttons/Second");
    Frame();
    EXPECT_TRUE(Open("ItemBuyPopup").empty());
    EXPECT_TRUE(Open("InfoPopup").empty());

    // Buying closes the card and asks the purchase, which the empty purse refuses with its own popup.
    Popups().ShowItemBuyForEuroSaleMessage(item, 0.75f);
    // At a factor of 0.75 the item costs 1000 / 50 x 0.75 = 15, more than the 0 in the purse.
    Click(Only("ItemBuyPopup"), "Window/Buttons/Main");
    Frame();
    EXPECT_TRUE(Open("ItemBuyPopup").empty());
    engine::SceneObject& refusal = Only("InfoPopup");
    EXPECT_EQ(TextAt(refusal, "Window/TitleBar/Title"), texts_->Localize("JEvents.Insufficient"));
    // The refused purchase must leave the balance at 0 and not take it below.
    EXPECT_EQ(stats.NEuro.Value(), 0);

    // The cross is a way out of its own, apart from the main button clicked in the first test.
    Click(refusal, "Window/Close");
    Frame();
    EXPECT_TRUE(Open("InfoPopup").empty());
    greyfen::PlayerStats::ResetInstance();
    greyfen::LoadResources::Reset();
}

}  // namespace
