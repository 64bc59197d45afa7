#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class SceneObject;
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

class NPC;
class NPCEquipment;

/// The main story's conversation window: the NPC's portrait, a doll in the NPC's outfit, its name, its lines and
/// up to two answers beside a cancel button. A conversation is kept in the texts under keys made of a dialogue
/// key, a dialogue number, a speech number and the answer that led to the speech; a long line is shown in pages.
/// When the speeches run out the window closes and tells the quest hub that the player talked with the NPC and
/// handed over what was asked for. One window serves the game scene.
class QuestDialogue final : public engine::Component {
public:
    static void Describe(engine::Schema<QuestDialogue>& schema);

    /// The first window of the run that still lives, or nullptr.
    static QuestDialogue* Instance();

    /// The window that is shown and hidden.
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::UiText> dialogueText;
    /// The first answer (or "next"), the second answer, and cancel, each with its label.
    engine::Ref<engine::Button> button_1;
    engine::Ref<engine::Button> button_2;
    engine::Ref<engine::Button> button_3;
    engine::Ref<engine::UiText> button_1Text;
    engine::Ref<engine::UiText> button_2Text;
    engine::Ref<engine::UiText> button_3Text;
    engine::Ref<engine::UiText> npcName;
    engine::Ref<engine::UiImage> portret;
    /// A doll for show, dressed in the outfit of the NPC being talked to.
    engine::Ref<NPCEquipment> ConnectedDoll;

    /// The NPC being talked to.
    engine::Ref<NPC> currentNPC;
    int currentDialogueID = 0;
    int currentDialogueSpeechID = 1;
    int lineId = 1;

    /// The sounds of an opening, of each new speech or page, and of the end.
    static constexpr const char* kOpenSound = "Event";
    static constexpr const char* kSpeechSound = "Message2";
    static constexpr const char* kFinishSound = "Quest";

    /// The text key of speech S of dialogue D under K, reached by answer L of the speech before (1 for the first).
    static std::string LineKey(const std::string& dialogueKey, int dialogue, int speech, int line);
    /// The text key of answer 1 or 2 to speech S.
    static std::string AnswerKey(const std::string& dialogueKey, int dialogue, int speech, int answer);

    /// Opens the window at speech 1 of that dialogue with the NPC: hides the controls, shows the NPC's portrait,
    /// outfit and name, and plays the opening sound.
    void InitDialogue(const std::string& dialogueKey, int currentDialogueId, NPC* creature);
    /// Opens the current main quest's talk in the window, leaving the portrait, doll, name and controls as they
    /// are; logs "1" and does nothing when the current main step is no talk.
    void OpenCurrentDialogue(NPC* currentCreature);
    /// The answer of that line was chosen: on to the next speech.
    void ContinueDialogue(const std::string& dialogueKey, int lineID);
    /// Shows page speechIndex of the current speech's pages.
    void ContinueNpcSpeech(const std::vector<std::string>& dialogueParts, int speechIndex,
                           const std::string& dialogueKey);
    /// Ends the conversation: the controls come back, the window closes and the quest hub hears of the delivery
    /// and of the talk with the NPC.
    void FinishDialogue();
    /// Hides the window and clears the answers' actions; the controls come back, and the quest hub hears nothing.
    void CloseDialogue();

    /// The authored clicks of the answer buttons.
    void PressFirst();
    void PressSecond();

    bool IsOpen() const;
    const std::string& DialogueKey() const { return dialogueKey_; }
    /// Whether the answer button has an action.
    bool FirstHasAction() const { return static_cast<bool>(first_); }
    bool SecondHasAction() const { return static_cast<bool>(second_); }

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ClearButtonActions();
    /// Shows speech S reached by line L: its first page with "next", or the whole line with its answers (true).
    bool ShowSpeech();
    /// The answers of speech S on both buttons, leading on when another speech follows, else to the end.
    void WireAnswers();
    void WireNext(const std::vector<std::string>& pages, int nextIndex);
    void DressDoll(NPC& creature);
    void SetLabel(engine::UiText* label, const std::string& text);
    void ShowButton(engine::Button* button, bool shown);

    std::string dialogueKey_;
    std::function<void()> first_;
    std::function<void()> second_;
};

}  // namespace greyfen
