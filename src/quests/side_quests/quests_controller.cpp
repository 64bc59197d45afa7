/*
 * Generates side quests, places them in free slots, counts kills and captures towards them and
 * restores faction quests from the character's record. A generator fills a plain quest record
 * first, copies it into a scene object through JSON and hands that to AddQuest or
 * AddFactionsQuest, which gives it to the first free slot or destroys it. Game events then reach
 * the slots through handlers registered in OnEnable, and a slot whose quest advanced is redrawn
 * and saved. Board and faction quests have separate slot lists but share the drawing of locations
 * and creatures.
 */
#include "quests/side_quests/quests_controller.h"

#include "core/events/global_events.h"
#include "core/helpers/dice.h"
#include "core/helpers/enum_converter.h"
#include "core/popups/messenger.h"
#include "core/saves/faction_helper.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template_outline.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "inventory/character_inventory.h"
#include "model/items/artifact.h"
#include "model/items/item_database.h"
#include "model/items/stuff.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "player/character/character.h"
#include "player/stats/player_stats.h"
#include "quests/fractions/fraction.h"
#include "quests/side_quests/quest.h"
#include "quests/side_quests/quest_factions.h"
#include "quests/side_quests/quest_factions_slot.h"
#include "quests/side_quests/quest_slot.h"
#include "quests/side_quests/quest_task_list.h"
#include "world/anomalies/detector_controller.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/location.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

