#pragma once

#include "engine/assets/engine_types.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/storage/settings_store.h"
#include "inventory/drops/drops_fixture.h"
#include "npc/npc.h"
#include "quests/main_quests/main_quest.h"
#include "quests/main_quests/main_quest_manager.h"
#include "quests/main_quests/steps/quest_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

/// The bag, the stats (level 3), a drop manager and the settings, with a content folder for the quest
/// definitions and step templates of each test; the manager is made when the test has written them.
class MainQuestTest : public DropsTest {
protected:
    MainQuestTest() : settings(data) {
        engine::RegisterEngineAssets(store);
        engine_.ProjectContext().Bind(settings);
        stats->characterLevel = 3;
        // A scene load builds nothing here: the sectors are empty scenes.
        engine_.Scenes().SetBuilder([](engine::Scene&, engine::SceneLoad&) -> engine::Task<> { co_return; });
        folder.Write("templates/npcs/snork.json", R"({"components": [{"type": "NPC", "EntityName": "Snork"}]})");
        folder.Write("templates/npcs/zombie.json", R"({"components": [{"type": "NPC", "EntityName": "Zombie"}]})");
        folder.Write(
            "items/medkit.json",
            R"({"type": "UsableItem", "Type": "Consumable", "id": "medkit", "itemName": "medkit", "rarityType": "Rare"})");
        folder.Write("items/vodka.json",
                     R"({"type": "UsableItem", "Type": "Consumable", "id": "vodka", "itemName": "vodka"})");
    }
    ~MainQuestTest() override {
        if (manager) manager->Owner().Destroy();
        Frame();
    }

    /// A step template of one component, written under templates/quests/test/.
    std::string Step(const std::string& name, const std::string& component, const std::string& children = "") {
        const std::string path = "templates/quests/test/" + name + ".json";
        folder.Write(path, R"({"components": [)" + component + "]" +
                               (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}");
        return path;
    }
    /// A quest definition; `extra` adds keys.
    void Quest(const std::string& file, const std::string& id, const std::vector<std::string>& steps,
               const std::string& extra = "") {
        std::string list;
        for (const auto& step : steps) list += (list.empty() ? "\"" : ", \"") + step + "\"";
        folder.Write("quests/" + file + ".json", R"({"type": "QuestInfoSO", "Id": ")" + id + R"(", "QuestSteps": [)" +
                                                     list + "]" + (extra.empty() ? "" : ", " + extra) + "}");
    }

    /// The manager, made and started; the first start check is still waiting.
    greyfen::MainQuestManager& Manager() {
        auto& object = scene_->CreateObject("Quests");
        manager = &object.AddComponent<greyfen::MainQuestManager>();
        Frame();
        return *manager;
    }
    /// The manager of a later run over the same settings.
    greyfen::MainQuestManager& Restart() {
        manager->Owner().Destroy();
        Frame();
        manager = nullptr;
        return Manager();
    }

    greyfen::MainQuest& QuestOf(const std::string& id) { return *manager->GetQuestById(id); }
    std::vector<greyfen::QuestStep*> Steps(const std::string& id) { return manager->StepsOf(id); }
    greyfen::QuestStep* MainStep(const std::string& id) {
        for (auto* step : Steps(id))
            if (!step->IsAdditionalQuest) return step;
        return nullptr;
    }
    greyfen::QuestStep* AdditionalStep(const std::string& id) {
        for (auto* step : Steps(id))
            if (step->IsAdditionalQuest) return step;
        return nullptr;
    }
    /// A live creature of a kind, as the quest events carry it.
    greyfen::NPC& Creature(const std::string& entityName) {
        auto& object = scene_->CreateObject(entityName);
        auto& npc = object.AddComponent<greyfen::NPC>();
        npc.EntityName = entityName;
        return npc;
    }
    std::string Stored(const std::string& id) const { return settings.GetString(id); }

    engine::SettingsStore settings;
    greyfen::MainQuestManager* manager = nullptr;
};

}  // namespace testing_support
