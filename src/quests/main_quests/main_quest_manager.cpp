/*
 * Runs the main quests from their definition files to the paid reward and keeps their progress in
 * the settings store. OnCreate builds questMap_ from the definitions and the saved records, Start
 * hooks up the quest events and recreates the steps of running quests, and a delayed check starts
 * the quests whose requirements are met. Start, advance, finish and step changes then arrive
 * through GlobalEvents::QuestEvents(), and ChangeQuestState announces and saves each new state.
 * questMap_ owns the quests, currentMainQuest_ only points into it, and the live steps are found
 * among the children of the manager's own object.
 */
#include "quests/main_quests/main_quest_manager.h"

#include "core/events/global_events.h"
#include "core/events/quest_events.h"
#include "core/popups/messenger.h"
#include "core/sound/sound_manager.h"
#include "core/text/color_to_hex.h"
#include "core/text/localize.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/data_asset.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/storage/settings_store.h"
#include "inventory/character_inventory.h"
#include "inventory/drops/drop_manager.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/item.h"
#include "model/items/item_enums.h"
#include "model/items/item_rarity_colors.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "quests/main_quests/main_quest.h"
#include "quests/main_quests/main_quest_step_state.h"
#include "quests/main_quests/quest_info.h"
#include "quests/main_quests/steps/quest_step.h"
#include "world/locations/transition_point.h"

#include <algorithm>

namespace greyfen {
namespace {

// The manager that holds the run's quests. OnCreate fills it only when no other live manager does,
// and OnDestroy clears it only for the manager it names, so a departing copy leaves it alone.
engine::Ref<MainQuestManager> instance;

// Looks the colour up by the rarity's enum name: in the ItemRarityColors singleton if there is
// one, otherwise through its static lookup, so reward texts do not depend on the singleton.
std::string RarityColorCode(const Item& item) {
    const std::string rarity = EnumName(item.rarityType);
    if (const ItemRarityColors* colors = ItemRarityColors::singleton())
        return ColorToHex::ColorToHexCode(colors->GetRarityColor(rarity), true);
    return ItemRarityColors::GetRarityColorHex(rarity);
}

// Prefers the bag of the local character and falls back to CharacterInventory::Instance() when the
// character, its controller or the controller's inventory is absent. The result can still be null,
// which ClaimReward checks.
CharacterInventory* LocalInventory() {
    if (Character* character = PlayerFactory::LocalCharacter())
        if (InventorySystemController* controller = character->InventorySystemController.Get())
            if (CharacterInventory* inventory = controller->characterInventory.Get()) return inventory;
    return CharacterInventory::Instance();
}

}  // namespace

// With LoadQuestState off, LoadQuest ignores the saved records and every quest begins anew;
// SaveQuest writes regardless of it.
void MainQuestManager::Describe(engine::Schema<MainQuestManager>& schema) {
    schema.Optional("LoadQuestState", &MainQuestManager::LoadQuestState);
}

MainQuestManager::MainQuestManager() = default;
MainQuestManager::~MainQuestManager() = default;

MainQuestManager* MainQuestManager::Instance() { return instance.Get(); }

// Must run before OnCreate, which already reads both stores. Without the asset store the quest map
// stays empty; without the settings store quests begin anew and nothing is saved.
void MainQuestManager::Inject(engine::Container& context) {
    assets_ = context.TryResolve<engine::AssetStore>();
    settings_ = context.TryResolve<engine::SettingsStore>();
}

void MainQuestManager::OnCreate() {
    if (MainQuestManager* live = instance.Get(); live && live != this && !live->Destroying()) {
        // Every load of the game scene brings a copy; the first manager keeps the run's quests.
        duplicate_ = true;
        // Returning here, before instance is set and the map is built, keeps the copy from taking
        // over; duplicate_ makes its Start do nothing too.
        Owner().Destroy();
        return;
    }
    instance = this;
    // The shelter's hatch opens once the quest that gives its key is finished.
    TransitionPoint::IsQuestFinished = [](std::string_view id) {
        // Asks Instance() at each call instead of capturing this, so the check answers false once
        // no manager is left.
        const MainQuestManager* manager = Instance();
        const MainQuest* quest = manager ? manager->GetQuestById(std::string(id)) : nullptr;
        return quest && quest->State == MainQuestState::FINISHED;
    };
    if (!Owner().Parent()) Owner().KeepAcrossLoads();
    CreateQuestMap();
}

// Listen has to come first: CheckQuestsLater starts quests by raising the StartQuest event, which
// reaches this manager's StartQuest only through the hub. InitQuests precedes the check so that
// running quests have their steps back before new ones begin.
void MainQuestManager::Start() {
    if (duplicate_) return;
    Listen(true);
    InitQuests();
    TryToStartQuest();
}

void MainQuestManager::OnDisable() { Listen(false); }

void MainQuestManager::OnDestroy() {
    Listen(false);
    if (instance.Get() == this) instance.Reset();
}

// The listening_ flag makes repeated calls harmless: OnDisable and OnDestroy both switch off, and
// only the first of them removes the handlers. A handler added in one branch needs its removal in
// the other, or the hub would keep a callback to a destroyed manager.
void MainQuestManager::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    QuestEvents& hub = GlobalEvents::QuestEvents();
    if (on) {
        hub.OnStartQuest.Add(this, &MainQuestManager::StartQuest);
        hub.OnAdvanceQuest.Add(this, &MainQuestManager::AdvanceQuest);
        hub.OnFinishQuest.Add(this, &MainQuestManager::FinishQuest);
        hub.OnQuestStepStateChanged.Add(this, &MainQuestManager::QuesStepStateChange);
        hub.OnAdditionalQuestStepStateChanged.Add(this, &MainQuestManager::AdditionalQuesStepStateChange);
    } else {
        hub.OnStartQuest.Remove(this, &MainQuestManager::StartQuest);
        hub.OnAdvanceQuest.Remove(this, &MainQuestManager::AdvanceQuest);
        hub.OnFinishQuest.Remove(this, &MainQuestManager::FinishQuest);
        hub.OnQuestStepStateChanged.Remove(this, &MainQuestManager::QuesStepStateChange);
        hub.OnAdditionalQuestStepStateChanged.Remove(this, &MainQuestManager::AdditionalQuesStepStateChange);
    }
}

