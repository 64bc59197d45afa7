/*
 * Plays a branching conversation out of localized texts. InitDialogue or OpenCurrentDialogue sets
 * the dialogue key and the dialogue, speech and line numbers, and ShowSpeech, which reads them,
 * must come after. It shows either the first page of a long line or the whole line with its
 * answers. A press runs the action stored in first_ or second_, which leads to the next page, the
 * next speech or the end, and these actions are replaced as the talk moves on. No list of speeches
 * exists: the talk ends where the texts have no line for a following speech.
 */
#include "ui/quests/quest_dialogue.h"

#include "core/events/global_events.h"
#include "core/events/quest_events.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "core/text/string_separator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/trade/traider_npc.h"
#include "model/items/chest.h"
#include "model/items/helmet.h"
#include "model/items/item.h"
#include "model/items/pants.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "player/appearance/npc_customize.h"
#include "ui/quests/quest_talk.h"
#include "ui/switchboard/ui_global_controller.h"

#include <fmt/format.h>

namespace greyfen {
namespace {

// Set in OnCreate and reset in OnDestroy by the window it points to, so a window that lost its
// place cannot unregister its successor.
engine::Ref<QuestDialogue> instance;

// Adds what GetCopy returns, not the NPC's own item pointer. An empty slot adds nothing, so the
// doll's list gets no null for it.
template <class T>
void AppendCopy(std::vector<std::shared_ptr<Item>>& items, const std::shared_ptr<T>& item) {
    if (item) items.push_back(item->GetCopy());
}

}  // namespace

// The references are optional, so the code below tests them for null before use and a window
// lacking some parts still runs.
void QuestDialogue::Describe(engine::Schema<QuestDialogue>& schema) {
    schema.Optional("container", &QuestDialogue::container);
    schema.Optional("dialogueText", &QuestDialogue::dialogueText);
    schema.Optional("button_1", &QuestDialogue::button_1);
    schema.Optional("button_2", &QuestDialogue::button_2);
    schema.Optional("button_3", &QuestDialogue::button_3);
    schema.Optional("button_1Text", &QuestDialogue::button_1Text);
    schema.Optional("button_2Text", &QuestDialogue::button_2Text);
    schema.Optional("button_3Text", &QuestDialogue::button_3Text);
    schema.Optional("npcName", &QuestDialogue::npcName);
    schema.Optional("portret", &QuestDialogue::portret);
    schema.Optional("ConnectedDoll", &QuestDialogue::ConnectedDoll);
    schema.Action("PressFirst", &QuestDialogue::PressFirst);
    schema.Action("PressSecond", &QuestDialogue::PressSecond);
    schema.Action("FinishDialogue", &QuestDialogue::FinishDialogue);
    schema.Action("CloseDialogue", &QuestDialogue::CloseDialogue);
}

QuestDialogue* QuestDialogue::Instance() { return instance.Get(); }

std::string QuestDialogue::LineKey(const std::string& dialogueKey, int dialogue, int speech, int line) {
    return fmt::format("{}.Dialogue{}Speech{}Line{}", dialogueKey, dialogue, speech, line);
}

// The answer number chosen here becomes the line number of the next speech: Speech1Answer2 leads
// to Speech2Line2.
std::string QuestDialogue::AnswerKey(const std::string& dialogueKey, int dialogue, int speech, int answer) {
    return fmt::format("{}.Dialogue{}Speech{}Answer{}", dialogueKey, dialogue, speech, answer);
}

void QuestDialogue::OnCreate() {
    // The window of a game scene that is being unloaded gives way to the new scene's.
    if (const QuestDialogue* current = instance.Get(); !current || current->Owner().GetScene().Unloading())
        instance = this;
}

// A second window removes its whole object, not just this component. The unloading test matches
// the one in OnCreate, so a new scene's window is not destroyed because of one that is going away.
void QuestDialogue::Start() {
    const QuestDialogue* current = instance.Get();
    if (current && current != this && !current->Owner().GetScene().Unloading()) Owner().Destroy();
}

void QuestDialogue::OnDestroy() {
    ClearButtonActions();
    if (instance.Get() == this) instance.Reset();
}

bool QuestDialogue::IsOpen() const {
    const engine::SceneObject* window = container.Get();
    return window && window->ActiveSelf();
}

// --- Opening ----------------------------------------------------------------------------------------------------

void QuestDialogue::InitDialogue(const std::string& dialogueKey, int currentDialogueId, NPC* creature) {
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) {
        switchboard->DeactivateControlCanvas();
        switchboard->ResetJoystick();
    }
    if (engine::UiImage* face = portret.Get()) {
        const engine::SpriteRenderer* shown = creature ? creature->Portret.Get() : nullptr;
        face->SetSprite(shown ? shown->GetSprite() : nullptr);
        // Without an NPC or a sprite the portrait object is hidden, so no earlier face stays in
        // view.
        face->Owner().SetActive(face->GetSprite() != nullptr);
    }
    if (creature) DressDoll(*creature);
    // An earlier talk may have left the second button hidden. ShowSpeech below hides it again if
    // the first line has several pages.
    ShowButton(button_2.Get(), true);
    dialogueKey_ = dialogueKey;
    currentDialogueID = currentDialogueId;
    currentDialogueSpeechID = 1;
    lineId = 1;
    SetLabel(npcName.Get(), creature ? L::Localize("Creatures." + creature->EntityName) : std::string());
    SetLabel(button_3Text.Get(), L::Localize("MainQuest.Cancel"));
    ClearButtonActions();
    ShowSpeech();
    if (engine::SceneObject* window = container.Get()) window->SetActive(true);
    // Kept for FinishDialogue, which reports this NPC to the quest hub; it may be null.
    currentNPC = creature;
    SoundManager::PlaySound(kOpenSound);
}

