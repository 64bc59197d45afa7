/*
 * Gives the kinds of main-quest step their finishing conditions, their to-do texts and, where
 * needed, their objects in the sector. While enabled, a step listens to an event; typically its
 * handler compares what the event carries with the step's own fields and calls FinishQuestStep on
 * a match. NPCs are matched by entity name and not by object. The item step also tracks what was
 * found and what is carried, and the NPC-finding step numbers its spawn requests, because a sector
 * can change while one is waiting.
 */
#include "core/events/global_events.h"
#include "core/events/quest_events.h"
#include "core/log/game_log.h"
#include "core/text/color_to_hex.h"
#include "core/text/localize.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/item_enums.h"
#include "model/items/item_rarity_colors.h"
#include "npc/npc.h"
#include "npc/spawn/enemy_factory.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "quests/main_quests/quest_triggers.h"
#include "quests/main_quests/steps/claim_reward_quest_step.h"
#include "quests/main_quests/steps/do_action_quest_step.h"
#include "quests/main_quests/steps/find_npc_quest_step.h"
#include "quests/main_quests/steps/items_to_deliver_quest_step.h"
#include "quests/main_quests/steps/kill_npc_quest_step.h"
#include "quests/main_quests/steps/talk_to_npc_quest_step.h"
#include "quests/main_quests/steps/visit_location_quest_step.h"

#include <algorithm>

