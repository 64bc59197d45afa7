// The main story's dialogue window: pages, answers, the next speech, the end with its quest events, cancel, and
// the doll dressed anew for every NPC.
#include "ui/quests/quest_dialogue.h"

#include "core/events/global_events.h"
#include "core/events/quest_events.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "model/items/chest.h"
#include "model/items/helmet.h"
#include "model/items/pants.h"
#include "npc/bodies/humanoid.h"
#include "npc/equipment/npc_equipment.h"
#include "support/engine_fixture.h"
#include "support/made_item.h"
#include "ui/switchboard/ui_global_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace greyfen {
namespace {

using testing_support::MadeItem;

/// A line of `length` characters of "a" with full stops at the given places.
std::string LineWithStops(int length, const std::vector<int>& stops) {
    std::string line(static_cast<std::size_t>(length), 'a');
    for (const int stop : stops) line[static_cast<std::size_t>(stop)] = '.';
    return line;
}

/// The window of the HUD over a switchboard whose control canvas is shown, a stalker to talk to, and the texts of
/// dialogue 2 of the quest "Q": speech 1 reached by line 1, then speech 2 reached by either answer.
class QuestDialogueTest : public testing_support::EngineTest {
protected:
    QuestDialogueTest() {
        WriteTexts("Hello.");
        store_ = std::make_unique<engine::AssetStore>(content_.Root());
        texts_ = std::make_unique<engine::Localization>(*store_);
        engine_.ProjectContext().Bind(*texts_);

        auto& hud = scene_->CreateObject("HUD");
        hud.SetActive(false);
        switchboard_ = &hud.AddComponent<UIGlobalController>();
        controls_ = &hud.CreateChild("ControlCanvas");
        switchboard_->ControlCanvas = controls_;
        hud.SetActive(true);

        auto& root = scene_->CreateObject("QuestDialogue");
        root.SetActive(false);
        dialogue_ = &root.AddComponent<QuestDialogue>();
        auto& window = root.CreateChild("Window");
        window.SetActive(false);
        dialogue_->container = window;
        dialogue_->dialogueText = Text(window, "Text");
        dialogue_->npcName = Text(window, "Name");
        dialogue_->portret = window.CreateChild("Face").AddComponent<engine::UiImage>();
        for (auto [button, label, name] : {std::tuple{&dialogue_->button_1, &dialogue_->button_1Text, "First"},
                                           std::tuple{&dialogue_->button_2, &dialogue_->button_2Text, "Second"},
                                           std::tuple{&dialogue_->button_3, &dialogue_->button_3Text, "Cancel"}}) {
            auto& object = window.CreateChild(name);
            *button = object.AddComponent<engine::Button>();
            *label = Text(object, "Label");
        }
        doll_ = &MakeNpc("Doll");
        doll_->isDecorativeNpc = true;
        dialogue_->ConnectedDoll = doll_;
        root.SetActive(true);

        npc_ = &MakeNpc("Stalker").Owner().GetComponent<Humanoid>()->Owner();
        QuestEvents& hub = GlobalEvents::QuestEvents();
        hub.OnItemsDelivered.Add(&QuestDialogueTest::CountDelivery);
        hub.OnCreatureTalk.Add(&QuestDialogueTest::CountTalk);
        deliveries_ = 0;
        talks_.clear();
    }
    ~QuestDialogueTest() override {
        QuestEvents& hub = GlobalEvents::QuestEvents();
        hub.OnItemsDelivered.Remove(&QuestDialogueTest::CountDelivery);
        hub.OnCreatureTalk.Remove(&QuestDialogueTest::CountTalk);
    }

