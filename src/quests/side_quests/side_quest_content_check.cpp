#include "quests/side_quests/side_quest_content_check.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/template_builder.h"
#include "engine/assets/template_outline.h"
#include "engine/scene/schema.h"
#include "engine/services/localization.h"
#include "model/items/item.h"
#include "model/items/rarity_config.h"
#include "npc/npc.h"
#include "world/locations/location.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace greyfen {
namespace {

/// Whether a scene's objects (and their children) hold a spawn zone that may make the template.
bool Spawns(const nlohmann::json& node, const std::string& path) {
    if (node.is_object()) {
        if (const auto elements = node.find("spawnElements"); elements != node.end() && elements->is_array())
            for (const auto& element : *elements)
                if (element.is_object() && element.value("prefab", std::string()) == path) return true;
        if (const auto prefab = node.find("npcPrefab"); prefab != node.end() && *prefab == path) return true;
        for (const auto& [key, value] : node.items())
            if (Spawns(value, path)) return true;
    } else if (node.is_array()) {
        for (const auto& value : node)
            if (Spawns(value, path)) return true;
    }
    return false;
}

}  // namespace

void CheckLocationQuestTargets(std::string_view path, engine::AssetStore& assets) {
    const auto location = engine::LoadData<Location>(assets, path);
    std::vector<std::string> faults;
    if (location->mutants.empty()) faults.emplace_back("mutants: none, so side quests have nothing to send after");

    std::string scene = location->SceneName();
    if (scene == "BarScene") scene = "Sector13";
    nlohmann::json sceneFile;
    try {
        sceneFile = nlohmann::json::parse(assets.ReadText("scenes/" + scene + ".json"));
    } catch (const std::exception& fault) {
        faults.push_back("the scene " + scene + " cannot be read: " + fault.what());
    }

    const engine::Localization texts(assets);
    engine::TemplateBuilder builder(assets);
    for (const auto& creature : location->mutants) {
        try {
            const engine::TemplateOutline outline = builder.Outline(creature);
            const auto* npc = outline.Find<NPC>();
            const auto* name = npc ? npc->Field("EntityName") : nullptr;
            if (!name || !name->is_string()) {
                faults.push_back("mutants: " + creature + " is no creature with an entity name");
                continue;
            }
            if (!texts.HasKey("Creatures." + name->get<std::string>()))
                faults.push_back("mutants: no text \"Creatures." + name->get<std::string>() + "\"");
        } catch (const std::exception& fault) {
            faults.push_back("mutants: " + creature + ": " + fault.what());
            continue;
        }
        if (!sceneFile.is_null() && !Spawns(sceneFile, creature))
            faults.push_back("mutants: " + creature + " spawns nowhere in " + scene);
    }

    if (faults.empty()) return;
    std::string message(path);
    for (const auto& fault : faults) message += (message.size() == path.size() ? ": " : "; ") + fault;
    throw engine::ContentError(message);
}

void CheckSideQuestArtifacts(std::string_view path, engine::AssetStore& assets) {
    const nlohmann::json scene = nlohmann::json::parse(assets.ReadText(path), nullptr, false);
    std::vector<const nlohmann::json*> controllers;
    std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& node) {
        if (node.is_object()) {
            if (node.value("type", std::string()) == "QuestsController") controllers.push_back(&node);
            for (const auto& [key, value] : node.items()) find(value);
        } else if (node.is_array()) {
            for (const auto& value : node) find(value);
        }
    };
    find(scene);
    if (controllers.empty()) return;

    // Every artifact an anomaly can hold, by name, with its rarity.
    std::map<std::string, RarityConfig::RarityType> held;
    for (const auto& file : assets.ListRecursive("templates/world/anomalies", ".json")) {
        const nlohmann::json anomaly = nlohmann::json::parse(assets.ReadText(file), nullptr, false);
        std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& node) {
            if (node.is_object()) {
                if (const auto list = node.find("artifacts"); list != node.end() && list->is_array())
                    for (const auto& item : *list)
                        if (item.is_string()) {
                            const auto artifact = engine::LoadData<Item>(assets, item.get<std::string>());
                            held[artifact->itemName] = artifact->rarityType;
                        }
                for (const auto& [key, value] : node.items()) collect(value);
            } else if (node.is_array()) {
                for (const auto& value : node) collect(value);
            }
        };
        collect(anomaly);
    }

    using Rarity = RarityConfig::RarityType;
    const std::pair<const char*, Rarity> tiers[] = {{"artifactsNamekeys", Rarity::Common},
                                                    {"artifactsRareNamekeys", Rarity::Rare},
                                                    {"artifactsLegendNamekeys", Rarity::Legend},
                                                    {"artifactsMythNamekeys", Rarity::Mythical}};
    std::vector<std::string> faults;
    for (const nlohmann::json* controller : controllers)
        for (const auto& [field, rarity] : tiers) {
            const auto list = controller->find(field);
            if (list == controller->end() || !list->is_array() || list->empty()) {
                faults.push_back(std::string("QuestsController.") + field + ": none");
                continue;
            }
            for (const auto& name : *list) {
                const auto found = held.find(name.is_string() ? name.get<std::string>() : std::string());
                if (found == held.end())
                    faults.push_back(std::string("QuestsController.") + field + ": no anomaly holds " + name.dump());
                else if (found->second != rarity)
                    faults.push_back(std::string("QuestsController.") + field + ": " + name.dump() +
                                     " is of another rarity");
            }
        }
    if (faults.empty()) return;
    std::string message(path);
    for (const auto& fault : faults) message += (message.size() == path.size() ? ": " : "; ") + fault;
    throw engine::ContentError(message);
}

}  // namespace greyfen
