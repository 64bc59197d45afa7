// The HUD's two logs keep bands of their own on every shape of screen, from 4:3 to 21:9: a game-log line never
// prints over the chat, and neither runs under the stick (grown to its largest, the chat gives way), the quick
// slots or the buttons beside them. The exit menu's button, on a canvas of its own, stands among the HUD's
// buttons and goes with them. The PDA's windows take the room that the screen gives them: no empty band opens
// under the chat's rows on a tall screen, nor a strip as wide as a perk card beside the perks on a wide one; a
// skill's or an armour's name and value, a notice-board job's title, the captions of an item's buttons, the
// board's ad button, a trader's standing and the calendar's and the chat's texts keep the least size of text in
// every language. The lock-picking and the detector's panels keep clear of the HUD around them.
#include "engine/assets/instantiate.h"
#include "engine/render/text/font.h"
#include "engine/render/text/rich_text.h"
#include "engine/render/text/text_layout.h"
#include "engine/render/text/text_renderer.h"
#include "engine/services/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/row_layout.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "inventory/lockpick/lockpick.h"
#include "online/ads/quest_ad_button.h"
#include "player/perks/perk.h"
#include "player/perks/perk_card.h"
#include "quests/side_quests/quest_slot.h"
#include "support/screen_shapes.h"
#include "ui/switchboard/ui_global_controller.h"

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace greyfen {
namespace {

class HudBandsLayoutTest : public testing_support::ShippedLayoutTest {
protected:
    HudBandsLayoutTest() {
        hud_ = &engine::Instantiate("templates/hud/hud.json", *scene_);
        auto& canvas = scene_->CreateObject("LogCanvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::UiRect>().Stretch();
        log_ = &engine::Instantiate("screens/hud/game_log.json", canvas);
        hud_->Find("ControlCanvas/ChatLog")->SetActive(true);
    }
    // The HUD goes with its scene's frame, while the texts it listens to still live.
    ~HudBandsLayoutTest() override {
        hud_->Destroy();
        Frame();
    }

    const engine::CanvasRect& RectOf(std::string_view path) {
        engine::SceneObject* object = hud_->Find(path);
        EXPECT_TRUE(object) << path;
        return object->GetComponent<engine::UiRect>()->Rect();
    }

    /// The size that a line settles at in the box of the text at path; 0 when it does not fit at all.
    float Settled(std::string_view path, const std::string& line) {
        const engine::SceneObject* object = hud_->Find(path);
        EXPECT_TRUE(object) << path;
        return object ? Settled(*object, line) : 0;
    }
    float Settled(const engine::SceneObject& object, const std::string& line) {
        const auto* label = object.GetComponent<engine::UiText>();
        const auto font = assets_.Get<engine::Font>(
            label->Font().empty() ? std::string(engine::TextRenderer::kDefaultFont) : label->Font());
        const glm::vec2 box = object.GetComponent<engine::UiRect>()->Rect().Size();
        const auto runs = engine::ParseRichText(line);
        engine::TextOptions options;
        options.size = label->Size();
        options.width = box.x;
        options = engine::ShrinkToFit(*font, runs, options, box, static_cast<int>(label->MinSize()), label->Wrap());
        // At its least size a text that still does not fit is cut: that counts as no size at all.
        return engine::MeasureText(*font, runs, options).x <= box.x + 0.5f ? options.size : 0;
    }

    static bool Meet(const engine::CanvasRect& a, const engine::CanvasRect& b) {
        const glm::vec2 both = a.Intersect(b).Size();
        return both.x > 0 && both.y > 0;
    }

    engine::SceneObject* hud_ = nullptr;
    engine::SceneObject* log_ = nullptr;
};

/// The bars and the controls along the foot and the sides of the HUD.
constexpr const char* kControls[] = {"ControlCanvas/Bars",
                                     "ControlCanvas/Joystick",
                                     "ControlCanvas/QuickPanels",
                                     "ControlCanvas/ReloadButton",
                                     "ControlCanvas/FireButton",
                                     "ControlCanvas/Interaction/Use",
                                     "ControlCanvas/Interaction/Second",
                                     "ControlCanvas/RunButton",
                                     "StatusCanvas/Effects"};

TEST_F(HudBandsLayoutTest, TheGameLogAndTheChatKeepClearOfEachOtherAndOfTheControls) {
    const auto& controls = kControls;
    for (const testing_support::ScreenShape& s : testing_support::kScreenShapes) {
        SCOPED_TRACE(s.window.x);
        LayOut(s);
        const engine::CanvasRect& gameLog = log_->GetComponent<engine::UiRect>()->Rect();
        const engine::CanvasRect& chat = RectOf("ControlCanvas/ChatLog");
        EXPECT_FALSE(Meet(gameLog, chat));
        EXPECT_GE(gameLog.min.x, 0);
        EXPECT_LE(gameLog.max.x, s.canvas.x);
        for (const char* control : controls) {
            EXPECT_FALSE(Meet(gameLog, RectOf(control))) << "game log under " << control;
            EXPECT_FALSE(Meet(chat, RectOf(control))) << "chat under " << control;
        }
    }
}

TEST_F(HudBandsLayoutTest, TheChatGivesWayToTheStickAtItsLargestAndTakesItsBandBackAfter) {
    engine::SceneObject* stick = hud_->Find("ControlCanvas/Joystick");
    ASSERT_TRUE(stick);
    for (const testing_support::ScreenShape& s : testing_support::kScreenShapes) {
        SCOPED_TRACE(s.window.x);
        LayOut(s);
        const engine::CanvasRect authored = RectOf("ControlCanvas/ChatLog");
        stick->SetLocalScale({1.5f, 1.5f});  // the largest that the settings give
        for (int i = 0; i < 2; ++i) {
            Frame();
            LayOut(s);
        }
        const engine::CanvasRect& chat = RectOf("ControlCanvas/ChatLog");
        EXPECT_FALSE(Meet(chat, RectOf("ControlCanvas/Joystick")));
        EXPECT_EQ(chat.max.y, authored.max.y);  // the upper edge stays under the effects
        EXPECT_GE(chat.Size().y, 100);          // three lines or more still show
        stick->SetLocalScale({1, 1});
        for (int i = 0; i < 2; ++i) {
            Frame();
            LayOut(s);
        }
        EXPECT_EQ(RectOf("ControlCanvas/ChatLog").min.y, authored.min.y);
    }
}

TEST_F(HudBandsLayoutTest, TheExitButtonStandsClearOfTheHudButtonsAndGoesWithTheControls) {
    engine::SceneObject& exitMenu = engine::Instantiate("templates/bar/exit_menu.json", *scene_);
    engine::SceneObject* exit = exitMenu.Find("MenuButton");
    ASSERT_TRUE(exit);
    const char* neighbours[] = {"ControlCanvas/InventoryButton", "ControlCanvas/CameraViewButton",
                                "ControlCanvas/Calendar",        "ControlCanvas/EmoteButton",
                                "ControlCanvas/MiniMapButton",   "ControlCanvas/Clock",
                                "ControlCanvas/Missions"};
    for (const testing_support::ScreenShape& s : testing_support::kScreenShapes) {
        SCOPED_TRACE(s.window.x);
        LayOut(s);
        for (const char* neighbour : neighbours)
            EXPECT_FALSE(Meet(exit->GetComponent<engine::UiRect>()->Rect(), RectOf(neighbour))) << neighbour;
    }

    UIGlobalController* board = UIGlobalController::Instance();
    ASSERT_TRUE(board);
    Frame();
    EXPECT_TRUE(exit->ActiveInHierarchy());
    // A window of the PDA: on a wide screen the button would show through beside the tabs.
    board->OpenInventory();
    Frame();
    EXPECT_FALSE(exit->ActiveInHierarchy());
    board->DectivatePDACanvas();
    board->ActivateControlCanvas();
    Frame();
    EXPECT_TRUE(exit->ActiveInHierarchy());
    // A dialogue, the builder or death hides the controls alone.
    board->DeactivateControlCanvas();
    Frame();
    EXPECT_FALSE(exit->ActiveInHierarchy());
}

TEST_F(HudBandsLayoutTest, ThePerksAndTheChatTakeTheRoomThatTheScreenGives) {
    hud_->Find("PDACanvas")->SetActive(true);
    for (const char* window : {"Perks", "Chat", "Chat/ChatWindow"})
        hud_->Find(std::string("PDACanvas/Device/Windows/") + window)->SetActive(true);
    const std::string perks = "PDACanvas/Device/Windows/Perks/PerksWindow/";
    const std::string chat = "PDACanvas/Device/Windows/Chat/ChatWindow/";
    for (const testing_support::ScreenShape& s : testing_support::kScreenShapes) {
        SCOPED_TRACE(s.window.x);
        LayOut(s);
        const engine::CanvasRect& active = RectOf(perks + "Active");
        float cardsRight = 0;
        float cardWidth = 0;
        const engine::SceneObject* grid = hud_->Find(perks + "List/Grid");
        ASSERT_TRUE(grid && grid->ChildCount() > 0);
        for (std::size_t i = 0; i < grid->ChildCount(); ++i) {
            const engine::CanvasRect& rect = grid->Child(i).GetComponent<engine::UiRect>()->Rect();
            EXPECT_FALSE(Meet(rect, active)) << grid->Child(i).Name();
            cardsRight = std::max(cardsRight, rect.max.x);
            cardWidth = rect.Size().x;
        }
        EXPECT_LT(active.min.x - cardsRight, cardWidth);

        const engine::CanvasRect& frame = RectOf("PDACanvas/Device/Windows/Chat");
        for (const auto& [log, row] : {std::pair{"Lines", "Message"}, std::pair{"Private", "PrivateMessage"}}) {
            const engine::CanvasRect& above = RectOf(chat + log);
            const engine::CanvasRect& below = RectOf(chat + row);
            EXPECT_GE(above.min.y, below.max.y) << log;
            EXPECT_LT(above.min.y - below.max.y, 24) << log;
            EXPECT_LT(below.min.y - frame.min.y, 80) << row;
        }
    }
}

TEST_F(HudBandsLayoutTest, EverySkillAndArmourNameAndValueHoldTheirRowAtTheLeastSizeOfTextInEveryLanguage) {
    hud_->Find("PDACanvas")->SetActive(true);
    for (const char* window : {"Statistics", "Statistics/Record"})
        hud_->Find(std::string("PDACanvas/Device/Windows/") + window)->SetActive(true);
    LayOut(testing_support::kScreenShapes[1]);  // the window is as wide on a tall screen
    const std::string columns = "PDACanvas/Device/Windows/Statistics/Record/CharacterWindow/Columns/";
    const std::string rows = columns + "Skills/Rows/";
    const std::string armours = columns + "Armour/Rows/";
    for (const char* language : {"English", "Russian", "Spanish", "Ukrainian"}) {
        ASSERT_TRUE(texts_->SetLanguage(language));
        for (const char* skill :
             {"Pistol", "Shotgun", "Automatic", "Sniper", "Melee", "Explosive", "Medicine", "Craft", "Trade"}) {
            const std::string row = rows + "Max" + skill + "/";
            EXPECT_GE(Settled(row + "Name", texts_->Localize(std::string("DescWords.") + skill)), 24)
                << language << " " << skill;
            EXPECT_GE(Settled(row + "Value", "100/100"), 24) << skill;
        }
        for (const char* armour : {"PhysArmor", "RadArmor", "ChemicalArmor", "PsiArmor", "GravArmor", "FireArmor",
                                   "ElectricArmor", "FrostArmor", "RoentgenPerTick"}) {
            const std::string row = armours + armour + "/";
            EXPECT_GE(Settled(row + "Name", texts_->Localize(std::string("DescWords.") + armour)), 24)
                << language << " " << armour;
            EXPECT_GE(Settled(row + "Value", "100"), 24) << armour;
        }
    }
}

TEST_F(HudBandsLayoutTest, TheItemButtonsHoldTheirCaptionsAtTheLeastSizeOfTextAndSixFitTheirRow) {
    hud_->Find("TooltipCanvas/ItemTooltip")->SetActive(true);
    LayOut(testing_support::kScreenShapes[1]);
    const std::string buttons = "TooltipCanvas/ItemTooltip/Window/Buttons/";
    const engine::SceneObject* row = hud_->Find(buttons.substr(0, buttons.size() - 1));
    ASSERT_TRUE(row);
    const auto* layout = row->GetComponent<engine::RowLayout>();
    ASSERT_TRUE(layout);
    const float width = hud_->Find(buttons + "Drop")->GetComponent<engine::UiRect>()->Size().x;
    EXPECT_LE(6 * width + 5 * layout->Spacing(), row->GetComponent<engine::UiRect>()->Rect().Size().x);
    for (const char* language : {"English", "Russian", "Spanish", "Ukrainian"}) {
        ASSERT_TRUE(texts_->SetLanguage(language));
        for (const char* button : {"Equip", "Unequip", "Unload", "Split", "Detach", "Buy", "Sell", "Drop", "Bin"})
            EXPECT_GE(Settled(buttons + button + "/Label", texts_->Localize(std::string("Tooltip.") + button)), 24)
                << language << " " << button;
    }
}

TEST_F(HudBandsLayoutTest, ANoticeBoardJobsTitleHoldsItsLineAtTheLeastSizeOfTextInEveryLanguage) {
    const std::string label = "PDACanvas/Device/Windows/Quests/QuestWindow/Side/QuestSidePanel/Board/3/Texts/Label";
    // Shown as with a job in the slot: the slot, empty, would hide itself.
    hud_->Find("PDACanvas/Device/Windows/Quests/QuestWindow/Side/QuestSidePanel/Board/3")
        ->GetComponent<QuestSlot>()
        ->SetEnabled(false);
    for (engine::SceneObject* at = hud_->Find(label); at && at != hud_; at = at->Parent()) at->SetActive(true);
    LayOut(testing_support::kScreenShapes[1]);
    for (const char* language : {"English", "Russian", "Spanish", "Ukrainian"}) {
        ASSERT_TRUE(texts_->SetLanguage(language));
        for (const char* job : {"Hunting", "CleanupOnLocation", "ArtifactSearch", "ExpensiveOrder"})
            EXPECT_GE(Settled(label, "3. " + texts_->Localize(std::string("Quests.Name.") + job)), 24)
                << language << " " << job;
    }
}

// Short captions in small boxes: the notice board's ad button, the promo code's button and the trader's standing
// (two lines, the format fixed), each at the least size of text or more in every language.
TEST_F(HudBandsLayoutTest, SmallButtonsAndTheTradersStandingHoldTheLeastSizeOfTextInEveryLanguage) {
    const std::pair<std::string, std::string> buttons[] = {
        {"PDACanvas/Device/Windows/Quests/QuestWindow/Side/QuestSidePanel/Board/AdQuests/Label", "Ads.QuestsForAd"},
        {"PDACanvas/Device/Windows/Settings/Promo/Redeem/Label", "Hud.Settings.PromoSubmit"}};
    const std::string standing = "PDACanvas/Device/Windows/Trade/Panel/Trader/Standing";
    // Shown as when an ad is ready: with none, the board hides the button.
    hud_->Find("PDACanvas/Device/Windows/Quests/QuestWindow/Side/QuestSidePanel/Board")
        ->GetComponent<QuestAdButtonActivator>()
        ->SetEnabled(false);
    for (const std::string& path : {buttons[0].first, buttons[1].first, standing})
        for (engine::SceneObject* at = hud_->Find(path); at && at != hud_; at = at->Parent()) at->SetActive(true);
    LayOut(testing_support::kScreenShapes[1]);
    for (const char* language : {"English", "Russian", "Spanish", "Ukrainian"}) {
        ASSERT_TRUE(texts_->SetLanguage(language));
        for (const auto& [path, key] : buttons)
            EXPECT_GE(Settled(path, texts_->Localize(key)), 24) << language << " " << key;
        EXPECT_GE(Settled(standing, texts_->Localize("DescWords.Relation") + ": (-100) \n" +
                                        texts_->Localize("DescWords.Bonus") + ": (-25%)"),
                  24)
            << language;
    }
}

// A perk card's requirements (the level, an attribute and a skill, two lines at most) and its name keep the least
// size of text in every language.
TEST_F(HudBandsLayoutTest, EveryPerksNameAndRequirementsHoldTheirCardAtTheLeastSizeOfTextInEveryLanguage) {
    hud_->Find("PDACanvas")->SetActive(true);
    hud_->Find("PDACanvas/Device/Windows/Perks")->SetActive(true);
    LayOut(testing_support::kScreenShapes[1]);
    const std::string grid = "PDACanvas/Device/Windows/Perks/PerksWindow/List/Grid";
    const engine::SceneObject* cards = hud_->Find(grid);
    ASSERT_TRUE(cards && cards->ChildCount() > 0);
    for (const char* language : {"English", "Russian", "Spanish", "Ukrainian"}) {
        ASSERT_TRUE(texts_->SetLanguage(language));
        for (std::size_t i = 0; i < cards->ChildCount(); ++i) {
            const engine::SceneObject& card = cards->Child(i);
            const auto* perk = card.GetComponent<PerkCard>();
            ASSERT_TRUE(perk) << card.Name();
            const std::string at = grid + "/" + card.Name() + "/";
            EXPECT_GE(Settled(at + "Requirement", perk->RequirementLine()), 24) << language << " " << card.Name();
            EXPECT_GE(Settled(at + "Name", texts_->Localize("Perk." + perk->perk->namekey)), 24)
                << language << " " << card.Name();
        }
    }
}

/// Every object at or below the root that shows a text.
void TextsBelow(engine::SceneObject& root, std::vector<engine::SceneObject*>& texts) {
    if (root.GetComponent<engine::UiText>()) texts.push_back(&root);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) TextsBelow(root.Child(i), texts);
}

// The award calendar (a day's slot among it) and the chat: no text of theirs is authored to settle below the least
// size of text, and each that the languages give, a day's label and its count hold their boxes at that size in
// every language.
TEST_F(HudBandsLayoutTest, TheCalendarsAndTheChatsTextsHoldTheLeastSizeOfTextInEveryLanguage) {
    engine::SceneObject& calendar = engine::Instantiate("templates/calendar/calendar.json", *scene_);
    engine::SceneObject& slot =
        engine::Instantiate("templates/calendar/reward_slot.json", *calendar.Find("Canvas/Window/Panel/Days"));
    engine::SceneObject* chat = hud_->Find("PDACanvas/Device/Windows/Chat");
    ASSERT_TRUE(chat);
    std::vector<engine::SceneObject*> texts;
    for (engine::SceneObject* root : {&calendar, chat}) TextsBelow(*root, texts);
    for (engine::SceneObject* text : texts)
        for (engine::SceneObject* at = text; at && at != hud_ && at != &calendar; at = at->Parent())
            at->SetActive(true);
    calendar.SetActive(true);
    LayOut(testing_support::kScreenShapes[1]);
    for (const engine::SceneObject* text : texts) {
        const auto* label = text->GetComponent<engine::UiText>();
        EXPECT_GE(label->ShrinkToFit() ? label->MinSize() : label->Size(), 24) << text->Name();
    }
    for (const char* language : {"English", "Russian", "Spanish", "Ukrainian"}) {
        ASSERT_TRUE(texts_->SetLanguage(language));
        for (const engine::SceneObject* text : texts) {
            if (const auto* localized = text->GetComponent<engine::LocalizedText>()) {
                EXPECT_GE(Settled(*text, texts_->Localize(localized->Key())), 24)
                    << language << " " << localized->Key();
            }
        }
        const auto word = [&](const char* key) { return texts_->Localize(std::string("DescWords.") + key); };
        EXPECT_GE(Settled(*calendar.Find("Canvas/Window/Panel/Hero"), "\r\n" + word("YourLvl") + " - 50"), 24)
            << language;
        EXPECT_GE(Settled(*calendar.Find("Canvas/Window/Panel/Period"), word("DaysInMonth") + " : 30 \n " +
                                                                            word("DaysLeft") + ": 1 \n (" +
                                                                            word("AwardsReceived") + ": 30 / 31)"),
                  24)
            << language;
        EXPECT_GE(Settled(*slot.Find("Day"), word("Day") + "-31"), 24) << language;
        EXPECT_GE(Settled(*slot.Find("Count"), "2500"), 24);
    }
}

// An item's card writes its stats' names in one text and their values in another beside it: the two settle at one
// size whatever the names' text holds below them, so that each value stands on its name's row.
TEST_F(HudBandsLayoutTest, AnItemCardsStatNamesAndValuesSettleAtOneSizeSoTheirRowsLineUp) {
    engine::SceneObject& card = engine::Instantiate("templates/popups/item_buy.json", *scene_);
    LayOut(testing_support::kScreenShapes[1]);
    const std::string values = "<color=yellow>4200</color>\n<color=green>+-5</color>\n<color=red>-1</color>\n";
    const std::string names = "Price:\nHandling:\nAccuracy:\n";
    std::string usedIn = "\nUsed in\n\n<size=24>";
    for (int i = 0; i < 8; ++i)
        usedIn += "Reed carbine, Alder assault rifle, Osprey battle rifle, Sluice battle rifle, ";
    usedIn += "</size>";
    const float valuesSize = Settled(*card.Find("Window/Values"), values);
    EXPECT_EQ(Settled(*card.Find("Window/Feature"), names), valuesSize);
    EXPECT_EQ(Settled(*card.Find("Window/Feature"), names + usedIn), valuesSize);
}

// The controls tour's cards over the play field (not those shown over the PDA) stand clear of every panel and
// control of the HUD, the stick at its normal size included, on every shape of screen.
TEST_F(HudBandsLayoutTest, TheToursCardsOverThePlayFieldKeepClearOfTheHud) {
    engine::SceneObject& tour = engine::Instantiate("templates/tutorial/tutorial.json", *scene_);
    const char* cards[] = {"Welcome", "Move", "Fight", "Use", "Run", "Quick", "TaskList", "End"};
    for (const char* card : cards) tour.Find(std::string("Messages/") + card)->SetActive(true);
    std::vector<std::string> hud(std::begin(kControls), std::end(kControls));
    for (const char* top : {"RadiationBar", "GeigerIndicator", "Missions", "Clock", "MiniMapButton", "InventoryButton",
                            "CameraViewButton", "Calendar"})
        hud.push_back(std::string("ControlCanvas/") + top);
    for (const testing_support::ScreenShape& s : testing_support::kScreenShapes) {
        SCOPED_TRACE(s.window.x);
        LayOut(s);
        for (const char* card : cards) {
            const engine::CanvasRect& rect =
                tour.Find(std::string("Messages/") + card)->GetComponent<engine::UiRect>()->Rect();
            for (const std::string& panel : hud) EXPECT_FALSE(Meet(rect, RectOf(panel))) << card << " over " << panel;
        }
    }
}

// The lock-picking panel stands clear of what the HUD still shows while it is up (all but the stick, the use
// buttons and the usable quick slots), its controls are a thumb's size and lie within it, and the pick, turned any
// way, stays within it and off its buttons.
TEST_F(HudBandsLayoutTest, TheLockPickingPanelKeepsClearOfTheHudItLeavesShown) {
    engine::SceneObject* panel = hud_->Find("Panels/Lockpick");
    ASSERT_TRUE(panel);
    panel->SetActive(true);
    const char* shown[] = {
        "ControlCanvas/Bars",        "ControlCanvas/RadiationBar",    "ControlCanvas/GeigerIndicator",
        "ControlCanvas/Missions",    "ControlCanvas/Clock",           "ControlCanvas/MiniMapButton",
        "ControlCanvas/Calendar",    "ControlCanvas/InventoryButton", "ControlCanvas/CameraViewButton",
        "ControlCanvas/QuickPanels", "ControlCanvas/ReloadButton",    "ControlCanvas/FireButton",
        "ControlCanvas/RunButton",   "StatusCanvas/Effects"};
    for (const testing_support::ScreenShape& s : testing_support::kScreenShapes) {
        SCOPED_TRACE(s.window.x);
        LayOut(s);
        const engine::CanvasRect& rect = RectOf("Panels/Lockpick");
        for (const char* part : shown) EXPECT_FALSE(Meet(rect, RectOf(part))) << part;
        for (const char* control : {"Close", "PickTurnLeft", "PickTurnRight", "PickPush", "PickLeave"}) {
            const engine::CanvasRect& button = RectOf(std::string("Panels/Lockpick/") + control);
            EXPECT_GE(std::min(button.Size().x, button.Size().y), 88) << control;
            EXPECT_EQ(button.Intersect(rect), button) << control;
        }
        // The pick turns about the lock's centre: the circle that it sweeps, grip and all, lies within the
        // panel and misses the buttons.
        const engine::CanvasRect& lock = RectOf("Panels/Lockpick/Lock");
        const auto* view = hud_->Find("Panels/Lockpick/Lock")->GetComponent<LockView>();
        ASSERT_GT(view->PickReach(), 0);
        const float reach = view->PickReach() * lock.Size().x / view->unitsAcross;
        const engine::CanvasRect swept = engine::CanvasRect::FromSize(lock.Center() - reach, glm::vec2(2 * reach));
        EXPECT_EQ(swept.Intersect(rect), swept);
        for (const char* control : {"PickTurnLeft", "PickTurnRight", "PickPush", "PickLeave"}) {
            const engine::CanvasRect& button = RectOf(std::string("Panels/Lockpick/") + control);
            const glm::vec2 nearest = glm::clamp(lock.Center(), button.min, button.max);
            EXPECT_GT(glm::distance(nearest, lock.Center()), reach) << control;
        }
    }
}

// The detector's capture panel keeps clear of what the HUD leaves shown while it is up (all but the stick, the
// quick slots, the use, inventory and camera buttons, the map and the clock) on a 4:3 and a 20:9 screen; on 16:9,
// where no place of its size misses them all, it keeps clear of the bars and the buttons.
TEST_F(HudBandsLayoutTest, TheDetectorsCapturePanelKeepsClearOfTheHudItLeavesShown) {
    engine::SceneObject* panel = hud_->Find("Panels/Detector");
    ASSERT_TRUE(panel);
    panel->SetActive(true);
    const std::vector<std::string> clearEverywhere = {
        "ControlCanvas/Bars",     "ControlCanvas/RadiationBar", "ControlCanvas/GeigerIndicator",
        "ControlCanvas/Calendar", "ControlCanvas/ReloadButton", "ControlCanvas/FireButton",
        "ControlCanvas/RunButton"};
    for (const testing_support::ScreenShape& s : testing_support::kScreenShapes) {
        SCOPED_TRACE(s.window.x);
        LayOut(s);
        std::vector<std::string> shown = clearEverywhere;
        if (&s != &testing_support::kScreenShapes[1])  // all but 16:9
            shown.insert(shown.end(), {"ControlCanvas/Missions", "StatusCanvas/Effects"});
        const engine::CanvasRect& rect = RectOf("Panels/Detector");
        for (const std::string& part : shown) EXPECT_FALSE(Meet(rect, RectOf(part))) << part;
        EXPECT_EQ(rect.Intersect(engine::CanvasRect::FromSize({0, 0}, s.canvas)), rect);
    }
}

}  // namespace
}  // namespace greyfen
