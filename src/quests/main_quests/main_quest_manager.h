#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// Keeps the main quests of the game scene and starts those whose requirements the player now meets.
class MainQuestManager final : public engine::Component {
public:
    static void Describe(engine::Schema<MainQuestManager>&) {}

    /// The manager of the game scene, or nullptr.
    static MainQuestManager* Instance();

    /// Returns at once and starts one start check, which waits 2000 ms and then ends: the main quests are
    /// not part of the game yet, so the check has nothing to walk, start or save. Several checks may wait at
    /// once (one for each level gained). Nothing without a manager.
    static void TryToStartQuest();

    /// Start checks still waiting for their 2000 ms.
    int PendingChecks() const { return pendingChecks_; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Task<> CheckQuestsLater();

    int pendingChecks_ = 0;
};

}  // namespace greyfen
