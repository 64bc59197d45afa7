#include "quests/main_quests/main_quest_content_check.h"

#include "core/text/string_separator.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/data_asset.h"
#include "engine/services/localization.h"
#include "model/items/item.h"
#include "model/items/item_enums.h"
#include "quests/main_quests/quest_info.h"
#include "quests/main_quests/quest_triggers.h"
#include "quests/main_quests/steps/claim_reward_quest_step.h"
#include "quests/main_quests/steps/do_action_quest_step.h"
#include "quests/main_quests/steps/find_npc_quest_step.h"
#include "quests/main_quests/steps/items_to_deliver_quest_step.h"
#include "quests/main_quests/steps/kill_npc_quest_step.h"
#include "quests/main_quests/steps/quest_item_to_find.h"
#include "quests/main_quests/steps/talk_to_npc_quest_step.h"
#include "quests/main_quests/steps/visit_location_quest_step.h"
#include "quests/quest_world.h"
#include "ui/quests/quest_dialogue.h"
#include "ui/quests/quest_talk.h"

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace greyfen {
namespace {

using Component = engine::TemplateOutline::Component;

/// The actions that no area reports: the workbench's quest popup reports a dismantling or a modification, the
/// shelter's a bed that was built.
constexpr std::pair<ActionType, const char*> kActionsOfWindows[] = {
    {ActionType::DemountItem, "the workbench"},
    {ActionType::ModificateItem, "the workbench"},
    {ActionType::CreateBed, "the shelter"},
};

/// More speeches than any dialogue has: the walk through a dialogue ends here.
constexpr int kMostSpeeches = 50;

bool IsBase(std::string_view path) { return std::filesystem::path(std::string(path)).stem().string().starts_with("_"); }

std::string Text(const Component& component, std::string_view key) {
    const nlohmann::json* value = component.Field(key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

bool Flag(const Component& component, std::string_view key) {
    const nlohmann::json* value = component.Field(key);
    return value && value->is_boolean() && value->get<bool>();
}

int Number(const Component& component, std::string_view key, int fallback) {
    const nlohmann::json* value = component.Field(key);
    return value && value->is_number_integer() ? value->get<int>() : fallback;
}

std::string Point(glm::vec2 point) { return fmt::format("[{}, {}]", point.x, point.y); }

std::optional<glm::vec2> PointOf(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return std::nullopt;
    return glm::vec2(value[0].get<float>(), value[1].get<float>());
}

/// One step as the check reads it: its template's path, its outline and its step component.
struct StepFile {
    std::string path;
    bool listedAsAdditional = false;
    engine::TemplateOutline outline;
    const Component* step = nullptr;
};

class MainQuestCheck {
public:
    MainQuestCheck(const QuestInfoSO& info, QuestWorld& world) : info_(info), world_(world), texts_(world.Texts()) {}

    std::vector<std::string> Run() {
        CheckChainLinks();
        CheckRewardItems();
        CheckQuestTexts();
        LoadSteps();
        CheckStepLists();
        for (const StepFile& step : steps_) {
            CheckStepTexts(step);
            if (step.outline.Find<TalkToNpcQuestStep>()) {
                CheckTalkPartner(step);
                CheckDialogue(step);
            } else if (step.outline.Find<FindNpcQuestStep>()) {
                CheckFindSpawn(step);
            } else if (step.outline.Find<KillNpcQuestStep>()) {
                CheckKillTarget(step);
            } else if (step.outline.Find<VisitLocationQuestStep>()) {
                CheckVisitPlace(step);
            } else if (step.outline.Find<ItemsToDeliverQuestStep>()) {
                CheckDeliveryItems(step);
            } else if (step.outline.Find<DoActionQuestStep>()) {
                CheckActionReported(step);
            }
        }
        return std::move(faults_);
    }

private:
    void Fault(std::string_view place, const std::string& message) {
        faults_.push_back(std::string(place) + ": " + message);
    }

    void NeedText(std::string_view place, const std::string& key) {
        if (!texts_.HasKey(key)) Fault(place, "no text \"" + key + "\"");
    }

    /// The prerequisites and the next quest are quests of the chain: files of the quest folder that load.
    void CheckChainLinks() {
        std::vector<std::pair<const char*, std::string>> links;
        for (const auto& prerequisite : info_.questPrerequisites)
            links.emplace_back("questPrerequisites", prerequisite);
        if (!info_.NextQuest.empty()) links.emplace_back("NextQuest", info_.NextQuest);
        const std::vector<std::string> chain = world_.Assets().List(QuestInfoSO::kFolder, ".json");
        for (const auto& [field, link] : links) {
            try {
                engine::LoadData<QuestInfoSO>(world_.Assets(), link);
            } catch (const engine::ContentError& error) {
                Fault(field, error.what());
                continue;
            }
            if (std::find(chain.begin(), chain.end(), link) == chain.end() || IsBase(link))
                Fault(field, link + " is no quest of the chain in \"" + QuestInfoSO::kFolder + "\"");
        }
    }

    /// What the reward pays is an item of the database, so that it can be saved and found again.
    void CheckRewardItems() {
        for (const auto& [field, items] : {std::pair{"rewardItems", &info_.rewardItems},
                                           std::pair{"additionalRewardItems", &info_.additionalRewardItems}})
            for (const auto& item : *items)
                if (item && !world_.Items().contains(item->AssetPath()))
                    Fault(field, item->AssetPath() + " is no item of the database");
    }

    /// The quest window's title: the quest's name and the name of its part.
    void CheckQuestTexts() {
        NeedText("Name", "MainQuest." + info_.Name);
        NeedText("Name", fmt::format("MainQuest.{}Part{}", info_.Name, info_.QuestPart));
    }

    /// Every step template loads and carries a step of one of the seven kinds.
    void LoadSteps() {
        for (const auto& [list, additional] :
             {std::pair{&info_.QuestSteps, false}, std::pair{&info_.AdditionalQuestSteps, true}})
            for (const auto& path : *list) {
                StepFile step{path, additional, {}, nullptr};
                try {
                    step.outline = world_.Builder().Outline(path);
                } catch (const engine::ContentError& error) {
                    Fault(path, error.what());
                    continue;
                }
                step.step = step.outline.Find<QuestStep>();
                if (!step.step) {
                    Fault(path, "carries no quest step");
                    continue;
                }
                steps_.push_back(std::move(step));
            }
    }

    /// Each step stands in the list its flag names; the one additional step is begun by a main step and is the
    /// quest's only delivery, since only a talk's dialogue hands items over and a talk is then the main step.
    void CheckStepLists() {
        const bool begun = std::any_of(steps_.begin(), steps_.end(), [](const StepFile& step) {
            return !step.listedAsAdditional && Flag(*step.step, "HasAdditionalStep");
        });
        if (info_.AdditionalQuestSteps.size() > 1) Fault("AdditionalQuestSteps", "more than one additional step");
        if (!info_.AdditionalQuestSteps.empty() && !begun)
            Fault("AdditionalQuestSteps", "no main step begins it (HasAdditionalStep)");
        for (const StepFile& step : steps_) {
            if (Flag(*step.step, "IsAdditionalQuest") != step.listedAsAdditional)
                Fault(step.path, step.listedAsAdditional ? "IsAdditionalQuest is not set, but the step is additional"
                                                         : "IsAdditionalQuest is set, but the step is a main step");
            if (!step.listedAsAdditional && step.outline.Find<ItemsToDeliverQuestStep>())
                Fault(step.path, "a delivery as a main step never ends: no talk opens the dialogue meanwhile");
        }
    }

    /// The quest window's description of a main step (an additional step's only when it names one), every step's
    /// to-do line and the popup at its start.
    void CheckStepTexts(const StepFile& step) {
        if (const std::string description = Text(*step.step, "DescriptionNamekey");
            !step.listedAsAdditional || !description.empty())
            NeedText(step.path, "MainQuest." + description);
        if (step.outline.Find<ClaimRewardQuestStep>())
            NeedText(step.path, "MainQuest.ClaimReward");
        else
            NeedText(step.path, "MainQuest." + Text(*step.step, "ToDoDescriptionKey"));
        if (const std::string start = Text(*step.step, "StartMessageNamekey"); !start.empty())
            NeedText(step.path, "MainQuest." + start);
        if (const Component* action = step.outline.Find<DoActionQuestStep>();
            action && EnumField(*action, "actionType", DoActionQuestStep::kDefaultAction) == ActionType::CreateBed)
            NeedText(step.path, "DescWords.Bed");
    }

    /// The NPC of a field is a template with an NPC whose entity name has a shown name; gives that name.
    std::string NpcOf(const StepFile& step, std::string_view field) {
        const std::string npc = Text(*step.step, field);
        const std::string place = step.path + ": " + std::string(field);
        if (npc.empty()) {
            Fault(place, "none");
            return {};
        }
        std::string name;
        try {
            name = world_.EntityNameOf(npc);
        } catch (const engine::ContentError& error) {
            Fault(place, error.what());
            return {};
        }
        if (name.empty()) {
            Fault(place, npc + " is no NPC with an entity name");
            return {};
        }
        NeedText(place, "Creatures." + name);
        return name;
    }

    /// The step's sector is a scene that can be read; gives what it places, or nullptr.
    const SceneQuestContent* SectorOf(const StepFile& step) {
        const std::string sector = Text(*step.step, "sector");
        const std::string place = step.path + ": sector";
        if (sector.empty()) {
            Fault(place, "none");
            return nullptr;
        }
        if (!QuestStep::IsSectorScene(sector) || !world_.HasScene(sector)) {
            Fault(place, "no sector scene \"" + sector + "\"");
            return nullptr;
        }
        try {
            return &world_.Scene(sector);
        } catch (const engine::ContentError& error) {
            Fault(place, error.what());
            return nullptr;
        }
    }

    /// A talk's NPC stands in the step's sector.
    void CheckTalkPartner(const StepFile& step) {
        const std::string name = NpcOf(step, "NpcToTalkTo");
        const SceneQuestContent* sector = SectorOf(step);
        if (!name.empty() && sector && !sector->spawned.contains(name))
            Fault(step.path + ": NpcToTalkTo", name + " stands nowhere in " + Text(*step.step, "sector"));
    }

    /// Whether the window shows a text on one page; a missing text is told elsewhere.
    bool OnePage(const std::string& key) const {
        return !texts_.HasKey(key) || StringSeparator::SeparateString(texts_.Localize(key)).size() <= 1;
    }

    /// Every line and answer that the dialogue window can reach: speech 1 opens with line 1, each answer offered
    /// leads to the line of its number in the next speech, and the first speech may offer only one answer when
    /// its line fits one page.
    void CheckDialogue(const StepFile& step) {
        const std::string key = QuestTalk::KeyOf(info_.Id);
        const int dialogue = Number(*step.step, "DialogueID", 0);
        std::vector<int> lines{1};
        for (int speech = 1; speech <= kMostSpeeches; ++speech) {
            for (const int line : lines) NeedText(step.path, QuestDialogue::LineKey(key, dialogue, speech, line));
            std::vector<int> answers{1, 2};
            if (speech == 1 && !texts_.HasKey(QuestDialogue::AnswerKey(key, dialogue, speech, 2)) &&
                OnePage(QuestDialogue::LineKey(key, dialogue, speech, 1)))
                answers = {1};
            for (const int answer : answers)
                NeedText(step.path, QuestDialogue::AnswerKey(key, dialogue, speech, answer));
            if (!texts_.HasKey(QuestDialogue::LineKey(key, dialogue, speech + 1, 1))) return;
            lines = answers;
        }
    }

    /// A find step spawns its NPC into its sector, at points on the sector's map.
    void CheckFindSpawn(const StepFile& step) {
        NpcOf(step, "NpcToFind");
        const SceneQuestContent* sector = SectorOf(step);
        const std::string points = Text(*step.step, "SpawnPosition");
        const std::string place = step.path + ": SpawnPosition";
        engine::TemplateOutline tree;
        try {
            tree = world_.Builder().OutlineTree(step.path);
        } catch (const engine::ContentError& error) {
            Fault(step.path, error.what());
            return;
        }
        const nlohmann::json* list = nullptr;
        for (const auto& child : tree.children)
            if (const Component* holder = child.Find<QuestSpawnPoints>(); holder && child.name == points)
                list = holder->Field("spawnPoints");
        if (!list || !list->is_array() || list->empty()) {
            Fault(place, "no child \"" + points + "\" with spawn points");
            return;
        }
        for (const auto& value : *list)
            if (const std::optional<glm::vec2> point = PointOf(value); point && sector && !sector->OnMap(*point))
                Fault(place, Point(*point) + " lies off the map of " + Text(*step.step, "sector"));
    }

    /// A kill step's creature spawns in the step's sector.
    void CheckKillTarget(const StepFile& step) {
        const std::string name = NpcOf(step, "npcToKill");
        const SceneQuestContent* sector = SectorOf(step);
        if (!name.empty() && sector && !sector->spawned.contains(name))
            Fault(step.path + ": npcToKill", name + " spawns nowhere in " + Text(*step.step, "sector"));
    }

    /// A visit step's place lies on its sector's map and has a shown name.
    void CheckVisitPlace(const StepFile& step) {
        const std::string location = Text(*step.step, "LocationNameKey");
        if (location.empty())
            Fault(step.path + ": LocationNameKey", "none");
        else
            NeedText(step.path, "Location." + location);
        const SceneQuestContent* sector = SectorOf(step);
        const nlohmann::json* mark = step.step->Field("markPoint");
        const std::optional<glm::vec2> point = mark ? PointOf(*mark) : std::optional<glm::vec2>(glm::vec2(0, 0));
        if (point && sector && !sector->OnMap(*point))
            Fault(step.path + ": markPoint", Point(*point) + " lies off the map of " + Text(*step.step, "sector"));
    }

    /// Each entry of a delivery names an item of the database by its id, and that item's name, kind and rarity.
    void CheckDeliveryItems(const StepFile& step) {
        const nlohmann::json* entries = step.step->Field("itemsToFind");
        if (!entries || !entries->is_array() || entries->empty()) {
            Fault(step.path + ": itemsToFind", "none");
            return;
        }
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const nlohmann::json& entry = (*entries)[i];
            const std::string place = fmt::format("{}: itemsToFind[{}]", step.path, i);
            const std::string id = entry.value("ItemID", std::string());
            const std::shared_ptr<const Item> item = world_.ItemById(id);
            if (!item) {
                Fault(place, "ItemID \"" + id + "\" names no item");
                continue;
            }
            const std::string kind = entry.value("ItemType", EnumName(QuestItemToFind::typeEnum::Stuff));
            const std::string rarity = entry.value("Quality", std::string());
            if (entry.value("Namekey", std::string()) != item->itemName)
                Fault(place, "Namekey is not \"" + item->itemName + "\", the name of " + id);
            if (kind != EnumName(item->Type))
                Fault(place, "ItemType is not " + EnumName(item->Type) + ", the kind of " + id);
            if (rarity != EnumName(item->rarityType))
                Fault(place, "Quality is not " + EnumName(item->rarityType) + ", the rarity of " + id);
            NeedText(place, item->NameKey());
        }
    }

    /// An action step's action is reported: by a quest action area in a sector or in the step's start object,
    /// or by the window that does it.
    void CheckActionReported(const StepFile& step) {
        const ActionType action = EnumField(*step.step, "actionType", DoActionQuestStep::kDefaultAction);
        for (const auto& [windowAction, reportedBy] : kActionsOfWindows)
            if (action == windowAction) return;
        const std::string start = Text(*step.step, "PrefabToSpawnOnStart");
        try {
            if (!start.empty() && world_.Placed(world_.Builder().OutlineTree(start)).actions.contains(action)) return;
            for (const auto& sector : world_.SectorNames())
                if (world_.Scene(sector).actions.contains(action)) return;
        } catch (const engine::ContentError& error) {
            Fault(step.path, error.what());
            return;
        }
        Fault(step.path + ": actionType",
              "no DoActionTrigger for " + EnumName(action) + " in any sector or in the step's start object");
    }

    const QuestInfoSO& info_;
    QuestWorld& world_;
    const engine::Localization& texts_;
    std::vector<StepFile> steps_;
    std::vector<std::string> faults_;
};

}  // namespace

void CheckMainQuestFile(std::string_view path, QuestWorld& world) {
    const auto info = engine::LoadData<QuestInfoSO>(world.Assets(), path);
    if (IsBase(path)) return;
    ThrowContentFaults(path, MainQuestCheck(*info, world).Run());
}

}  // namespace greyfen