namespace greyfen {
namespace {

QuestEvents& Hub() { return GlobalEvents::QuestEvents(); }

std::string ToDo(const QuestStep& step) { return L::Localize("MainQuest." + step.ToDoDescriptionKey); }

/// "[Name]" in yellow after a to-do text.
std::string Named(const std::string& key) { return " <color=yellow>[" + L::Localize(key) + "]</color>"; }

// Compares entity names, so any NPC of the kind will do, not one particular object. EntityNameOf
// gives an empty name for a template that it cannot read; because an unnamed NPC is turned away
// first, such a template matches nobody.
bool IsKind(const NPC* npc, const std::string& npcTemplate) {
    if (!npc || npc->EntityName.empty()) return false;
    return npc->EntityName == QuestStep::EntityNameOf(npcTemplate);
}

// Goes from the local character through its controller to the inventory, and falls back on the
// shared instance when a link of that chain is missing. Callers test the result for null.
CharacterInventory* LocalInventory() {
    if (Character* character = PlayerFactory::LocalCharacter())
        if (InventorySystemController* controller = character->InventorySystemController.Get())
            if (CharacterInventory* inventory = controller->characterInventory.Get()) return inventory;
    return CharacterInventory::Instance();
}

}  // namespace

// --- claim reward -------------------------------------------------------------------------------------------

void ClaimRewardQuestStep::Describe(engine::Schema<ClaimRewardQuestStep>& schema) { schema.Inherit<QuestStep>(); }

void ClaimRewardQuestStep::OnEnable() {
    // The base call subscribes the step to scene loads, and the kind adds its own event after it;
    // OnDisable undoes both in reverse. The other kinds below keep the same order, and each Add
    // needs its Remove with the same object and method.
    QuestStep::OnEnable();
    Hub().OnRewardClaimed.Add(this, &ClaimRewardQuestStep::RewardClaimed);
}

void ClaimRewardQuestStep::OnDisable() {
    Hub().OnRewardClaimed.Remove(this, &ClaimRewardQuestStep::RewardClaimed);
    QuestStep::OnDisable();
}

// There is no progress between waiting and finished, so a saved text has nothing to restore here.
void ClaimRewardQuestStep::SetQuestStepState(const std::string&) {}

std::string ClaimRewardQuestStep::ComposeDescription() const { return L::Localize("MainQuest.ClaimReward") + " \n"; }

// --- do action ----------------------------------------------------------------------------------------------

void DoActionQuestStep::Describe(engine::Schema<DoActionQuestStep>& schema) {
    schema.Inherit<QuestStep>();
    schema.Optional("actionType", &DoActionQuestStep::actionType);
}

void DoActionQuestStep::OnEnable() {
    QuestStep::OnEnable();
    Hub().OnActionPerformed.Add(this, &DoActionQuestStep::ActionPerformed);
}

void DoActionQuestStep::OnDisable() {
    Hub().OnActionPerformed.Remove(this, &DoActionQuestStep::ActionPerformed);
    QuestStep::OnDisable();
}

void DoActionQuestStep::ActionPerformed(ActionType action) {
    if (action == actionType) FinishQuestStep();
}

void DoActionQuestStep::SetQuestStepState(const std::string&) {}

std::string DoActionQuestStep::ComposeDescription() const {
    std::string text = ToDo(*this);
    if (actionType == ActionType::CreateBed) text += " " + L::Localize("DescWords.Bed");
    return text;
}

// --- find NPC -----------------------------------------------------------------------------------------------

void FindNpcQuestStep::Describe(engine::Schema<FindNpcQuestStep>& schema) {
    schema.Inherit<QuestStep>();
    schema.Optional("NpcToFind", &FindNpcQuestStep::NpcToFind);
    schema.Optional("questNpcFinder", &FindNpcQuestStep::questNpcFinder);
    schema.Optional("SpawnPosition", &FindNpcQuestStep::SpawnPosition);
    schema.Optional("sector", &FindNpcQuestStep::sector);
}

NPC* FindNpcQuestStep::SpawnedNpc() const { return spawned_.Get(); }

void FindNpcQuestStep::OnEnable() {
    QuestStep::OnEnable();
    Hub().OnCreatureFound.Add(this, &FindNpcQuestStep::FindCreature);
}

void FindNpcQuestStep::OnDisable() {
    // A spawn already waiting goes on while the step is hidden: shown again, the step does not ask for another.
    Hub().OnCreatureFound.Remove(this, &FindNpcQuestStep::FindCreature);
    QuestStep::OnDisable();
}

// Runs when the step starts or is shown again and after each load of its sector, so it must tell
// whether an NPC is already there. One standing in a scene that is not unloading is kept, and a
// spawn on its way into this same scene is left to finish; otherwise a new request begins.
void FindNpcQuestStep::CreateSceneObjects(engine::Scene& scene) {
    if (const NPC* npc = spawned_.Get(); npc && !npc->Owner().Destroying() && !npc->Owner().GetScene().Unloading())
        return;
    if (spawning_ && spawnScene_.Get() == &scene) return;  // already on its way into this sector
    // A spawn still waiting for a sector that has gone gives way to this one.
    spawning_ = true;
    spawnScene_ = &scene;
    // The raised number makes older requests stale. If request 1 waits for a sector that goes and
    // the sector loads again, request 2 starts; when 1 resumes it sees 1 != 2 and gives up, so one
    // NPC remains.
    StartTask(SpawnLater(&scene, ++spawnRequest_));
}

void FindNpcQuestStep::SpawnEnded() {
    spawning_ = false;
    spawnScene_.Reset();
}

// Runs across two waits, the delay and the spawn itself, and checks its number and its scene again
// after each. The scene comes by value as a Ref, because the coroutine goes on after the caller
// has returned.
engine::Task<> FindNpcQuestStep::SpawnLater(engine::Ref<engine::Scene> scene, int request) {
    co_await engine::Milliseconds(kSpawnDelayMs);
    // It leaves without SpawnEnded, since spawning_ and spawnScene_ now describe the newer
    // request.
    if (request != spawnRequest_) co_return;  // a later sector load asked for its own
    EnemyFactory* factory = EnemyFactory::Find();
    if (!factory || !scene || scene->Unloading() || IsFinished) {
        SpawnEnded();
        co_return;
    }
    const glm::vec2 point = SpawnPosition ? SpawnPosition->GetRandomSpawnPoint() : Owner().Position();
    NPC* npc = co_await factory->SpawnBot(NpcToFind, point, -1);
    if (request != spawnRequest_) {
        if (npc) npc->Owner().Destroy();  // the sector went meanwhile and the new one has its own on the way
        co_return;
    }
    // Cleared before the result is looked at, so a spawn that gave no NPC does not block a later
    // request for the same scene.
    SpawnEnded();
    if (!npc || !scene || scene->Unloading()) co_return;
    // Kept before the finder is placed: if the finder fails, the error is logged and the NPC still
    // counts as spawned, so the next call does not make a second.
    spawned_ = npc;
    const std::string finder = questNpcFinder.empty() ? kDefaultFinder : questNpcFinder;
    try {
        engine::SceneObject& made = engine::Instantiate(finder, *scene);
        if (auto* watcher = made.GetComponent<QuestNpcFinder>())
            watcher->npcToFind = npc;
        else
            engine::Log::Error("[FindNpcQuestStep] {} carries no QuestNpcFinder", finder);
    } catch (const std::exception& error) {
        engine::Log::Error("[FindNpcQuestStep] {} cannot be placed: {}", finder, error.what());
    }
}

void FindNpcQuestStep::FindCreature(NPC* creature) {
    if (!IsKind(creature, NpcToFind)) return;
    GameLog::RegNewLog("You found " + creature->EntityName);
    FinishQuestStep();
}

void FindNpcQuestStep::SetQuestStepState(const std::string&) {}

std::string FindNpcQuestStep::ComposeDescription() const {
    return ToDo(*this) + ": <color=yellow>[" + L::Localize("Creatures." + EntityNameOf(NpcToFind)) + "]</color>";
}

// --- deliver items ------------------------------------------------------------------------------------------

void ItemsToDeliverQuestStep::Describe(engine::Schema<ItemsToDeliverQuestStep>& schema) {
    schema.Inherit<QuestStep>();
    schema.Optional("itemsToFind", &ItemsToDeliverQuestStep::itemsToFind);
    schema.Optional("deleteAfterDelivery", &ItemsToDeliverQuestStep::deleteAfterDelivery);
}

void ItemsToDeliverQuestStep::OnEnable() {
    QuestStep::OnEnable();
    itemsToFindAmount = static_cast<int>(itemsToFind.size());
    Hub().OnItemFound.Add(this, &ItemsToDeliverQuestStep::CheckItems);
    Hub().OnItemsDelivered.Add(this, &ItemsToDeliverQuestStep::TryToDeliverItems);
}

void ItemsToDeliverQuestStep::OnDisable() {
    Hub().OnItemFound.Remove(this, &ItemsToDeliverQuestStep::CheckItems);
    Hub().OnItemsDelivered.Remove(this, &ItemsToDeliverQuestStep::TryToDeliverItems);
    QuestStep::OnDisable();
}

// Serves both as the restore of a saved text and as the setter used by CheckAllItemsFound, so
// restoring also reports the state to the hub. Any text other than kFound leaves isFound false.
void ItemsToDeliverQuestStep::SetQuestStepState(const std::string& state) {
    isFound = state == kFound;
    ChangeState(state);
}

// Each entry with that name is marked, and nothing here clears the mark, even if the item later
// leaves the bag.
void ItemsToDeliverQuestStep::CheckItems(const std::string& itemName) {
    if (IsFinished) return;
    for (QuestItemToFind& entry : itemsToFind)
        if (entry.Namekey == itemName) entry.IsItemFound = true;
    CheckAllItemsInInventory();
}

// Tells whether the bag holds the full amounts at this moment, which is false without an
// inventory. While isFound is false it also runs CheckAllItemsFound, so a plain check can change
// and report the step's state.
bool ItemsToDeliverQuestStep::CheckAllItemsInInventory() {
    CharacterInventory* inventory = LocalInventory();
    const bool carried = inventory && std::all_of(itemsToFind.begin(), itemsToFind.end(), [&](const auto& entry) {
                             return inventory->FindAllItems(entry.Namekey) >= entry.RequiredAmount;
                         });
    if (!isFound) CheckAllItemsFound();
    return carried;
}

// Found asks less than carried: one unit marks an entry. With RequiredAmount 3 and one in the bag
// the entry is found here, while CheckAllItemsInInventory still answers false. The state is
// reported at each call, changed or not. An empty list counts as found.
bool ItemsToDeliverQuestStep::CheckAllItemsFound() {
    // What the bag holds counts as found, also when it came before the step or before a restart.
    if (CharacterInventory* inventory = LocalInventory())
        for (QuestItemToFind& entry : itemsToFind)
            if (!entry.IsItemFound && inventory->FindAllItems(entry.Namekey) > 0) entry.IsItemFound = true;
    const bool all =
        std::all_of(itemsToFind.begin(), itemsToFind.end(), [](const auto& entry) { return entry.IsItemFound; });
    SetQuestStepState(all ? kFound : kNotFound);
    return all;
}

void ItemsToDeliverQuestStep::TryToDeliverItems() {
    if (IsFinished) return;
    if (!isFound) CheckAllItemsFound();
    // Both are needed: isFound can come from a save or from items since given away, so the amounts
    // are counted again at the moment of delivery.
    if (!isFound || !CheckAllItemsInInventory()) return;
    // Asks for one removal per required unit, three calls for an amount of 3. A refusal ends only
    // that entry's loop, and the other entries are still taken. This runs before FinishQuestStep,
    // which destroys a main step's owner.
    if (deleteAfterDelivery)
        if (CharacterInventory* inventory = LocalInventory())
            for (const QuestItemToFind& entry : itemsToFind)
                for (int unit = 0; unit < entry.RequiredAmount; ++unit)
                    if (!inventory->RemoveItem(entry.ItemID)) break;
    FinishQuestStep();
}

std::string ItemsToDeliverQuestStep::ComposeDescription() const {
    std::string text = ToDo(*this) + " \n";
    const ItemRarityColors* colors = ItemRarityColors::singleton();
    for (const QuestItemToFind& entry : itemsToFind) {
        const std::string color = colors ? ColorToHex::ColorToHexCode(colors->GetRarityColor(entry.Quality), true)
                                         : ItemRarityColors::GetRarityColorHex(entry.Quality);
        // Each entry comes out as its coloured name and amount, such as "Name(3) ", with the name
        // looked up under item type and Namekey.
        text += "<color=" + color + ">" + L::Localize(EnumName(entry.ItemType) + "." + entry.Namekey) + "</color>(" +
                std::to_string(entry.RequiredAmount) + ") ";
    }
    return text;
}

// --- kill NPC -----------------------------------------------------------------------------------------------

void KillNpcQuestStep::Describe(engine::Schema<KillNpcQuestStep>& schema) {
    schema.Inherit<QuestStep>();
    schema.Optional("npcToKill", &KillNpcQuestStep::npcToKill);
    schema.Optional("sector", &KillNpcQuestStep::sector);
}

void KillNpcQuestStep::OnEnable() {
    QuestStep::OnEnable();
    GlobalEvents::onEnemyDead.Add(this, &KillNpcQuestStep::EnemyDead);
}

void KillNpcQuestStep::OnDisable() {
    GlobalEvents::onEnemyDead.Remove(this, &KillNpcQuestStep::EnemyDead);
    QuestStep::OnDisable();
}

// One death of the kind is enough, whoever caused it and wherever it happened: the event brings
// only the NPC.
void KillNpcQuestStep::EnemyDead(NPC* npc) {
    // A death replayed to a player who joined later was not made while this step waited.
    if (GlobalEvents::EnemyDeathReplayed() || !IsKind(npc, npcToKill)) return;
    FinishQuestStep();
}

void KillNpcQuestStep::SetQuestStepState(const std::string&) {}

std::string KillNpcQuestStep::ComposeDescription() const {
    return ToDo(*this) + Named("Creatures." + EntityNameOf(npcToKill));
}

// --- talk to NPC --------------------------------------------------------------------------------------------

void TalkToNpcQuestStep::Describe(engine::Schema<TalkToNpcQuestStep>& schema) {
    schema.Inherit<QuestStep>();
    schema.Optional("NpcToTalkTo", &TalkToNpcQuestStep::NpcToTalkTo);
    schema.Optional("DialogueID", &TalkToNpcQuestStep::DialogueID);
    schema.Optional("sector", &TalkToNpcQuestStep::sector);
}

void TalkToNpcQuestStep::OnEnable() {
    QuestStep::OnEnable();
    Hub().OnCreatureTalk.Add(this, &TalkToNpcQuestStep::CreatureTalk);
}

void TalkToNpcQuestStep::OnDisable() {
    Hub().OnCreatureTalk.Remove(this, &TalkToNpcQuestStep::CreatureTalk);
    QuestStep::OnDisable();
}

void TalkToNpcQuestStep::CreatureTalk(NPC* npc) {
    // The event names only the NPC, so any talk with one of the kind finishes the step.
    if (IsKind(npc, NpcToTalkTo)) FinishQuestStep();
}

void TalkToNpcQuestStep::SetQuestStepState(const std::string&) {}

std::string TalkToNpcQuestStep::ComposeDescription() const {
    return ToDo(*this) + Named("Creatures." + EntityNameOf(NpcToTalkTo));
}

// --- visit location -----------------------------------------------------------------------------------------

void VisitLocationQuestStep::Describe(engine::Schema<VisitLocationQuestStep>& schema) {
    schema.Inherit<QuestStep>();
    schema.Optional("LocationNameKey", &VisitLocationQuestStep::LocationNameKey);
    schema.Optional("TriggerZone", &VisitLocationQuestStep::TriggerZone);
    schema.Optional("markPoint", &VisitLocationQuestStep::markPoint);
    schema.Optional("sector", &VisitLocationQuestStep::sector);
}

engine::SceneObject* VisitLocationQuestStep::Zone() const { return zone_.Get(); }

void VisitLocationQuestStep::OnEnable() {
    QuestStep::OnEnable();
    Hub().OnLocationVisited.Add(this, &VisitLocationQuestStep::LocationVisited);
}

void VisitLocationQuestStep::OnDisable() {
    Hub().OnLocationVisited.Remove(this, &VisitLocationQuestStep::LocationVisited);
    QuestStep::OnDisable();
}

// After an ordinary finish of a main step this runs too, since FinishQuestStep destroys the owner.
// A zone already going, for example with its scene, is left alone.
void VisitLocationQuestStep::OnDestroy() {
    // A step that ends otherwise (its quest finished, its progress deleted) takes its zone along.
    if (engine::SceneObject* zone = zone_.Get(); zone && !zone->Destroying()) zone->Destroy();
}

void VisitLocationQuestStep::CreateSceneObjects(engine::Scene& scene) {
    if (zone_) return;
    const std::string path = TriggerZone.empty() ? kDefaultZone : TriggerZone;
    try {
        engine::SceneObject& made = engine::Instantiate(path, scene, markPoint);
        if (auto* zone = made.GetComponent<QuestTriggerZone>())
            zone->location = LocationNameKey;
        else
            engine::Log::Error("[VisitLocationQuestStep] {} carries no QuestTriggerZone", path);
        // Kept even when the template has no QuestTriggerZone, so that OnDestroy can remove the
        // object and later calls do not add another. After an exception zone_ stays empty and the
        // next load tries again.
        zone_ = &made;
    } catch (const std::exception& error) {
        engine::Log::Error("[VisitLocationQuestStep] {} cannot be placed: {}", path, error.what());
    }
}

void VisitLocationQuestStep::LocationVisited(const std::string& location) {
    if (location == LocationNameKey) FinishQuestStep();
}

void VisitLocationQuestStep::SetQuestStepState(const std::string&) {}

std::string VisitLocationQuestStep::ComposeDescription() const {
    return ToDo(*this) + Named("Location." + LocationNameKey);
}

}  // namespace greyfen