// Reads every quest file afresh. A file that fails to load is logged and left out, so one bad
// definition does not cost the player the other quests.
std::vector<std::shared_ptr<const QuestInfoSO>> MainQuestManager::LoadDefinitions() const {
    std::vector<std::shared_ptr<const QuestInfoSO>> definitions;
    if (!assets_) return definitions;
    for (const std::string& path : assets_->List(QuestInfoSO::kFolder, ".json")) {
        if (path.substr(path.find_last_of('/') + 1).starts_with("_")) continue;  // a base, not a quest
        try {
            definitions.push_back(engine::LoadData<QuestInfoSO>(*assets_, path));
        } catch (const std::exception& error) {
            engine::Log::Error("[MainQuestManager] {}", error.what());
        }
    }
    return definitions;
}

// Ids must be unique because they are also the keys of the saved records. Of two definitions with
// the same id the first one listed stays and the later one is skipped with a warning. The map
// keeps the order of the files, and the loops over it follow that order.
void MainQuestManager::CreateQuestMap() {
    questMap_.clear();
    for (const auto& definition : LoadDefinitions()) {
        const bool known = std::any_of(questMap_.begin(), questMap_.end(),
                                       [&](const auto& entry) { return entry.first == definition->Id; });
        if (known) {
            engine::Log::Warning("Duplicate Id Found when creating quest map {}", definition->Id);
            continue;
        }
        questMap_.emplace_back(definition->Id, LoadQuest(definition));
    }
}

// Restores the quest from the record stored under its id, or makes a new one when there is no
// settings store, loading is off or no record exists. A record whose number of step states differs
// from the definition is still used, with a warning: 3 saved states for a quest that now has 4
// steps, for instance.
std::unique_ptr<MainQuest> MainQuestManager::LoadQuest(const std::shared_ptr<const QuestInfoSO>& questInfo) {
    if (!settings_ || !LoadQuestState || !settings_->HasKey(questInfo->Id))
        return std::make_unique<MainQuest>(questInfo);
    try {
        const MainQuestData data = MainQuestData::FromJson(settings_->GetString(questInfo->Id));
        auto quest = std::make_unique<MainQuest>(questInfo, data);
        if (data.questStepStates.size() != questInfo->QuestSteps.size())
            engine::Log::Warning(
                "Quest Step Prefabs and Quest Step States are of different lengths. This indicates something "
                "changed with the QuestInfo and the saved data is now out of sync. Reset your data - as this might "
                "cause issues. QuestId: {}",
                questInfo->Id);
        return quest;
    } catch (const std::exception& error) {
        // Only this quest starts over; the others keep their progress.
        engine::Log::Error("Failed to load quest with id {}: {}", questInfo->Id, error.what());
        return std::make_unique<MainQuest>(questInfo);
    }
}

