#pragma once

#include "core/events/action_type.h"
#include "engine/assets/template_builder.h"
#include "engine/assets/template_outline.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetStore;
class Localization;
}  // namespace engine

namespace greyfen {

class Item;

/// Throws one ContentError naming the file and each of its faults, "file: fault; fault", when there are any.
void ThrowContentFaults(std::string_view path, const std::vector<std::string>& faults);

/// The authored value of an enumeration field of an outlined component, or the fallback when it names none.
template <class E>
E EnumField(const engine::TemplateOutline::Component& component, std::string_view key, E fallback) {
    if (const nlohmann::json* value = component.Field(key); value && value->is_string())
        for (const auto& [entry, name] : engine::EnumNames<E>::values)
            if (*value == name) return entry;
    return fallback;
}

/// What one scene places that quests name: read from its file, the templates it places and its map, with
/// nothing built.
struct SceneQuestContent {
    /// The entity names of the NPCs that its spawn zones and its people's spawners make; the bodies that a
    /// spawner of the dead lays out now and then are not among them.
    std::set<std::string, std::less<>> spawned;
    /// The actions of its quest action areas.
    std::set<ActionType> actions;
    /// The anomaly templates that its anomaly fields place.
    std::set<std::string, std::less<>> anomalies;
    /// The world rectangle that its map's ground covers, lowest corner first; none for a scene without a map.
    std::optional<std::pair<glm::vec2, glm::vec2>> mapArea;

    /// Whether a world point lies on its map.
    bool OnMap(glm::vec2 point) const;
};

/// The scenes and NPC templates that the quest checks ask about, each read once.
class QuestWorld {
public:
    explicit QuestWorld(engine::AssetStore& assets);
    ~QuestWorld();

    engine::AssetStore& Assets() const { return assets_; }
    engine::TemplateBuilder& Builder() { return builder_; }

    /// Whether "scenes/NAME.json" exists.
    bool HasScene(std::string_view name) const;
    /// What "scenes/NAME.json" places; throws ContentError when the scene or what it places cannot be read.
    const SceneQuestContent& Scene(std::string_view name);
    /// The names of the sector scenes ("Sector13" and the like), sorted.
    std::vector<std::string> SectorNames() const;
    /// What an outlined object and the objects below it place, as a scene's objects would.
    SceneQuestContent Placed(const engine::TemplateOutline& tree);
    /// The entity name of the NPC that a template makes; empty when it makes no NPC with one. Throws
    /// ContentError for a template that cannot be read.
    const std::string& EntityNameOf(std::string_view npcTemplate);
    /// The English texts (with the other languages).
    const engine::Localization& Texts();
    /// The item templates of the database that load, by path; the item check tells those that do not.
    const std::map<std::string, std::shared_ptr<const Item>, std::less<>>& Items();
    /// The item template of the database with that id, or nullptr.
    std::shared_ptr<const Item> ItemById(std::string_view id);
    /// Whether a check asks about this for the first time, so that the fault of a template that several files
    /// name is told with the first of them only.
    bool FirstTime(std::string_view what) { return asked_.insert(std::string(what)).second; }

private:
    void Walk(const engine::TemplateOutline& object, SceneQuestContent& content);
    void AddSpawned(const nlohmann::json* elements, SceneQuestContent& content);
    void AddSpawned(const std::string& npcTemplate, SceneQuestContent& content);

    engine::AssetStore& assets_;
    engine::TemplateBuilder builder_;
    std::map<std::string, SceneQuestContent, std::less<>> scenes_;
    std::map<std::string, std::string, std::less<>> entityNames_;
    std::set<std::string, std::less<>> asked_;
    std::unique_ptr<engine::Localization> texts_;
    std::optional<std::map<std::string, std::shared_ptr<const Item>, std::less<>>> items_;
};

}  // namespace greyfen
