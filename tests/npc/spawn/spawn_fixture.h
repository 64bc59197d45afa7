#pragma once

#include "app/game.h"
#include "core/state_machine/state_machine.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "engine/ui/ui_text.h"
#include "model/items/item_fixture.h"
#include "model/items/item_rarity_colors.h"
#include "model/stats/attribute.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "npc/spawn/enemy_factory.h"
#include "npc/spawn/npc_container.h"
#include "npc/spawn/spawn_zone.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "support/engine_fixture.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// A creature's state machine that remembers what its maker told it.
class PatrolProbe : public greyfen::StateMachine {
public:
    static void Describe(engine::Schema<PatrolProbe>& schema) { schema.Inherit<greyfen::StateMachine>(); }
    void ResetAll() override { ++resets; }
    int resets = 0;
};

/// The game scene's first root with the enemy factory and the live-NPC registry, a local character of a
/// given level, and small creature templates: "creature" (a snork with a random level), "boss" and "bot".
template <class Base = EngineTest>
class SpawnFixture : public Base {
protected:
    SpawnFixture() {
        greyfen::RegisterAllComponents();
        auto& registry = engine::ComponentRegistry::Shared();
        if (!registry.Find("PatrolProbe")) registry.Register<PatrolProbe>("PatrolProbe");
        this->engine_.ProjectContext().Bind(content.store);
        engine::Random::Shared().Seed(7);
        Creature("creature", "Snork", R"("IsRandomLevel": true)");
        Creature("boss", "SnorkBoss", R"("level": 60)");
        Creature("bot", "Bot", R"("IsRandomLevel": true, "Rarity": "Rare", "health": 333)");
        content.Write("templates/test/enemies.json", R"({"name": "Enemies", "children": [
            {"name": "Factory", "components": [{"type": "NetworkView", "viewId": 21}, {"type": "EnemyFactory"}]},
            {"name": "Registry", "components": [{"type": "NetworkView", "viewId": 20}, {"type": "NPCContainer"}]}]})");
        game = &this->scene_->CreateObject("Game");
        // The level labels are written in the rarities' colours.
        this->scene_->CreateObject("Colours").template AddComponent<greyfen::ItemRarityColors>();
        engine::SceneObject& enemies = engine::Instantiate("templates/test/enemies.json", *game);
        factory = enemies.GetComponentInChildren<greyfen::EnemyFactory>();
        registry_ = enemies.GetComponentInChildren<greyfen::NPCContainer>();
    }
    ~SpawnFixture() override { greyfen::PlayerFactory::SetLocalCharacter(nullptr); }

    /// A creature template with a patrol probe, a level label and a name label.
    void Creature(const std::string& name, const std::string& entity, const std::string& stats) {
        content.Write("templates/test/" + name + ".json", R"({"name": ")" + name + R"(", "components": [
            {"type": "NetworkView"}, {"type": "NPCStats", "levelText": "Level#UiText", )" +
                                                              stats + R"(},
            {"type": "PatrolProbe"},
            {"type": "NPC", "EntityName": ")" + entity + R"(", "stateMachine": ".#PatrolProbe",
             "CreatureNameLabel": "Name#UiText"}],
            "children": [{"name": "Level", "components": [{"type": "UiText"}]},
                         {"name": "Name", "components": [{"type": "UiText"}]}]})");
    }

    /// The local character, with a stat block of that level.
    greyfen::Character& Local(int level) {
        engine::SceneObject& holder = this->scene_->CreateObject("Local");
        auto& stats = holder.AddComponent<greyfen::NPCStats>();
        stats.SetLevel(std::make_shared<greyfen::StatsSystem::Attribute>("Level", level));
        auto& character = holder.AddComponent<greyfen::Character>();
        character.stats = &stats;
        greyfen::PlayerFactory::SetLocalCharacter(&character);
        return character;
    }

    /// A zone at a point, of a template written with the given SpawnZone fields (a component type may be
    /// given for the boss zones).
    greyfen::SpawnZone& Zone(const std::string& fields, glm::vec2 at = {0, 0}, const std::string& type = "SpawnZone",
                             int viewId = 0) {
        const std::string path = "templates/test/zone" + std::to_string(zones_++) + ".json";
        const std::string view = viewId ? R"({"type": "NetworkView", "viewId": )" + std::to_string(viewId) + "}," : "";
        content.Write(
            path, R"({"name": "Zone", "components": [)" + view + R"({"type": ")" + type + R"(", )" + fields + "}]}");
        return *engine::Instantiate(path, *this->scene_, at).template GetComponent<greyfen::SpawnZone>();
    }

    /// The NPCs under the game scene's first root.
    std::vector<greyfen::NPC*> Made() const {
        std::vector<greyfen::NPC*> made;
        for (std::size_t i = 0; i < game->ChildCount(); ++i)
            if (auto* npc = game->Child(i).GetComponent<greyfen::NPC>(); npc && !game->Child(i).Destroying())
                made.push_back(npc);
        return made;
    }
    std::vector<greyfen::NPC*> Listed() const {
        std::vector<greyfen::NPC*> listed;
        for (const auto& entry : registry_->NPCs)
            if (entry) listed.push_back(entry.Get());
        return listed;
    }

    ItemContent content;
    engine::SceneObject* game = nullptr;
    greyfen::EnemyFactory* factory = nullptr;
    greyfen::NPCContainer* registry_ = nullptr;

private:
    int zones_ = 0;
};

}  // namespace testing_support