// Only quests in progress get their step objects back, since the saved record holds data and not
// scene objects. If several are in progress, the last one in map order becomes the current quest.
void MainQuestManager::InitQuests() {
    for (auto& [id, quest] : questMap_) {
        if (quest->State != MainQuestState::IN_PROGRESS) continue;
        quest->InstantiateCurrentQuestStep(Owner(), true);
        if (quest->additionalQuestInitialized) quest->InstantiateCurrentAdditionalQuestStep(Owner(), false);
        currentMainQuest_ = quest.get();
    }
    // Announces every quest, whatever its state, so that listeners learn the restored states
    // without waiting for a change.
    for (const MainQuest* quest : Quests()) GlobalEvents::QuestEvents().ChangeState(const_cast<MainQuest*>(quest));
    SaveQuest();
}

// An empty id gives null silently, while an unknown one is also logged as an error. The pointer
// belongs to questMap_ and dies when DeleteAllQuestsProgress clears it.
MainQuest* MainQuestManager::GetQuestById(const std::string& id) const {
    if (id.empty()) return nullptr;
    for (const auto& [key, quest] : questMap_)
        if (key == id && quest) return quest.get();
    engine::Log::Error("Id Not found in Quest Map {}", id);
    return nullptr;
}

// Hands out a separate list of pointers, so callers can loop over it while event handlers run. The
// quests stay owned by questMap_.
std::vector<MainQuest*> MainQuestManager::Quests() const {
    std::vector<MainQuest*> quests;
    for (const auto& entry : questMap_)
        if (entry.second) quests.push_back(entry.second.get());
    return quests;
}

void MainQuestManager::TryToStartQuest() {
    if (MainQuestManager* manager = Instance()) manager->StartTask(manager->CheckQuestsLater());
}

// Works in two passes after the delay: the first moves quests whose requirements are met to
// CAN_START, the second raises the start event for every quest in that state, including those
// restored from a record as CAN_START. pendingChecks_ counts the checks that are still waiting.
engine::Task<> MainQuestManager::CheckQuestsLater() {
    ++pendingChecks_;
    co_await engine::Milliseconds(kStartCheckMs);
    --pendingChecks_;
    for (MainQuest* quest : Quests())
        if (quest->State == MainQuestState::REQUIREMENTS_NOT_MET && !quest->Info->IsNotAvailable &&
            CheckRequirementsMet(*quest))
            ChangeQuestState(quest->Id(), MainQuestState::CAN_START);
    for (MainQuest* quest : Quests())
        if (quest->State == MainQuestState::CAN_START) GlobalEvents::QuestEvents().StartQuest(quest->Id());
    SaveQuest();
}

// Needs the player's level and every prerequisite FINISHED. A prerequisite may be given as an
// asset path or as a quest id; one that matches no quest counts as unmet. Without PlayerStats the
// answer is false, so nothing is unlocked before the level is known.
bool MainQuestManager::CheckRequirementsMet(const MainQuest& quest) const {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats || stats->characterLevel < quest.Info->PlayerLevelRequirement) return false;
    for (const std::string& prerequisite : quest.Info->questPrerequisites) {
        const auto found = std::find_if(questMap_.begin(), questMap_.end(), [&](const auto& entry) {
            return entry.second &&
                   (entry.second->Info->AssetPath() == prerequisite || entry.second->Info->Id == prerequisite);
        });
        if (found == questMap_.end() || found->second->State != MainQuestState::FINISHED) return false;
    }
    return true;
}

// Unlocks every quest whose requirements are now met but starts only the one asked for; the others
// wait in CAN_START for the next CheckQuestsLater.
void MainQuestManager::TryToStatNewQuest(const std::string& id) {
    for (MainQuest* quest : Quests())
        if (quest->State == MainQuestState::REQUIREMENTS_NOT_MET && CheckRequirementsMet(*quest))
            ChangeQuestState(quest->Id(), MainQuestState::CAN_START);
    if (MainQuest* quest = GetQuestById(id); quest && quest->State == MainQuestState::CAN_START)
        GlobalEvents::QuestEvents().StartQuest(id);
    SaveQuest();
}