void QuestDialogue::DressDoll(NPC& creature) {
    NPCEquipment* doll = ConnectedDoll.Get();
    if (!doll) return;
    // Each conversation dresses the doll anew: nothing of an earlier NPC's outfit stays on it.
    doll->NpcItems.clear();
    const NPCEquipment* outfit = creature.Owner().GetComponent<NPCEquipment>();
    const engine::SpriteRenderer* face = creature.Portret.Get();
    // A trader's clothes come from its TraiderNPC fields even if it also has NPCEquipment, which
    // then supplies just the weapon. Other NPCs are shown without their weapon.
    if (const auto* trader = creature.Owner().GetComponent<TraiderNPC>()) {
        AppendCopy(doll->NpcItems, trader->TraiderHead);
        AppendCopy(doll->NpcItems, trader->TraiderChest);
        AppendCopy(doll->NpcItems, trader->TraiderBackback);
        AppendCopy(doll->NpcItems, trader->TraiderPants);
        if (outfit) AppendCopy(doll->NpcItems, outfit->Weapon);
    } else if (outfit) {
        AppendCopy(doll->NpcItems, outfit->Helmet);
        AppendCopy(doll->NpcItems, outfit->Chest);
        AppendCopy(doll->NpcItems, outfit->Pants);
    }
    NPCCustomize* looks = doll->nPCCustomize.Get();
    if (!looks) return;
    // The doll wears the NPC's own face, so that no earlier NPC's head stays on it either.
    if (engine::SpriteRenderer* head = looks->head.Get(); head && face && face->GetSprite())
        head->SetSprite(face->GetSprite());
    // Comes last because it is handed the finished item list.
    looks->UpdateNPCEquipment(doll->NpcItems);
}

void QuestDialogue::OpenCurrentDialogue(NPC* currentCreature) {
    const std::optional<QuestTalk> talk = QuestTalk::Current();
    if (!talk) {
        engine::Log::Info("1");
        return;
    }
    lineId = 1;
    currentDialogueID = talk->dialogueId;
    currentDialogueSpeechID = 1;
    dialogueKey_ = talk->dialogueKey;
    SetLabel(button_3Text.Get(), L::Localize("MainQuest.Cancel"));
    ClearButtonActions();
    // A first speech without a second answer offers only the first.
    if (ShowSpeech() && !L::Has(AnswerKey(dialogueKey_, currentDialogueID, 1, 2))) {
        // Has to follow ShowSpeech, whose WireAnswers has just shown the button and given it an
        // action. A paged speech returns false and has already hidden the button.
        second_ = nullptr;
        ShowButton(button_2.Get(), false);
    }
    if (engine::SceneObject* window = container.Get()) window->SetActive(true);
    currentNPC = currentCreature;
}

// --- Speeches and pages -----------------------------------------------------------------------------------------

bool QuestDialogue::ShowSpeech() {
    const std::string line = L::Localize(LineKey(dialogueKey_, currentDialogueID, currentDialogueSpeechID, lineId));
    const std::vector<std::string> pages = StringSeparator::SeparateString(line);
    // With one page or none the unsplit line is shown, so pages[0] is read only when it exists.
    if (pages.size() > 1) {
        SetLabel(dialogueText.Get(), pages[0]);
        // Page 0 is already on display, so "next" starts at index 1.
        WireNext(pages, 1);
        ShowButton(button_2.Get(), false);
        return false;
    }
    SetLabel(dialogueText.Get(), line);
    WireAnswers();
    return true;
}

