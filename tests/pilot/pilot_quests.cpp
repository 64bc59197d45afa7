// The main quests and the side quests as a playthrough sees them, and the quest reports that play cannot make yet.
#include "pilot/pilot_quests.h"
#include "pilot/command_line.h"
#include "pilot/pilot.h"

#include "app/game.h"
#include "core/events/global_events.h"
#include "core/events/quest_events.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "model/items/item_enums.h"
#include "npc/npc.h"
#include "player/stats/player_stats.h"
#include "quests/main_quests/main_quest.h"
#include "quests/main_quests/main_quest_manager.h"
#include "quests/main_quests/quest_info.h"
#include "quests/main_quests/steps/quest_step.h"
#include "quests/side_quests/quest.h"
#include "quests/side_quests/quest_factions.h"
#include "quests/side_quests/quest_factions_slot.h"
#include "quests/side_quests/quest_slot.h"
#include "quests/side_quests/quests_controller.h"

#include <nlohmann/json.hpp>

#include <string>
#include <typeinfo>

namespace pilot {
namespace {

// Shows quest progress as JSON and raises quest events by hand. The quests query reads the main
// quests from MainQuestManager and the sidequests query reads the slots of QuestsController, both
// from the live objects at each call. QuestCommand goes the other way: it sends a report to the
// shared quest hub and runs a frame before it returns. The queries change nothing, so their
// answers before and after a command can be compared.
std::string KindOf(const greyfen::QuestStep& step) {
    // On a polymorphic object typeid gives the actual step type, not QuestStep. How the name is
    // spelled depends on the implementation, for instance with the namespace in front, so the loop
    // looks for the bare class name inside it. A step type that is not in the list comes back
    // under its raw name, so new types belong in the list.
    const std::string name = typeid(step).name();
    for (const char* kind : {"ClaimRewardQuestStep", "DoActionQuestStep", "FindNpcQuestStep", "ItemsToDeliverQuestStep",
                             "KillNpcQuestStep", "TalkToNpcQuestStep", "VisitLocationQuestStep"})
        if (name.find(kind) != std::string::npos) return kind;
    return name;
}

// Joins the quest's own record with the step objects that the manager holds for it. The live entry
// lists those objects, while steps is the number of steps in the quest's definition, so the two
// need not agree. The current entry compares addresses, so it is true only for the very object
// that the manager calls current.
nlohmann::json QuestState(const greyfen::MainQuestManager& manager, const greyfen::MainQuest& quest) {
    nlohmann::json steps = nlohmann::json::array();
    for (const greyfen::QuestStep* step : manager.StepsOf(quest.Id()))
        steps.push_back({{"kind", KindOf(*step)},
                         {"index", step->stepIndex},
                         {"additional", step->IsAdditionalQuest},
                         {"finished", step->IsFinished},
                         {"toDo", step->ComposeDescription()}});
    nlohmann::json states = nlohmann::json::array();
    for (const auto& state : quest.questStepStates) states.push_back(state.state);
    return {{"id", quest.Id()},
            {"state", greyfen::EnumName(quest.State)},
            {"step", quest.currentQuestStepIndex},
            {"steps", quest.Info->QuestSteps.size()},
            {"additionalStep", quest.currentAdditionalQuestStepIndex},
            {"additionalInitialized", quest.additionalQuestInitialized},
            {"current", manager.CurrentMainQuest() == &quest},
            {"stepStates", states},
            {"live", steps}};
}

/// The slot's hand-in button is shown.
template <class Slot>
bool HandInShown(const Slot& slot) {
    // A template, because board slots and faction slots are separate types that share the member
    // rewardBtn. A missing button counts as not shown.
    return slot.rewardBtn && slot.rewardBtn->Owner().ActiveInHierarchy();
}

/// Every board and faction slot of the scene's quest controller, in order (null for a free one), and the
/// player's reputation with each faction.
nlohmann::json SideQuests() {
    // The empty containers are made up front, so a reader finds all three keys even without player
    // stats or a quest controller.
    nlohmann::json state{{"board", nlohmann::json::array()},
                         {"factions", nlohmann::json::array()},
                         {"reputation", nlohmann::json::object()}};
    if (const greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance())
        for (const auto& relation : stats->playerFractionRelations)
            state["reputation"][relation.FractionName] = relation.FractionReputation;
    const greyfen::QuestsController* controller = greyfen::QuestsController::singleton();
    // The reputations are already filled in here, so they are reported without a controller too.
    if (!controller) return state;
    for (const auto& slot : controller->questSlot) {
        if (!slot || !slot->HasQuest()) {
            // The null holds the free slot's place, so an index in the array is the slot's index:
            // a lone quest in the third slot gives null, null, quest.
            state["board"].push_back(nullptr);
            continue;
        }
        const greyfen::Quest& quest = *slot->quest;
        // The kind is the enum's number and not its name, so reordering the enum changes what a
        // playthrough reads.
        state["board"].push_back({{"kind", static_cast<int>(quest.questType)},
                                  {"name", quest.QuestNamekey},
                                  {"target", quest.TargetNamekey},
                                  {"location", quest.LocationNamekey},
                                  {"count", quest.CurrentValue},
                                  {"wanted", quest.TargetValue},
                                  {"money", quest.rewardMoney},
                                  {"exp", quest.rewardExp},
                                  {"handIn", HandInShown(*slot)}});
    }
    for (const auto& slot : controller->questFactionsSlot) {
        if (!slot || !slot->HasQuest()) {
            state["factions"].push_back(nullptr);
            continue;
        }
        const greyfen::QuestFactions& quest = *slot->quest;
        // A faction quest has two pairs of progress numbers, count against wanted and items
        // against itemsWanted, where a board quest has one.
        state["factions"].push_back({{"kind", static_cast<int>(quest.questType)},
                                     {"name", quest.questNamekey},
                                     {"faction", quest.FactionName()},
                                     {"target", quest.targetNamekey},
                                     {"location", quest.locationNamekey},
                                     {"count", quest.currentValue},
                                     {"wanted", quest.targetValue},
                                     {"item", quest.targetItemNamekey},
                                     {"items", quest.currentItemValue},
                                     {"itemsWanted", quest.targetItemValue},
                                     {"rubles", quest.rewRubles},
                                     {"exp", quest.rewExp},
                                     {"complete", slot->complete},
                                     {"handIn", HandInShown(*slot)}});
    }
    return state;
}

/// The first NPC of that entity name in the loaded scenes.
greyfen::NPC* CreatureNamed(Pilot& pilot, const std::string& entity) {
    engine::SceneManager& scenes = pilot.GetGame().GetEngine().Scenes();
    // An NPC being destroyed is skipped, so that a living one of the same name is found instead.
    for (greyfen::NPC* npc : scenes.FindComponents<greyfen::NPC>(true))
        if (npc && !npc->Owner().Destroying() && npc->EntityName == entity) return npc;
    return nullptr;
}

}  // namespace

void AddQuestQueries(Pilot& pilot) {
    // "quests": every main quest in the order of its definition, or one: "state quests ID".
    pilot.AddQuery("quests", [](Pilot&, const std::string& argument) -> nlohmann::json {
        const greyfen::MainQuestManager* manager = greyfen::MainQuestManager::Instance();
        // No manager gives null and an ID that fits no quest gives an empty array, so the two can
        // be told apart. The lambda spells out its return type because it returns both nullptr and
        // JSON.
        if (!manager) return nullptr;
        nlohmann::json quests = nlohmann::json::array();
        for (const greyfen::MainQuest* quest : manager->Quests())
            if (argument.empty() || quest->Id() == argument) quests.push_back(QuestState(*manager, *quest));
        return quests;
    });
    pilot.AddQuery("sidequests", [](Pilot&, const std::string&) { return SideQuests(); });
}

void QuestCommand(Pilot& pilot, const CommandLine& command) {
    const std::string what = command.Word(0, "report");
    greyfen::QuestEvents& hub = greyfen::GlobalEvents::QuestEvents();
    if (what == "talk") {
        greyfen::NPC* npc = CreatureNamed(pilot, command.Word(1, "entity"));
        if (!npc) throw PilotError("quest talk: no NPC " + command.Word(1, "entity") + " in the loaded scenes");
        hub.SendOnCreatureTalk(npc);
    } else if (what == "deliver") {
        hub.SendOnItemDelivered();
    } else if (what == "claim") {
        hub.SendOnRewardClaimed();
    } else if (what == "action") {
        const std::string name = command.Word(1, "action");
        bool known = false;
        // There is no break after a match: the whole table is gone through, and known records that
        // a report went out.
        for (const auto& [action, actionName] : engine::EnumNames<greyfen::ActionType>::values)
            if (name == actionName) {
                hub.SendOnActionPerformed(action);
                known = true;
            }
        if (!known) throw PilotError("quest action: no action " + name);
    } else {
        throw PilotError("quest: talk ENTITY, deliver, claim or action TYPE, not " + what);
    }
    // Unknown reports and failed lookups throw before this line, so the frame runs only after an
    // event was sent. The game thus moves on once before the next command looks at it.
    pilot.Frames(1);
}

}  // namespace pilot