// The state is set before the event, so listeners read the new value from the quest. Passing the
// state it already has is useful too: the step handlers do so to announce and save changed step
// data.
void MainQuestManager::ChangeQuestState(const std::string& id, MainQuestState state) {
    MainQuest* quest = GetQuestById(id);
    if (!quest) return;
    quest->State = state;
    GlobalEvents::QuestEvents().ChangeState(quest);
    SaveQuest();
}

// Handler of the start event. It looks only at the quest's state; level and prerequisites are
// checked by the callers that raise the event.
void MainQuestManager::StartQuest(const std::string& id) {
    MainQuest* quest = GetQuestById(id);
    // A quest runs once: a second report of its start would make its step twice.
    if (!quest || quest->State == MainQuestState::IN_PROGRESS || quest->State == MainQuestState::CAN_FINISH ||
        quest->State == MainQuestState::FINISHED)
        return;
    // Set before the step is created, so that code running during its creation already finds this
    // quest as the current one.
    currentMainQuest_ = quest;
    quest->InstantiateCurrentQuestStep(Owner(), false);
    ChangeQuestState(id, MainQuestState::IN_PROGRESS);
    SoundManager::PlaySound("Quest");
    SaveQuest();
}

// Ignores quests that are not in progress. When no further step exists, the quest passes through
// CAN_FINISH and the finish event is raised with success, which brings it to FinishQuest and the
// reward. In a quest of two steps, the first advance creates the second step and the next one
// finishes the quest.
void MainQuestManager::AdvanceQuest(const std::string& id) {
    MainQuest* quest = GetQuestById(id);
    if (!quest || quest->State != MainQuestState::IN_PROGRESS) return;
    quest->MoveToNextStep();
    if (quest->CheckCurrentStepExists()) {
        quest->InstantiateCurrentQuestStep(Owner(), false);
    } else {
        ChangeQuestState(id, MainQuestState::CAN_FINISH);
        GlobalEvents::QuestEvents().FinishQuest(id, true);
    }
    SaveQuest();
}

// A quest ended with isSucceed false pays nothing but becomes FINISHED all the same, so it
// satisfies prerequisites and leads on to the next quest.
void MainQuestManager::FinishQuest(const std::string& id, bool isSucceed) {
    MainQuest* quest = GetQuestById(id);
    if (!quest || quest->State == MainQuestState::FINISHED) return;  // paid once
    // The reward has to be claimed while the steps still exist: CheckAdditionalQuestCompleted
    // reads the live additional step and takes a missing one as done, so calling RemoveSteps first
    // would pay the additional reward for an unfinished task.
    if (isSucceed) ClaimReward(*quest);
    ChangeQuestState(id, MainQuestState::FINISHED);
    RemoveSteps(id);
    if (currentMainQuest_ == quest) {
        // Another quest that is still running is what the HUD and the dialogue look at next.
        currentMainQuest_ = nullptr;
        for (MainQuest* other : Quests())
            if (other->State == MainQuestState::IN_PROGRESS) currentMainQuest_ = other;
    }
    // Comes after the change to FINISHED, because the next quest usually can start only if this
    // one already counts as a finished prerequisite. NextQuest may be an asset path or an id.
    if (!quest->Info->NextQuest.empty()) {
        const std::string& next = quest->Info->NextQuest;
        for (MainQuest* other : Quests())
            if (other->Info->AssetPath() == next || other->Id() == next) {
                TryToStatNewQuest(other->Id());
                break;
            }
    }
    SaveQuest();
}

// Leaves out steps whose object is already being destroyed, so a step on its way out is neither
// asked for its progress nor destroyed again.
std::vector<QuestStep*> MainQuestManager::StepsOf(const std::string& id) const {
    std::vector<QuestStep*> steps;
    for (QuestStep* step : Owner().GetComponentsInChildren<QuestStep>(true))
        if (step->questId == id && !step->Owner().Destroying()) steps.push_back(step);
    return steps;
}

void MainQuestManager::RemoveSteps(const std::string& id) {
    for (QuestStep* step : StepsOf(id)) step->Owner().Destroy();
}

// The first live additional step decides. Without one the answer is true, so it means that no
// additional task is open, not that one was done.
bool MainQuestManager::CheckAdditionalQuestCompleted(const MainQuest& quest) const {
    for (const QuestStep* step : StepsOf(quest.Id()))
        if (step->IsAdditionalQuest) return step->IsFinished;
    return true;
}

