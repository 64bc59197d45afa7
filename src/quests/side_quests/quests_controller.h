#pragma once

#include "core/saves/session_data.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace greyfen {

class Artifact;
class CharacterInventory;
class Location;
class NPC;
class QuestFactions;
class QuestFactionsSlot;
class QuestSlot;
class Quest;

/// The board and faction quests of the game scene: it generates them into free slots, counts the kills and
/// captures they ask for, restores them when the scene starts and writes the faction quests into the
/// character's save record.
class QuestsController final : public engine::Component {
public:
    static void Describe(engine::Schema<QuestsController>& schema);

    /// The scene's controller, or nullptr.
    static QuestsController* singleton();

    /// What a generator needs of a creature template: whom to kill, its level and the trophy it leaves.
    struct Creature {
        std::string entityName;
        int level = 1;
        /// The name of its trophy when that is a stuff item; empty for none.
        std::string trophyName;
    };

    /// The templates of the two record objects; empty: a plain object with the record.
    std::string questPref;
    std::string questFactionsPref;
    std::vector<engine::Ref<QuestSlot>> questSlot;
    std::vector<engine::Ref<QuestFactionsSlot>> questFactionsSlot;
    /// Artifact name keys by tier: common, rare, legend, mythical.
    std::vector<std::string> artifactsNamekeys;
    std::vector<std::string> artifactsRareNamekeys;
    std::vector<std::string> artifactsLegendNamekeys;
    std::vector<std::string> artifactsMythNamekeys;
    /// The task list beside the map (a component that is a QuestTaskList); none: nothing is told.
    engine::Ref<engine::Component> miniMapTasks;
    /// Raised after every reported capture.
    engine::Event<> OnAnomalyCaptured;
    /// Reads a creature template; by default its outline. Tests give their own.
    std::function<std::optional<Creature>(const std::string& templatePath)> creatureOf;

    // --- Generation ---------------------------------------------------------------------------------------------
    /// One board quest into the first free board slot; nothing when none is free.
    void GenerateRandomQuest();
    /// One faction quest of the NPC's faction: k = 0 a hunt, k = 1 artifacts.
    void GenerateRandomFactionsQuest(NPC* npc, int k);

    // --- Progress -----------------------------------------------------------------------------------------------
    /// Counts a death for the hunts and clean-ups that name the creature; a death from before this player came
    /// into the room is not counted.
    void ReceiveEnemyDead(NPC* npc);
    void ReceiveAnomalyCaptured(const Artifact& artifact);
    /// Counts a capture by the artifact's name key.
    void ReceiveAnomalyCaptured(const std::string& artifactName);

    // --- Slots --------------------------------------------------------------------------------------------------
    void AddQuest(Quest& quest);
    void AddFactionsQuest(QuestFactions& questFactions);
    /// The free slots of each list.
    int GetQuestsCount() const;
    int GetFactionsQuestsCount() const;
    bool CheckFreeQuestSlots() const;
    /// A faction slot holds a quest of the faction named f with the name key n.
    bool FindQuestFaction(const std::string& f, const std::string& n) const;
    /// The same, and that slot is complete.
    bool CheckQuestStatus(const std::string& f, const std::string& n) const;
    /// Every complete slot holding such a quest hands it in.
    void TakeRewardFactionsQuests(const std::string& f, const std::string& n);
    void UpdateFactionsQuests();
    /// Every board slot with a quest hands it in.
    void DeleteAllQuests();

    // --- Persistence --------------------------------------------------------------------------------------------
    void SaveFactionQuests();
    std::vector<SessionData::FactionQuestData> GetFactionQuestData() const;
    void LoadFactionQuests(const SessionData& sessionData);
    void UpdateMiniMapQuests();

    /// The scene name of a drawn location and the key it is looked up by (the bar stands for the first sector).
    struct DrawnLocation {
        std::string scene;
        std::shared_ptr<const Location> location;
    };

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCaptured(Artifact* artifact);
    std::optional<DrawnLocation> DrawLocation() const;
    std::optional<Creature> DrawCreature(const Location* location) const;
    std::optional<Creature> ReadCreature(const std::string& path) const;
    Quest* MakeQuest();
    QuestFactions* MakeFactionsQuest(engine::SceneObject& parent);

    engine::Ref<CharacterInventory> characterInventory_;
    static inline engine::Ref<QuestsController> singleton_;
};

}  // namespace greyfen
