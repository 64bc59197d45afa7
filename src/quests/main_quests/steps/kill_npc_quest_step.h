#pragma once

#include "quests/main_quests/steps/quest_step.h"

#include <string>

namespace greyfen {

class NPC;

/// Finishes when a creature of the named kind dies, whoever killed it.
class KillNpcQuestStep final : public QuestStep {
public:
    static void Describe(engine::Schema<KillNpcQuestStep>& schema);

    /// The NPC template whose kind must die.
    std::string npcToKill;
    /// The sector scene ("Sector13") in which that kind spawns, as the content check proves.
    std::string sector;

    void SetQuestStepState(const std::string& state) override;
    std::string ComposeDescription() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnemyDead(NPC* npc);
};

}  // namespace greyfen