// Adds the additional amounts when no additional task is open: with 100 rubles and 50 additional
// ones, an unfinished additional step leaves 100, otherwise 150 are paid. Each item goes to the
// bag first, then to the ground, and is logged if neither takes it.
void MainQuestManager::ClaimReward(MainQuest& quest) {
    const QuestInfoSO& info = *quest.Info;
    const bool additional = CheckAdditionalQuestCompleted(quest);
    int rubles = info.BrubleReward;
    int experience = info.ExpirienceReward;
    int premium = info.NeuroReward;
    std::vector<std::shared_ptr<const Item>> items = info.rewardItems;
    if (additional) {
        rubles += info.AdditionalBrubleReward;
        experience += info.AdditionalExpirienceReward;
        premium += info.AdditionalNeuroReward;
        items.insert(items.end(), info.additionalRewardItems.begin(), info.additionalRewardItems.end());
    }
    SoundManager::PlaySound("Coins");
    if (PlayerStats* stats = PlayerStats::Instance()) {
        stats->Bruble.SetValue(stats->Bruble.Value() + static_cast<float>(rubles));
        stats->SetExp(stats->Exp() + experience);
        stats->NEuro.SetValue(stats->NEuro.Value() + static_cast<float>(premium));
    }
    // What the bag cannot take lies at the character's feet; the popup lists what was paid either way.
    std::vector<std::shared_ptr<const Item>> paid;
    CharacterInventory* inventory = LocalInventory();
    const Character* character = PlayerFactory::LocalCharacter();
    for (const auto& item : items) {
        if (!item) continue;
        // The player receives a copy, so that the template in the quest definition is not the
        // object that ends up in the bag. The paid list keeps the template itself, because
        // RewardDescription counts equal items by pointer.
        std::shared_ptr<Item> copy = item->GetCopy();
        if (!copy) continue;
        bool given = inventory && inventory->AddItem(copy);
        if (!given && character)
            if (DropManager* drops = DropManager::Instance())
                given = drops->DropItem(character->Owner().Position(), copy);
        if (given)
            paid.push_back(item);
        else
            engine::Log::Error("[MainQuestManager] the reward {} of {} found no place", item->ID(), info.Id);
    }
    // The whole reward goes into the character's file at once, as the rubles do, before the quest's record says
    // that it was paid: a kill after the claim keeps the experience and the items too.
    if (PlayerStats* stats = PlayerStats::Instance()) stats->SaveAllData();
    // Items are saved through the inventory controller, separately from the stats above, so both
    // calls are needed to store the whole reward.
    if (Character* local = PlayerFactory::LocalCharacter())
        if (InventorySystemController* controller = local->InventorySystemController.Get()) controller->SaveItems();
    ShowRewardDescription(quest, rubles, experience, premium, paid);
    SoundManager::PlaySound("Quest");
}

// The quest and the experience are left unnamed since the popup's text uses neither; it shows
// rubles, premium currency and items.
void MainQuestManager::ShowRewardDescription(const MainQuest&, int rubles, int, int premium,
                                             const std::vector<std::shared_ptr<const Item>>& items) {
    if (Messenger* messenger = Messenger::Instance())
        messenger->ShowInfoMessage(L::Localize("DescWords.Attention"), RewardDescription(rubles, premium, items));
}

// Leaves out amounts of zero and groups the items in order of first appearance. With 100 rubles,
// no premium and the items A, B, A, the text has the ruble line, then A(2) and B(1). The items
// must not be null, which ClaimReward ensures.
std::string MainQuestManager::RewardDescription(int rubles, int premium,
                                                const std::vector<std::shared_ptr<const Item>>& items) {
    std::string text = L::Localize("MainQuest.YouGet") + "\n\n\n";
    if (rubles != 0) text += "<color=lime>฿" + std::to_string(rubles) + "</color>\n\n";
    if (premium != 0) text += "<color=yellow>Ⓝ" + std::to_string(premium) + "</color>\n\n";
    std::vector<std::pair<std::shared_ptr<const Item>, int>> counted;
    for (const auto& item : items) {
        const auto found =
            std::find_if(counted.begin(), counted.end(), [&](const auto& entry) { return entry.first == item; });
        if (found == counted.end())
            counted.emplace_back(item, 1);
        else
            ++found->second;
    }
    for (const auto& [item, count] : counted)
        text += "<color=" + RarityColorCode(*item) + ">" + L::Localize(item->NameKey()) + "</color>(" +
                std::to_string(count) + ")\n\n";
    return text;
}

