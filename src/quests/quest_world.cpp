/*
 * Reads scenes, maps and templates as data to tell what a quest can count on there: which NPC
 * names are spawned, which actions and anomalies are offered, and where the map lies. Scene walks
 * the outlines of a scene's own objects and of the templates its map places, and Walk gathers the
 * facts component by component into one SceneQuestContent. Scenes, entity names, texts and items
 * are each read on first request and kept, so later answers do not follow changes in the files.
 */
#include "quests/quest_world.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/tile_map.h"
#include "engine/scene/schema.h"
#include "engine/services/localization.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "npc/npc.h"
#include "npc/spawn/spawn_zone.h"
#include "npc/spawn/stalker_npc_spawner.h"
#include "quests/main_quests/quest_triggers.h"
#include "quests/main_quests/steps/quest_step.h"
#include "world/anomalies/anomaly_spawn_zone.h"
#include "world/anomalies/anomaly_type.h"

#include <glm/common.hpp>

#include <filesystem>
#include <utility>

namespace greyfen {
namespace {

/// The field of an anomaly field that names the template of each kind of anomaly it places.
constexpr std::pair<AnomalyType, const char*> kAnomalyPrefabFields[] = {
    {AnomalyType::Chemical, "chemicalPrefab"}, {AnomalyType::Gravitational, "gravitationalPrefab"},
    {AnomalyType::Electric, "electricPrefab"}, {AnomalyType::Fire, "firePrefab"},
    {AnomalyType::Frost, "frostPrefab"},
};

bool Flag(const engine::TemplateOutline::Component& component, std::string_view key) {
    const nlohmann::json* value = component.Field(key);
    return value && value->is_boolean() && value->get<bool>();
}

/// The world rectangle that a map's tile layers cover, each from its offset.
std::optional<std::pair<glm::vec2, glm::vec2>> GroundOf(const engine::TileMap& map) {
    std::optional<std::pair<glm::vec2, glm::vec2>> area;
    for (const auto& layer : map.tileLayers) {
        const glm::vec2 size{static_cast<float>(layer.width * map.tileWidth) / engine::TileMap::pixelsPerUnit,
                             static_cast<float>(layer.height * map.tileHeight) / engine::TileMap::pixelsPerUnit};
        // A layer hangs down from its offset, with y pointing up: an offset of (2, 5) and a size
        // of 10 by 4 units cover (2, 1) to (12, 5).
        const glm::vec2 low{layer.offset.x, layer.offset.y - size.y};
        const glm::vec2 high{layer.offset.x + size.x, layer.offset.y};
        // The areas are merged into one enclosing rectangle, so a gap between two layers counts as
        // ground. A map without tile layers gives no area.
        area = area ? std::pair{glm::min(area->first, low), glm::max(area->second, high)} : std::pair{low, high};
    }
    return area;
}

nlohmann::json ReadScene(const engine::AssetStore& assets, const std::string& path) {
    try {
        return nlohmann::json::parse(assets.ReadText(path));
    } catch (const std::exception& fault) {
        throw engine::ContentError(path + ": cannot be read: " + fault.what());
    }
}

}  // namespace

void ThrowContentFaults(std::string_view path, const std::vector<std::string>& faults) {
    if (faults.empty()) return;
    std::string message(path);
    // The message still has the path's length only before the first fault, which chooses the
    // separator: "a.json" with faults "x" and "y" gives "a.json: x; y".
    for (const auto& fault : faults) message += (message.size() == path.size() ? ": " : "; ") + fault;
    throw engine::ContentError(message);
}

// The edges count as on the map; without a map area the answer is false for every point.
bool SceneQuestContent::OnMap(glm::vec2 point) const {
    return mapArea && point.x >= mapArea->first.x && point.x <= mapArea->second.x && point.y >= mapArea->first.y &&
           point.y <= mapArea->second.y;
}

QuestWorld::QuestWorld(engine::AssetStore& assets) : assets_(assets), builder_(assets) {}

QuestWorld::~QuestWorld() = default;

bool QuestWorld::HasScene(std::string_view name) const {
    return !name.empty() && assets_.Exists("scenes/" + std::string(name) + ".json");
}

std::vector<std::string> QuestWorld::SectorNames() const {
    std::vector<std::string> names;
    for (const auto& path : assets_.List("scenes", ".json"))
        if (std::string stem = std::filesystem::path(path).stem().string(); QuestStep::IsSectorScene(stem))
            names.push_back(std::move(stem));
    return names;
}

// The content enters the cache only when all of it has been read, so a scene that throws leaves no
// half-filled entry and is read again next time.
const SceneQuestContent& QuestWorld::Scene(std::string_view name) {
    if (const auto found = scenes_.find(name); found != scenes_.end()) return found->second;
    const std::string path = "scenes/" + std::string(name) + ".json";
    const nlohmann::json file = ReadScene(assets_, path);
    SceneQuestContent content;
    if (const auto objects = file.find("objects"); objects != file.end() && objects->is_array())
        for (std::size_t i = 0; i < objects->size(); ++i)
            Walk(builder_.OutlineEntry((*objects)[i], path, "objects[" + std::to_string(i) + "]"), content);
    if (const auto map = file.find("map"); map != file.end() && map->is_string()) {
        const auto tiles = engine::TileMap::Load(map->get<std::string>(), assets_);
        content.mapArea = GroundOf(*tiles);
        // A map can place one template many times. Its outline is walked once, as a second walk
        // would only find the same facts.
        std::set<std::string, std::less<>> placed;
        for (const auto& layer : tiles->objectLayers)
            for (const auto& object : layer.objects)
                if (!object.templatePath.empty() && placed.insert(object.templatePath).second)
                    Walk(builder_.OutlineTree(object.templatePath), content);
    }
    return scenes_.emplace(std::string(name), std::move(content)).first->second;
}

// Gathers from a single tree in the same way, but without a map: the result has no area and is not
// cached.
SceneQuestContent QuestWorld::Placed(const engine::TemplateOutline& tree) {
    SceneQuestContent content;
    Walk(tree, content);
    return content;
}

void QuestWorld::Walk(const engine::TemplateOutline& object, SceneQuestContent& content) {
    for (const auto& component : object.components) {
        if (component.schema->IsA<SpawnZone>()) {
            AddSpawned(component.Field("spawnElements"), content);
            if (const nlohmann::json* boss = component.Field("npcPrefab"); boss && boss->is_string())
                AddSpawned(boss->get<std::string>(), content);
        } else if (component.schema->IsA<StalkerNPCSpawner>()) {
            // A spawner of dead NPCs adds nothing, so its NPCs do not appear among the spawned
            // names on its account.
            if (!Flag(component, "isDeadNpcSpawner")) AddSpawned(component.Field("spawnElements"), content);
        } else if (component.schema->IsA<DoActionTrigger>()) {
            content.actions.insert(EnumField(component, "actionType", DoActionTrigger::kDefaultAction));
        } else if (component.schema->IsA<AnomalySpawnZone>()) {
            // Of the zone's five prefab fields only the one for its own type counts: type Fire
            // takes "firePrefab" and ignores a filled "frostPrefab".
            const AnomalyType kind = EnumField(component, "zoneType", AnomalySpawnZone::kDefaultZoneType);
            for (const auto& [type, field] : kAnomalyPrefabFields)
                if (const nlohmann::json* prefab = component.Field(field);
                    type == kind && prefab && prefab->is_string() && !prefab->get<std::string>().empty())
                    content.anomalies.insert(prefab->get<std::string>());
        }
    }
    for (const auto& child : object.children) Walk(child, content);
}

void QuestWorld::AddSpawned(const nlohmann::json* elements, SceneQuestContent& content) {
    if (!elements || !elements->is_array()) return;
    for (const auto& element : *elements)
        if (const std::string prefab = element.is_object() ? element.value("prefab", std::string()) : std::string();
            !prefab.empty())
            AddSpawned(prefab, content);
}

// Names are gathered, not templates, as steps match NPCs by EntityName; templates that share a
// name become one entry, and one without a name adds nothing.
void QuestWorld::AddSpawned(const std::string& npcTemplate, SceneQuestContent& content) {
    if (const std::string& name = EntityNameOf(npcTemplate); !name.empty()) content.spawned.insert(name);
}

// An empty name is cached as well, so a template without an NPC or a name is outlined once. Unlike
// in QuestStep::EntityNameOf, an exception from the outline is not caught here but goes on to the
// caller.
const std::string& QuestWorld::EntityNameOf(std::string_view npcTemplate) {
    if (const auto found = entityNames_.find(npcTemplate); found != entityNames_.end()) return found->second;
    std::string name;
    const engine::TemplateOutline outline = builder_.Outline(npcTemplate);
    if (const auto* npc = outline.Find<NPC>())
        if (const nlohmann::json* field = npc->Field("EntityName"); field && field->is_string())
            name = field->get<std::string>();
    return entityNames_.emplace(std::string(npcTemplate), std::move(name)).first->second;
}

const engine::Localization& QuestWorld::Texts() {
    if (!texts_) texts_ = std::make_unique<engine::Localization>(assets_);
    return *texts_;
}

// A template that fails with a ContentError is left out of the map, so lookups simply do not find
// it.
const std::map<std::string, std::shared_ptr<const Item>, std::less<>>& QuestWorld::Items() {
    if (items_) return *items_;
    items_.emplace();
    for (const auto& path : ItemDatabase::TemplatePaths(assets_)) {
        try {
            items_->emplace(path, engine::LoadData<Item>(assets_, path));
        } catch (const engine::ContentError&) {
            // told by the item check
        }
    }
    return *items_;
}

// The first call loads the items through Items(). The search goes in path order, so if two items
// share an ID the one with the lower path wins; no match gives nullptr.
std::shared_ptr<const Item> QuestWorld::ItemById(std::string_view id) {
    for (const auto& [path, item] : Items())
        if (item->ID() == id) return item;
    return nullptr;
}

}  // namespace greyfen
