#pragma once

#include "quests/main_quests/steps/quest_step.h"

#include <string>

namespace greyfen {

class NPC;

/// Finishes when the player has talked with an NPC of the named kind.
class TalkToNpcQuestStep final : public QuestStep {
public:
    static void Describe(engine::Schema<TalkToNpcQuestStep>& schema);

    /// The NPC template whose kind is to be talked to.
    std::string NpcToTalkTo;
    /// The number of the conversation in the quest's texts.
    int DialogueID = 0;
    /// The sector scene ("Sector13") in which the NPC stands, as the content check proves.
    std::string sector;

    void SetQuestStepState(const std::string& state) override;
    std::string ComposeDescription() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreatureTalk(NPC* npc);
};

}  // namespace greyfen