namespace greyfen {
namespace {

constexpr const char* kBarScene = "BarScene";
constexpr const char* kBarStandInScene = "Sector13";
constexpr const char* kBarStandInKey = "Sector_13";

/// A uniform whole number from a to b, both included.
int Uniform(int a, int b) { return Dice::Rnd(a, b + 1); }

// Points into the given list, so the result is valid only while that list is unchanged. An empty
// list gives null, because there would be no index to draw.
const std::string* DrawName(const std::vector<std::string>& names) {
    if (names.empty()) return nullptr;
    return &names[static_cast<std::size_t>(Uniform(0, static_cast<int>(names.size()) - 1))];
}

int CharacterLevel() {
    const PlayerStats* stats = PlayerStats::Instance();
    // Without player stats the character counts as level 1, which keeps the quests that need level
    // 20 or more out of the draw.
    return stats ? stats->characterLevel : 1;
}

std::string CurrentSceneName() {
    const CurrentLocationManager* manager = CurrentLocationManager::Instance();
    const Location* current = manager ? manager->CurrentLocation.get() : nullptr;
    if (!current) return kBarStandInScene;
    std::string scene = current->SceneName();
    return scene == kBarScene ? std::string(kBarStandInScene) : scene;
}

/// The faction of that name: one of those loaded at start, else its file.
std::shared_ptr<const Fraction> FactionNamed(const std::string& name) {
    for (const auto& faction : LoadResources::fractions())
        if (faction && faction->fractionName == name) return faction;
    return FactionHelper::GetFractionByName(name);
}

// Checked before a slot is used anywhere in the lists: an entry may be empty, or its component or
// object may be on the way out.
template <class Slot>
bool Live(const engine::Ref<Slot>& slot) {
    return slot && !slot->Destroying() && !slot->Owner().Destroying();
}

}  // namespace

void QuestsController::Describe(engine::Schema<QuestsController>& schema) {
    schema.Optional("questPref", &QuestsController::questPref);
    schema.Optional("questFactionsPref", &QuestsController::questFactionsPref);
    schema.Optional("questSlot", &QuestsController::questSlot);
    schema.Optional("questFactionsSlot", &QuestsController::questFactionsSlot);
    schema.Optional("artifactsNamekeys", &QuestsController::artifactsNamekeys);
    schema.Optional("artifactsRareNamekeys", &QuestsController::artifactsRareNamekeys);
    schema.Optional("artifactsLegendNamekeys", &QuestsController::artifactsLegendNamekeys);
    schema.Optional("artifactsMythNamekeys", &QuestsController::artifactsMythNamekeys);
    schema.Optional("miniMapTasks", &QuestsController::miniMapTasks);
    schema.Action("GenerateRandomQuest", &QuestsController::GenerateRandomQuest);
}

QuestsController* QuestsController::singleton() { return singleton_.Get(); }

void QuestsController::Inject(engine::Container& container) {
    // A container without an inventory leaves the earlier reference in place.
    if (CharacterInventory* inventory = container.TryResolve<CharacterInventory>()) characterInventory_ = inventory;
}

void QuestsController::OnCreate() {
    singleton_ = this;
    UpdateMiniMapQuests();
}

void QuestsController::OnEnable() {
    GlobalEvents::OnTasksChanged.Add(this, &QuestsController::UpdateMiniMapQuests);
    GlobalEvents::onEnemyDead.Add(this, &QuestsController::ReceiveEnemyDead);
    DetectorController::OnAnomalyCaptured.Add(this, &QuestsController::OnCaptured);
}

// Mirrors OnEnable with one Remove for each Add, so a disabled controller counts no kills or
// captures and enabling it again does not register a handler twice.
void QuestsController::OnDisable() {
    GlobalEvents::OnTasksChanged.Remove(this, &QuestsController::UpdateMiniMapQuests);
    GlobalEvents::onEnemyDead.Remove(this, &QuestsController::ReceiveEnemyDead);
    DetectorController::OnAnomalyCaptured.Remove(this, &QuestsController::OnCaptured);
}

void QuestsController::Start() {
    for (const auto& slot : questSlot)
        if (Live(slot)) slot->Load();
    for (const auto& slot : questFactionsSlot) {
        if (!Live(slot)) continue;
        // The inventory goes in before Load, so that the slot already has it while its quest is
        // being read. A slot that has one keeps it.
        if (!slot->characterInventory && characterInventory_) slot->Init(characterInventory_.Get());
        slot->Load();
    }
    // Runs after the slots have loaded their own quests, because LoadFactionQuests looks at what a
    // slot already holds: it either keeps that quest or writes the record's values over it.
    if (const auto record = Character::Data()) LoadFactionQuests(*record);
    UpdateMiniMapQuests();
}

void QuestsController::OnDestroy() {
    // A controller created later may have taken the place already; clearing it without this test
    // would drop the newer one.
    if (singleton_.Get() == this) singleton_.Reset();
}

// --- Generation -------------------------------------------------------------------------------------------------

std::optional<QuestsController::DrawnLocation> QuestsController::DrawLocation() const {
    const CurrentLocationManager* manager = CurrentLocationManager::Instance();
    if (!manager || manager->AllLocations.empty()) return std::nullopt;
    const auto& all = manager->AllLocations;
    const auto& drawn = all[static_cast<std::size_t>(Uniform(0, static_cast<int>(all.size()) - 1))];
    // An empty entry in the location list is treated like a missing list: no location is drawn,
    // and callers that need one give up.
    if (!drawn) return std::nullopt;
    DrawnLocation result;
    result.scene = drawn->SceneName();
    if (result.scene == kBarScene) result.scene = kBarStandInScene;
    const std::string key = drawn->namekey == kBarScene ? std::string(kBarStandInKey) : drawn->namekey;
    result.location = manager->GetLocationByName(key);
    return result;
}

std::optional<QuestsController::Creature> QuestsController::ReadCreature(const std::string& path) const {
    // When creatureOf is set it answers alone, and the template is not read at all.
    if (creatureOf) return creatureOf(path);
    try {
        const engine::TemplateOutline outline = engine::Outline(path);
        const auto* npc = outline.Find<NPC>();
        if (!npc) return std::nullopt;
        Creature creature;
        // Each field is taken only if it is present with the expected type; otherwise the creature
        // keeps its default for it. Only a template without an NPC gives no creature.
        if (const auto* name = npc->Field("EntityName"); name && name->is_string())
            creature.entityName = name->get<std::string>();
        if (const auto* stats = outline.Find<NPCStats>())
            if (const auto* level = stats->Field("level"); level && level->is_number_integer())
                creature.level = level->get<int>();
        if (const auto* trophy = npc->Field("TropheyItem"); trophy && trophy->is_string()) {
            const auto* database = ItemDatabase::Instance();
            // The trophy is stored as an asset path, while quests need the item's name, so the
            // path is matched against the item database. Only a Stuff item is accepted; with no
            // match the name stays empty, and a faction quest then asks for no trophies.
            for (const auto& item : database ? ItemDatabase::Items() : std::vector<std::shared_ptr<const Item>>{})
                if (item && item->AssetPath() == trophy->get<std::string>() && dynamic_cast<const Stuff*>(item.get()))
                    creature.trophyName = item->itemName;
        }
        return creature;
    } catch (const std::exception& fault) {
        engine::Log::Error("[QuestsController] the creature \"{}\" cannot be read: {}", path, fault.what());
        return std::nullopt;
    }
}

// Gives no creature when the location is missing, names none, or the drawn template cannot be
// read. The generators stop on that before they have made a scene object.
std::optional<QuestsController::Creature> QuestsController::DrawCreature(const Location* location) const {
    if (!location || location->mutants.empty()) {
        engine::Log::Error("[QuestsController] the location \"{}\" names no creatures",
                           location ? location->namekey : std::string("(none)"));
        return std::nullopt;
    }
    const auto& mutants = location->mutants;
    return ReadCreature(mutants[static_cast<std::size_t>(Uniform(0, static_cast<int>(mutants.size()) - 1))]);
}

Quest* QuestsController::MakeQuest() {
    engine::SceneObject* made = nullptr;
    if (!questPref.empty()) {
        try {
            made = &engine::Instantiate(questPref, Owner());
        } catch (const std::exception& fault) {
            engine::Log::Error("[QuestsController] the quest template \"{}\" cannot be made: {}", questPref,
                               fault.what());
        }
    }
    // Reached with no object when the template path is empty or instantiating it failed. A bare
    // child then takes its place, so the caller always gets a quest and needs no null check.
    if (!made) made = &Owner().CreateChild("Quest");
    Quest* quest = made->GetComponent<Quest>();
    return quest ? quest : &made->AddComponent<Quest>();
}

// Works like MakeQuest, but the caller picks the parent: a generated quest starts under the
// controller, while one restored from the record is made directly under its slot.
QuestFactions* QuestsController::MakeFactionsQuest(engine::SceneObject& parent) {
    engine::SceneObject* made = nullptr;
    if (!questFactionsPref.empty()) {
        try {
            made = &engine::Instantiate(questFactionsPref, parent);
        } catch (const std::exception& fault) {
            engine::Log::Error("[QuestsController] the faction quest template \"{}\" cannot be made: {}",
                               questFactionsPref, fault.what());
        }
    }
    if (!made) made = &parent.CreateChild("QuestFactions");
    QuestFactions* quest = made->GetComponent<QuestFactions>();
    return quest ? quest : &made->AddComponent<QuestFactions>();
}

void QuestsController::GenerateRandomQuest() {
    const auto drawn = DrawLocation();
    const CurrentLocationManager* manager = CurrentLocationManager::Instance();
    const std::string here = CurrentSceneName();
    // GetQuestsCount returns the number of free slots, not of quests, so zero means that the board
    // is full.
    if (GetQuestsCount() == 0) return;

    // Three equal draws, but a 1 below level 20 falls through to the last branch. A low-level
    // character therefore gets a hunt one time in three and an artifact quest otherwise.
    const int d = Uniform(0, 2);
    const int level = CharacterLevel();
    // Serves only as a record of values. The scene object is made after all branches have
    // succeeded, so an early return leaves nothing to clean up.
    Quest filled;
    if (d == 0) {
        const auto creature = DrawCreature(manager ? manager->CurrentLocation.get() : nullptr);
        if (!creature) return;
        filled.questType = QuestType::CreaturesKill;
        filled.QuestNamekey = "Hunting";
        filled.LocationNamekey = here;
        filled.TargetValue = 1;
        filled.TargetNamekey = creature->entityName;
        const int r = Uniform(20, 29);
        // A level 10 creature with r = 25 gives 10 * 1 + 10 * 25 = 260 experience, and 15 * 260 =
        // 3900 money.
        filled.rewardExp = creature->level * filled.TargetValue + creature->level * r;
        filled.rewardMoney = 15 * filled.rewardExp;
    } else if (d == 1 && level >= 20) {
        const auto creature = DrawCreature(drawn ? drawn->location.get() : nullptr);
        if (!creature) return;
        filled.questType = QuestType::CreaturesKillOnLocation;
        filled.QuestNamekey = "CleanupOnLocation";
        filled.TargetValue = Uniform(2, 5);
        // The drawn location is certain to exist here: without one DrawCreature got null and the
        // function has returned.
        filled.LocationNamekey = drawn->scene;
        filled.TargetNamekey = creature->entityName;
        const int r = Uniform(100, 199);
        // The division drops the remainder: level 20, r = 100 and a target of 3 give 2000 / 3 =
        // 666, plus 120, so 786 experience and 12 * 786 = 9432 money.
        filled.rewardExp = (creature->level * r) / 3 + 40 * filled.TargetValue;
        filled.rewardMoney = 12 * filled.rewardExp;
    } else {
        // Each chance is drawn before the level is compared, so a chance is used up even when the level is low.
        auto order = [&](const std::vector<std::string>& names, int expPer, int rFrom, int money) {
            const std::string* name = DrawName(names);
            // An empty list refuses the order, and the next rarity or the plain search below gets
            // its turn.
            if (!name) return false;
            filled.questType = QuestType::ExpensiveOrder;
            filled.QuestNamekey = "ExpensiveOrder";
            filled.TargetValue = 1;
            filled.TargetNamekey = *name;
            // With 30 per step and a lower bound of 20 this gives 600 to 870 experience. The money
            // is a fixed sum, and QuestSlot pays it in the premium currency because of the quest
            // type.
            filled.rewardExp = expPer * Uniform(rFrom, 29);
            filled.rewardMoney = money;
            return true;
        };
        bool ordered = false;
        // The rarities are tried from rare to myth and the first success wins; after it no further
        // chance is drawn. A level 45 character can get a rare or legend order, but not a myth
        // one.
        if (Dice::Fortune(50) && level >= 20) ordered = order(artifactsRareNamekeys, 30, 20, 80);
        if (!ordered && Dice::Fortune(40) && level >= 40) ordered = order(artifactsLegendNamekeys, 40, 20, 360);
        if (!ordered && Dice::Fortune(30) && level >= 60) ordered = order(artifactsMythNamekeys, 120, 15, 1200);
        // Also the way out for a character too low for each order, so a plain artifact search is
        // what remains when no order came about.
        if (!ordered) {
            const std::string* name = DrawName(artifactsNamekeys);
            if (!name) {
                engine::Log::Error("[QuestsController] no artifact names to draw from");
                return;
            }
            filled.questType = QuestType::ArtifactSearch;
            filled.QuestNamekey = "ArtifactSearch";
            filled.TargetValue = Uniform(1, 4);
            filled.TargetNamekey = *name;
            // Both rewards are a random base plus a part per artifact: a target of 2 gives 600 to
            // 699 experience and 8000 to 13999 money.
            filled.rewardExp = Uniform(300, 399) + 150 * filled.TargetValue;
            filled.rewardMoney = Uniform(6000, 11999) + 1000 * filled.TargetValue;
        }
    }
    Quest* quest = MakeQuest();
    // Copies the record with the same JSON form that stores and loads quests, so a new quest field
    // has to be part of that form to survive this step.
    quest->FromJson(filled.ToJson());
    AddQuest(*quest);
    // AddQuest does not refresh the task list when it finds a slot, so the new quest is shown
    // there by this call.
    UpdateMiniMapQuests();
}

void QuestsController::GenerateRandomFactionsQuest(NPC* npc, int k) {
    if (!CheckFreeQuestSlots()) {
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowInfoMessage(L::Localize("DescWords.Error"),
                                       L::Localize("DescWords.NoFactionSlotsAvailable"));
        return;
    }
    const auto drawn = DrawLocation();
    // An NPC without a faction cannot give a quest, since both the reputation band and the quest's
    // owner come from it.
    if (!npc || !npc->Fraction()) return;
    const auto faction = npc->Fraction();
    const PlayerStats* stats = PlayerStats::Instance();
    const int reputation = stats ? stats->GetFractionReputation(*faction) : 0;
    // Bands: up to 24, 25 to 49, 50 to 74, and 75 or more. A negative reputation falls into the
    // first. The result indexes both tables below, so each needs exactly four rows in this order.
    const int band = reputation <= 24 ? 0 : reputation <= 49 ? 1 : reputation <= 74 ? 2 : 3;

    QuestFactions filled;
    filled.fractionType = faction;
    // A k of 1 asks for artifacts; any other value asks for creatures to be killed.
    if (k == 1) {
        struct Tier {
            const char* name;
            QuestType type;
            int from, to;
            const std::vector<std::string>* list;
            int exp, rubles;
        };
        const Tier tiers[] = {
            {"ArtifactSearch", QuestType::ArtifactSearch, 3, 4, &artifactsNamekeys, 150, 10000},
            {"ArtifactSearch", QuestType::ArtifactSearch, 5, 6, &artifactsRareNamekeys, 300, 30000},
            {"ExpensiveOrder", QuestType::ExpensiveOrder, 7, 9, &artifactsLegendNamekeys, 600, 70000},
            {"ExpensiveOrder", QuestType::ExpensiveOrder, 1, 2, &artifactsMythNamekeys, 3000, 800000},
        };
        const Tier& tier = tiers[band];
        const int count = Uniform(tier.from, tier.to);
        const std::string* name = DrawName(*tier.list);
        // Reached when the artifact list of this band is empty; the other bands' lists are not
        // tried instead.
        if (!name) {
            engine::Log::Error("[QuestsController] no artifact names to draw from");
            return;
        }
        filled.questNamekey = tier.name;
        filled.questType = tier.type;
        // The artifact is both the target that captures are counted against and the item asked
        // for, so the two pairs of fields get the same name and number.
        filled.targetValue = filled.targetItemValue = count;
        filled.targetNamekey = filled.targetItemNamekey = *name;
        // The table holds rewards per artifact: 5 artifacts in the second band give 5 * 300 = 1500
        // experience and 5 * 30000 = 150000 rubles.
        filled.rewExp = tier.exp * count;
        filled.rewRubles = tier.rubles * count;
    } else {
        struct Band {
            const char* name;
            QuestType type;
            int from, to;
            bool here;  ///< the creature lives where the player is; else in the drawn location
            bool located;
            int rFrom, rTo, money;
        };
        const Band bands[] = {
            {"Hunting", QuestType::CreaturesKill, 15, 24, true, false, 35, 39, 100},
            {"Hunting", QuestType::CreaturesKill, 45, 49, true, true, 40, 49, 75},
            {"CleanupOnLocation", QuestType::CreaturesKillOnLocation, 40, 49, false, true, 50, 59, 100},
            {"CleanupOnLocation", QuestType::CreaturesKillOnLocation, 90, 99, false, true, 60, 69, 100},
        };
        const Band& chosen = bands[band];
        const CurrentLocationManager* manager = CurrentLocationManager::Instance();
        // Hunts draw from the location the player is in, clean-ups from the random one. Either may
        // be missing, and DrawCreature then gives nothing.
        const Location* from = chosen.here ? (manager ? manager->CurrentLocation.get() : nullptr)
                                           : (drawn ? drawn->location.get() : nullptr);
        const auto creature = DrawCreature(from);
        if (!creature) return;
        filled.questNamekey = chosen.name;
        filled.questType = chosen.type;
        filled.targetValue = Uniform(chosen.from, chosen.to);
        if (chosen.located && drawn) filled.locationNamekey = drawn->scene;
        filled.targetNamekey = creature->entityName;
        // One trophy is asked for per kill. A creature without a known trophy leaves the item
        // fields at their defaults.
        if (!creature->trophyName.empty()) {
            filled.targetItemNamekey = creature->trophyName;
            filled.targetItemValue = filled.targetValue;
        }
        const int r = Uniform(chosen.rFrom, chosen.rTo);
        const int lvl = creature->level;
        // A hunt for 20 level 10 creatures with r = 35 gives 200 + 350 = 550 experience. A
        // clean-up of 40 with r = 50 gives 500 / 3 = 166, plus 400, so 566. Rubles are a multiple
        // of this, so a change here moves both rewards.
        filled.rewExp = chosen.type == QuestType::CreaturesKill ? lvl * filled.targetValue + lvl * r
                                                                : (lvl * r) / 3 + lvl * filled.targetValue;
        filled.rewRubles = chosen.money * filled.rewExp;
    }
    QuestFactions* quest = MakeFactionsQuest(Owner());
    quest->FromJson(filled.ToJson());
    // Set again after the copy, so the quest refers to the NPC's own faction object whatever the
    // JSON step made of it.
    quest->fractionType = faction;
    AddFactionsQuest(*quest);
}

// --- Progress ---------------------------------------------------------------------------------------------------

void QuestsController::ReceiveEnemyDead(NPC* npc) {
    // A death replayed to a player who came into the room later was not seen by that player's quests.
    if (!npc || GlobalEvents::EnemyDeathReplayed()) return;
    const std::string& name = npc->EntityName;
    const std::string here = CurrentSceneName();
    for (const auto& slot : questSlot) {
        if (!Live(slot) || !slot->HasQuest()) continue;
        Quest& quest = *slot->quest;
        // The generators take the target name from the template's EntityName, the same field that
        // is compared here, so the two agree without a translation.
        if (quest.TargetNamekey != name) continue;
        // A plain hunt counts a kill made anywhere; a clean-up counts it only in its own scene.
        // Other kinds do not advance on a death, even if their target has the same name.
        const bool counts = quest.questType == QuestType::CreaturesKill ||
                            (quest.questType == QuestType::CreaturesKillOnLocation && quest.LocationNamekey == here);
        // CountOne comes last in the test because it changes the quest; it must not run for a kill
        // that does not count. Redrawing and saving follow only when it reports true.
        if (counts && quest.CountOne()) {
            slot->UploadInfo();
            slot->Save();
        }
    }
    UpdateMiniMapQuests();
    for (const auto& slot : questFactionsSlot) {
        if (!Live(slot) || !slot->HasQuest()) continue;
        QuestFactions& quest = *slot->quest;
        if (quest.targetNamekey != name) continue;
        // Faction quests are compared by type name rather than by the enum, so these strings have
        // to match what TypeName returns.
        const std::string kind = quest.TypeName();
        const bool counts =
            kind == "CreaturesKill" || (kind == "CreaturesKillOnLocation" && quest.locationNamekey == here);
        if (counts && quest.CountOne()) {
            slot->UploadInfo();
            slot->Save();
        }
    }
}

void QuestsController::OnCaptured(Artifact* artifact) {
    // An event without an artifact is dropped here, since the overloads behind it take a reference
    // or a name.
    if (artifact) ReceiveAnomalyCaptured(*artifact);
}

void QuestsController::ReceiveAnomalyCaptured(const Artifact& artifact) { ReceiveAnomalyCaptured(artifact.itemName); }

void QuestsController::ReceiveAnomalyCaptured(const std::string& artifactName) {
    // One capture advances each matching quest, not just the first. The outer loop only sets the
    // order: searches in all slots come before expensive orders.
    for (const QuestType type : {QuestType::ArtifactSearch, QuestType::ExpensiveOrder})
        for (const auto& slot : questSlot) {
            if (!Live(slot) || !slot->HasQuest()) continue;
            Quest& quest = *slot->quest;
            if (quest.questType == type && quest.TargetNamekey == artifactName && quest.CountOne()) {
                slot->UploadInfo();
                slot->Save();
            }
        }
    for (const char* kind : {"ArtifactSearch", "ExpensiveOrder"})
        for (const auto& slot : questFactionsSlot) {
            if (!Live(slot) || !slot->HasQuest()) continue;
            QuestFactions& quest = *slot->quest;
            if (quest.TypeName() == kind && quest.targetNamekey == artifactName && quest.CountOne()) {
                slot->UploadInfo();
                slot->Save();
            }
        }
    // Raised once per capture, even if no quest matched, and after the slots are updated, so
    // listeners see the new counts.
    OnAnomalyCaptured.Raise();
}

// --- Slots ------------------------------------------------------------------------------------------------------

void QuestsController::AddQuest(Quest& quest) {
    for (const auto& slot : questSlot) {
        // The first free slot in list order gets the quest, so the order of questSlot decides
        // where new quests appear.
        if (!Live(slot) || slot->HasQuest()) continue;
        slot->Hold(quest);
        SoundManager::PlaySound("Quest");
        return;
    }
    // No slot took the quest, so its object is removed here; otherwise it would stay under the
    // controller without an owner to show or save it.
    quest.Owner().Destroy();
    UpdateMiniMapQuests();
}

void QuestsController::AddFactionsQuest(QuestFactions& questFactions) {
    for (const auto& slot : questFactionsSlot) {
        if (!Live(slot) || slot->HasQuest()) continue;
        slot->Hold(questFactions);
        // Refreshes the task list itself, so callers need not do it after placing a faction quest,
        // unlike with AddQuest.
        UpdateMiniMapQuests();
        SoundManager::PlaySound("Quest");
        return;
    }
    questFactions.Owner().Destroy();
}

// Counts the slots that are free, not the quests held: five live slots with two quests give 3.
// Empty or dying entries are left out.
int QuestsController::GetQuestsCount() const {
    return static_cast<int>(std::count_if(questSlot.begin(), questSlot.end(),
                                          [](const auto& slot) { return Live(slot) && !slot->HasQuest(); }));
}

// Also a count of free slots; CheckFreeQuestSlots relies on that meaning.
int QuestsController::GetFactionsQuestsCount() const {
    return static_cast<int>(std::count_if(questFactionsSlot.begin(), questFactionsSlot.end(),
                                          [](const auto& slot) { return Live(slot) && !slot->HasQuest(); }));
}

bool QuestsController::CheckFreeQuestSlots() const { return GetFactionsQuestsCount() > 0; }

bool QuestsController::FindQuestFaction(const std::string& f, const std::string& n) const {
    return std::any_of(questFactionsSlot.begin(), questFactionsSlot.end(), [&](const auto& slot) {
        return Live(slot) && slot->HasQuest() && slot->quest->FactionName() == f && slot->quest->questNamekey == n;
    });
}

// Matches like FindQuestFaction, but also needs the slot to be marked complete, so false can mean
// either no such quest or an unfinished one.
bool QuestsController::CheckQuestStatus(const std::string& f, const std::string& n) const {
    return std::any_of(questFactionsSlot.begin(), questFactionsSlot.end(), [&](const auto& slot) {
        return Live(slot) && slot->HasQuest() && slot->quest->FactionName() == f && slot->quest->questNamekey == n &&
               slot->complete;
    });
}

// Pays each matching complete slot, so two finished quests of the same faction and name are both
// handed in by one call.
void QuestsController::TakeRewardFactionsQuests(const std::string& f, const std::string& n) {
    for (const auto& slot : questFactionsSlot)
        if (Live(slot) && slot->HasQuest() && slot->quest->FactionName() == f && slot->quest->questNamekey == n &&
            slot->complete)
            slot->TakeReward();
}

void QuestsController::UpdateFactionsQuests() {
    for (const auto& slot : questFactionsSlot)
        if (Live(slot)) slot->UploadInfo();
}

void QuestsController::DeleteAllQuests() {
    // Clears the board through TakeReward, so each held quest pays its reward; DeleteQuest is the
    // way that pays nothing.
    for (const auto& slot : questSlot)
        if (Live(slot) && slot->HasQuest()) slot->TakeReward();
}

// --- Persistence ------------------------------------------------------------------------------------------------

std::vector<SessionData::FactionQuestData> QuestsController::GetFactionQuestData() const {
    std::vector<SessionData::FactionQuestData> entries;
    for (const auto& slot : questFactionsSlot) {
        // A free slot still adds an entry, left empty, so the list has one entry per slot.
        // LoadFactionQuests recognises such an entry by its missing faction and quest names.
        if (!Live(slot) || !slot->HasQuest()) {
            entries.emplace_back();
            continue;
        }
        const QuestFactions& quest = *slot->quest;
        // The order of the arguments is what ties them to the record's fields. Several neighbours
        // share a type, so swapping two of them, such as rubles and experience, would compile and
        // store wrong values.
        entries.emplace_back(slot->SlotId, static_cast<int>(quest.questType), quest.questNamekey, quest.currentValue,
                             quest.targetValue, quest.targetNamekey, quest.locationNamekey, quest.rewRubles,
                             quest.rewExp, quest.FactionName(), quest.targetItemNamekey, quest.targetItemValue,
                             quest.currentItemValue);
    }
    return entries;
}

void QuestsController::SaveFactionQuests() {
    const auto record = LoadResources::CurrentSessionData();
    if (!record) return;
    // Replaces the whole list, so a quest that has left its slot also disappears from the record.
    // Nothing is written without a current session.
    record->FactionQuests = GetFactionQuestData();
    SaveLoad::SaveGame(*record);
}

void QuestsController::LoadFactionQuests(const SessionData& sessionData) {
    if (!sessionData.FactionQuests) return;
    for (const auto& entry : *sessionData.FactionQuests) {
        // An empty entry: a slot that held no quest.
        if (entry.FactionType.empty() && entry.QuestNamekey.empty()) continue;
        // Entries find their slot by its id, not by position, so reordering the slot list does not
        // mix up quests. An entry whose slot is gone is skipped.
        const auto found = std::find_if(questFactionsSlot.begin(), questFactionsSlot.end(),
                                        [&](const auto& slot) { return Live(slot) && slot->SlotId == entry.Id; });
        if (found == questFactionsSlot.end()) continue;
        QuestFactionsSlot& slot = **found;
        if (slot.HasQuest()) {
            // Quests of these two factions keep what the slot loaded itself; for the others the
            // record wins.
            const std::string held = slot.quest->FactionName();
            if (held == "Organization" || held == "Scientists") continue;
        }
        QuestType type = QuestType::CreaturesKill;
        try {
            // A number that is no known kind makes this throw. It runs before a quest is made or
            // changed, so the entry is skipped without a trace in its slot and the rest still
            // load.
            type = EnumConverter::IntToEnum<QuestType>(entry.QuestType);
        } catch (const std::exception& fault) {
            engine::Log::Warning("[QuestsController] faction quest of slot {} skipped: {}", entry.Id, fault.what());
            continue;
        }
        // A held quest is reused and overwritten, which avoids a second quest object under the
        // same slot.
        QuestFactions* quest = slot.HasQuest() ? slot.quest.Get() : MakeFactionsQuest(slot.Owner());
        quest->fractionType = FactionNamed(entry.FactionType);
        quest->questType = type;
        quest->questNamekey = entry.QuestNamekey;
        quest->currentValue = entry.CurrentValue;
        quest->targetValue = entry.TargetValue;
        quest->targetNamekey = entry.TargetNamekey;
        quest->targetItemNamekey = entry.TargetItemNamekey;
        quest->currentItemValue = entry.CurrentItemValue;
        quest->targetItemValue = entry.TargetItemValue;
        quest->locationNamekey = entry.LocationNamekey;
        quest->rewRubles = entry.RewardMoney;
        quest->rewExp = entry.RewardExp;
        if (slot.quest.Get() != quest) slot.quest = quest;
        // The slot may still be hidden from the time it was free, so it is switched on once its
        // quest is in place and then redrawn with the restored values.
        slot.Owner().SetActive(true);
        slot.UploadInfo();
    }
}

void QuestsController::UpdateMiniMapQuests() {
    // The cast gives null both for an unset reference and for an object that is no task list, and
    // the refresh is then skipped. Otherwise the list gets both slot lists whole, free slots
    // included.
    if (auto* list = dynamic_cast<QuestTaskList*>(miniMapTasks.Get()))
        list->UpdateAllQuests(questSlot, questFactionsSlot);
}

}  // namespace greyfen