// The action holds its own copies of the pages and the key, because the caller's vector may be
// gone by the time the button is pressed.
void QuestDialogue::WireNext(const std::vector<std::string>& pages, int nextIndex) {
    SetLabel(button_1Text.Get(), L::Localize("MainQuest.Next"));
    const std::string key = dialogueKey_;
    first_ = [this, pages, nextIndex, key] { ContinueNpcSpeech(pages, nextIndex, key); };
}

void QuestDialogue::WireAnswers() {
    const int speech = currentDialogueSpeechID;
    SetLabel(button_1Text.Get(), L::Localize(AnswerKey(dialogueKey_, currentDialogueID, speech, 1)));
    SetLabel(button_2Text.Get(), L::Localize(AnswerKey(dialogueKey_, currentDialogueID, speech, 2)));
    ShowButton(button_2.Get(), true);
    // Only Line1 of the next speech is looked up, and it decides for both answers. If Speech2Line1
    // exists, answer 1 leads to Speech2Line1 and answer 2 to Speech2Line2; if it does not, both
    // answers end the talk.
    if (L::Has(LineKey(dialogueKey_, currentDialogueID, speech + 1, 1))) {
        const std::string key = dialogueKey_;
        first_ = [this, key] { ContinueDialogue(key, 1); };
        second_ = [this, key] { ContinueDialogue(key, 2); };
    } else {
        first_ = [this] { FinishDialogue(); };
        second_ = [this] { FinishDialogue(); };
    }
}

// Answer 2 to speech 1 arrives with lineID 2, the speech number rises to 2, and ShowSpeech reads
// Speech2Line2. For a paged speech ShowSpeech returns false, and the sound waits for the next page
// turn.
void QuestDialogue::ContinueDialogue(const std::string& dialogueKey, int lineID) {
    ClearButtonActions();
    dialogueKey_ = dialogueKey;
    lineId = lineID;
    ++currentDialogueSpeechID;
    if (ShowSpeech()) SoundManager::PlaySound(kSpeechSound);
}

void QuestDialogue::ContinueNpcSpeech(const std::vector<std::string>& dialogueParts, int speechIndex,
                                      const std::string& dialogueKey) {
    // This destroys the closure stored in first_. On a press the reference parameters point into
    // the copy that PressFirst is running, so they stay valid.
    ClearButtonActions();
    if (speechIndex < 0 || speechIndex >= static_cast<int>(dialogueParts.size())) return;
    dialogueKey_ = dialogueKey;
    SetLabel(dialogueText.Get(), dialogueParts[static_cast<std::size_t>(speechIndex)]);
    // With three pages, index 1 wires "next" to index 2; at index 2 the test 3 < 3 fails and the
    // answers appear.
    if (speechIndex + 1 < static_cast<int>(dialogueParts.size()))
        WireNext(dialogueParts, speechIndex + 1);
    else
        WireAnswers();
    SoundManager::PlaySound(kSpeechSound);
}

// --- The end ----------------------------------------------------------------------------------------------------

void QuestDialogue::FinishDialogue() {
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->ActivateControlCanvas();
    if (engine::SceneObject* window = container.Get()) window->SetActive(false);
    ClearButtonActions();
    // The events go out after the window is closed and the actions are cleared, so a listener that
    // opens another talk does not have it closed or unwired by the lines above. Delivery is sent
    // before the talk.
    QuestEvents& hub = GlobalEvents::QuestEvents();
    hub.SendOnItemDelivered();
    hub.SendOnCreatureTalk(currentNPC.Get());
    SoundManager::PlaySound(kFinishSound);
}

void QuestDialogue::CloseDialogue() {
    if (engine::SceneObject* window = container.Get()) window->SetActive(false);
    ClearButtonActions();
    // A cancelled talk gives the controls back as a finished one does.
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->ActivateControlCanvas();
}

void QuestDialogue::PressFirst() {
    // The action may wire the buttons anew: it runs from a copy.
    if (const std::function<void()> action = first_) action();
}

// Runs from a copy as PressFirst does, since ContinueDialogue and FinishDialogue clear second_
// while the action is still running.
void QuestDialogue::PressSecond() {
    if (const std::function<void()> action = second_) action();
}

// Labels and button visibility stay as they are; a press does nothing until an action is wired
// again.
void QuestDialogue::ClearButtonActions() {
    first_ = nullptr;
    second_ = nullptr;
}

void QuestDialogue::SetLabel(engine::UiText* label, const std::string& text) {
    if (label) label->SetText(text);
}

void QuestDialogue::ShowButton(engine::Button* button, bool shown) {
    if (button) button->Owner().SetActive(shown);
}

}  // namespace greyfen