    static engine::UiText* Text(engine::SceneObject& parent, const std::string& name) {
        return &parent.CreateChild(name).AddComponent<engine::UiText>();
    }
    /// An inactive human NPC of that entity name with its equipment, dressed in nothing.
    NPCEquipment& MakeNpc(const std::string& entity) {
        auto& root = scene_->CreateObject(entity);
        root.SetActive(false);
        auto& unit = root.AddComponent<Humanoid>();
        unit.EntityName = entity;
        auto& equipment = root.AddComponent<NPCEquipment>();
        unit.NPCEquipment = &equipment;
        equipment.Humanoid = &unit;
        return equipment;
    }
    NPC* Npc() const { return npc_->GetComponent<Humanoid>(); }
    void WriteTexts(const std::string& firstLine) {
        content_.Write("texts/English.json", R"({
            "MainQuest.Next": "Go on", "MainQuest.Cancel": "Later", "Creatures.Stalker": "Stalker",
            "MainQuest.Q.Dialogue2Speech1Line1": ")" +
                                                 firstLine + R"(",
            "MainQuest.Q.Dialogue2Speech1Answer1": "Who are you?", "MainQuest.Q.Dialogue2Speech1Answer2": "Bye.",
            "MainQuest.Q.Dialogue2Speech2Line1": "A friend.", "MainQuest.Q.Dialogue2Speech2Line2": "Wait.",
            "MainQuest.Q.Dialogue2Speech2Answer1": "Fine.", "MainQuest.Q.Dialogue2Speech2Answer2": "No."})");
    }
    /// Speech 1 says that line from now on.
    void SayFirst(const std::string& line) {
        WriteTexts(line);
        texts_ = std::make_unique<engine::Localization>(*store_);
        engine_.ProjectContext().Bind(*texts_);
    }

    std::string Shown() const { return dialogue_->dialogueText->Text(); }
    std::string First() const { return dialogue_->button_1Text->Text(); }
    std::string Second() const { return dialogue_->button_2Text->Text(); }
    bool SecondShown() const { return dialogue_->button_2->Owner().ActiveSelf(); }
    void Open() { dialogue_->InitDialogue("MainQuest.Q", 2, Npc()); }

    static void CountDelivery() { ++deliveries_; }
    static void CountTalk(NPC* npc) { talks_.push_back(npc ? npc->EntityName : "none"); }
    static inline int deliveries_ = 0;
    static inline std::vector<std::string> talks_;

    testing_support::ContentFolder content_;
    std::unique_ptr<engine::AssetStore> store_;
    std::unique_ptr<engine::Localization> texts_;
    UIGlobalController* switchboard_ = nullptr;
    engine::SceneObject* controls_ = nullptr;
    QuestDialogue* dialogue_ = nullptr;
    NPCEquipment* doll_ = nullptr;
    engine::SceneObject* npc_ = nullptr;
};

TEST_F(QuestDialogueTest, OpensAtTheFirstSpeechWithItsAnswersAndHidesTheControls) {
    Open();
    EXPECT_TRUE(dialogue_->IsOpen());
    EXPECT_FALSE(controls_->ActiveSelf());
    EXPECT_EQ(dialogue_->npcName->Text(), "Stalker");
    EXPECT_EQ(dialogue_->button_3Text->Text(), "Later");
    EXPECT_EQ(Shown(), "Hello.");
    EXPECT_EQ(First(), "Who are you?");
    EXPECT_EQ(Second(), "Bye.");
    EXPECT_TRUE(SecondShown());
    EXPECT_EQ(dialogue_->currentNPC.Get(), Npc());
}