// Stores the step's progress in the quest, with a null state becoming an empty string, then passes
// the unchanged quest state to ChangeQuestState to have it announced and saved.
void MainQuestManager::QuesStepStateChange(const std::string& id, int stepIndex, const MainQuestStepState* state) {
    MainQuest* quest = GetQuestById(id);
    if (!quest) return;
    quest->StoreQuestStepState(state ? state->state : std::string(), stepIndex);
    ChangeQuestState(id, quest->State);
    SoundManager::PlaySound("Quest");
}

// Same path as for a main step, but kept in the additional step's own record and without the
// sound.
void MainQuestManager::AdditionalQuesStepStateChange(const std::string& id, int stepIndex,
                                                     const MainQuestStepState* state) {
    MainQuest* quest = GetQuestById(id);
    if (!quest) return;
    quest->StoreAdditionalQuestStepState(state ? state->state : std::string(), stepIndex);
    ChangeQuestState(id, quest->State);
}

// Writes the record of every quest, not just the changed one, and then saves the store once. A
// quest that cannot be written is logged and the rest still go through. The key is the quest's id,
// the same one that LoadQuest reads.
void MainQuestManager::SaveQuest() {
    if (!settings_) return;
    for (const MainQuest* quest : Quests()) {
        try {
            settings_->SetString(quest->Id(), quest->GetQuestData().ToJson());
        } catch (const std::exception& error) {
            engine::Log::Error("[MainQuestManager] {} cannot be saved: {}", quest->Id(), error.what());
        }
    }
    WriteSettings();
}

// Expects settings_ to be set; both callers check it. A failed save is logged and not passed on,
// so play continues with the progress in memory.
void MainQuestManager::WriteSettings() {
    // The progress reaches the disk at once, so that a game ended from outside keeps it.
    try {
        settings_->Save();
    } catch (const std::exception& error) {
        engine::Log::Error("[MainQuestManager] the quests could not be saved: {}", error.what());
    }
}

// Sets all quests back without starting any of them; that takes a later check such as
// TryToStartQuest.
void MainQuestManager::DeleteAllQuestsProgress() {
    questMap_.clear();
    // It pointed into the map just cleared, so it must be reset before anything asks for the
    // current quest.
    currentMainQuest_ = nullptr;
    // The saved records have to go before CreateQuestMap runs below, or LoadQuest would bring the
    // old progress straight back.
    if (settings_)
        for (const auto& definition : LoadDefinitions()) settings_->DeleteKey(definition->Id);
    for (QuestStep* step : Owner().GetComponentsInChildren<QuestStep>(true)) step->Owner().Destroy();
    CreateQuestMap();
    // The task list and the quest window let go of the quests they showed.
    for (MainQuest* quest : Quests()) GlobalEvents::QuestEvents().ChangeState(quest);
    GlobalEvents::SendOnTaskChaged();
    if (settings_) WriteSettings();
}

void MainQuestManager::DeleteQuest(const QuestInfoSO& questInfo) {
    if (settings_) settings_->DeleteKey(questInfo.Id);
}

// Returns the current quest's main step if it has a live one, otherwise the first live main step
// of any quest, and null if there is none.
QuestStep* MainQuestManager::GetCurrentMainStepInChildren() const {
    QuestStep* first = nullptr;
    for (QuestStep* step : Owner().GetComponentsInChildren<QuestStep>(true)) {
        if (step->IsAdditionalQuest || step->Owner().Destroying()) continue;
        // Of several quests in progress, the current one's step is the one asked for.
        if (currentMainQuest_ && step->questId == currentMainQuest_->Id()) return step;
        if (!first) first = step;
    }
    return first;
}

// Counterpart for additional steps, with the same preference for the current quest. With the
// fallback the step may belong to another quest, so callers that care should compare its questId.
QuestStep* MainQuestManager::GetCurrentAdditionalStepInChildren() const {
    QuestStep* first = nullptr;
    for (QuestStep* step : Owner().GetComponentsInChildren<QuestStep>(true)) {
        if (!step->IsAdditionalQuest || step->Owner().Destroying()) continue;
        if (currentMainQuest_ && step->questId == currentMainQuest_->Id()) return step;
        if (!first) first = step;
    }
    return first;
}

}  // namespace greyfen