// Answer 2 leads to the speech reached by line 2; the last speech's answers both finish, raising the delivery
// and the talk once each, and give the controls back.
TEST_F(QuestDialogueTest, AnswersLeadToTheNextSpeechAndTheLastOnesFinishWithTheQuestEvents) {
    for (const int answer : {1, 2}) {
        Open();
        deliveries_ = 0;
        talks_.clear();
        dialogue_->PressSecond();
        EXPECT_EQ(Shown(), "Wait.") << "speech 2, line 2";
        EXPECT_EQ(dialogue_->currentDialogueSpeechID, 2);
        EXPECT_EQ(dialogue_->lineId, 2);
        EXPECT_EQ(First(), "Fine.");
        EXPECT_EQ(deliveries_, 0);
        answer == 1 ? dialogue_->PressFirst() : dialogue_->PressSecond();
        EXPECT_FALSE(dialogue_->IsOpen()) << "answer " << answer;
        EXPECT_TRUE(controls_->ActiveSelf());
        EXPECT_EQ(deliveries_, 1);
        EXPECT_EQ(talks_, std::vector<std::string>{"Stalker"});
        EXPECT_FALSE(dialogue_->FirstHasAction());
        EXPECT_FALSE(dialogue_->SecondHasAction());
    }
}

TEST_F(QuestDialogueTest, CancelHidesTheWindowAndGivesTheControlsBackRaisingNoQuestEvent) {
    Open();
    dialogue_->PressFirst();
    dialogue_->CloseDialogue();
    EXPECT_FALSE(dialogue_->IsOpen());
    EXPECT_TRUE(controls_->ActiveSelf());
    EXPECT_FALSE(dialogue_->FirstHasAction());
    EXPECT_FALSE(dialogue_->SecondHasAction());
    EXPECT_EQ(deliveries_, 0);
    EXPECT_TRUE(talks_.empty());
}

// A long line is paged: each page ends at the first full stop 80 or more characters after its start, "next"
// leads through them with the second answer hidden, and the last page offers the answers.
TEST_F(QuestDialogueTest, ALongLineIsShownInPagesBeforeItsAnswers) {
    const struct {
        std::vector<int> stops;
        std::vector<std::pair<int, int>> pages;  // first and last index of each page
    } cases[] = {
        {{90, 180}, {{0, 90}, {91, 180}, {181, 199}}},
        {{90, 170}, {{0, 90}, {91, 199}}},  // the search for the second stop starts at 171
        {{40}, {{0, 199}}},                 // no stop 80 on: one page
    };
    for (const auto& test : cases) {
        const std::string line = LineWithStops(200, test.stops);
        SayFirst(line);
        Open();
        for (std::size_t page = 0; page < test.pages.size(); ++page) {
            const auto [from, to] = test.pages[page];
            EXPECT_EQ(Shown(), line.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from + 1)))
                << test.stops.back() << " page " << page;
            const bool last = page + 1 == test.pages.size();
            EXPECT_EQ(First(), last ? "Who are you?" : "Go on");
            EXPECT_EQ(SecondShown(), last);
            if (!last) dialogue_->PressFirst();
        }
        dialogue_->PressFirst();
        EXPECT_EQ(Shown(), "A friend.") << "the first answer after the pages leads to line 1 of speech 2";
        dialogue_->CloseDialogue();
    }
}

// The doll wears only the outfit of the NPC being talked to: what an earlier NPC wore does not stay on it.
TEST_F(QuestDialogueTest, TheDollIsDressedAnewForEveryNpc) {
    NPCEquipment& first = *npc_->GetComponent<NPCEquipment>();
    first.Helmet = MadeItem<Helmet>("cap");
    first.Chest = MadeItem<Chest>("coat");
    NPCEquipment& second = MakeNpc("Stalker");
    second.Pants = MadeItem<Pants>("jeans");
    const auto worn = [&] {
        std::vector<std::string> ids;
        for (const auto& item : doll_->NpcItems) ids.push_back(item->ID());
        return ids;
    };
    Open();
    EXPECT_EQ(worn(), (std::vector<std::string>{"cap", "coat"}));
    dialogue_->CloseDialogue();
    dialogue_->InitDialogue("MainQuest.Q", 2, second.Owner().GetComponent<Humanoid>());
    EXPECT_EQ(worn(), std::vector<std::string>{"jeans"});
    EXPECT_NE(doll_->NpcItems.front(), second.Pants) << "the doll wears copies";
}

}  // namespace
}  // namespace greyfen
