// The creature templates as the sectors' spawn zones name them: every one builds a unit that can live, fight,
// be looted and counted, and the zones that name them are switched on.
#include "app/game.h"
#include "core/state_machine/state_machine.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/engine_types.h"
#include "engine/assets/template_builder.h"
#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "inventory/containers/dead_enemy_container.h"
#include "inventory/item_slot.h"
#include "model/items/item.h"
#include "npc/attacks/npc_attack.h"
#include "npc/attacks/snork_attack.h"
#include "npc/bodies/npc_missed_part.h"
#include "npc/equipment/beast_equipment.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "npc/spawn/out_of_vision_spawner.h"
#include "player/character/character.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

class CreatureTemplatesTest : public testing_support::EngineTest {
protected:
    CreatureTemplatesTest() : assets_(GREYFEN_CONTENT_DIR) {
        greyfen::RegisterAllComponents();
        engine::RegisterEngineAssets(assets_);
        engine_.ProjectContext().Bind(assets_);
    }

    static nlohmann::json Scene(const std::string& name) {
        std::ifstream file(std::string(GREYFEN_CONTENT_DIR) + "/scenes/" + name + ".json");
        return nlohmann::json::parse(file);
    }

    /// The zones under the scene's "Spawns", by name.
    static std::vector<nlohmann::json> Zones(const nlohmann::json& scene, bool& spawnsActive) {
        for (const auto& object : scene.at("objects"))
            if (object.value("name", "") == "Spawns") {
                spawnsActive = object.value("active", true);
                return object.at("children").get<std::vector<nlohmann::json>>();
            }
        ADD_FAILURE() << "no Spawns";
        return {};
    }

    greyfen::NPC& Build(const std::string& path) {
        engine::TemplateBuilder templates(assets_);
        engine::SceneObject& made = templates.Instantiate(path, *scene_, glm::vec2{0, 0});
        auto* npc = made.GetComponent<greyfen::NPC>();
        if (!npc) throw std::runtime_error(path + " builds no NPC");
        return *npc;
    }

    engine::AssetStore assets_;
};

// The mutants' and the bosses' templates of both sectors, and what each needs to take part in a fight.
TEST_F(CreatureTemplatesTest, EveryCreatureThatAZoneNamesCanFightBeLootedAndBeCounted) {
    const std::set<std::string> bosses = {"SnorkBoss", "FleshSwampBig", "MasterBot"};
    std::set<std::string> named;
    for (const char* sector : {"Sector13", "Sector14"}) {
        bool spawnsActive = false;
        for (const auto& zone : Zones(Scene(sector), spawnsActive)) {
            if (!zone.value("active", true)) continue;  // a zone left for later
            for (const auto& component : zone.at("components")) {
                if (component.contains("npcPrefab")) named.insert(component["npcPrefab"].get<std::string>());
                for (const auto& element : component.value("spawnElements", nlohmann::json::array()))
                    named.insert(element.at("prefab").get<std::string>());
            }
        }
        EXPECT_TRUE(spawnsActive) << sector << ": its zones are switched off";
    }
    ASSERT_GE(named.size(), 9u);
    for (const std::string& path : named) {
        SCOPED_TRACE(path);
        greyfen::NPC* npc = nullptr;
        ASSERT_NO_THROW(npc = &Build(path));
        EXPECT_FALSE(npc->EntityName.empty());
        EXPECT_NE(npc->Owner().GetComponent<engine::NetworkView>(), nullptr) << "a room cannot make it";
        ASSERT_TRUE(npc->TropheyItem) << "no trophy for a hunt to ask for";
        EXPECT_EQ(npc->TropheyItem->Type, greyfen::ItemType::Stuff);
        EXPECT_TRUE(npc->npcAttack) << "it cannot attack";
        EXPECT_TRUE(npc->_stateMachine) << "nothing drives it";
        EXPECT_TRUE(npc->TargetsObserver) << "it sees nobody";
        EXPECT_FALSE(npc->DeathSound.empty());
        if (npc->DoNotDisable) {
            EXPECT_TRUE(npc->IsEnabled) << "never switched on, so it never decides";
        }
        auto* stats = npc->Owner().GetComponent<greyfen::NPCStats>();
        ASSERT_NE(stats, nullptr);
        EXPECT_GT(stats->health, 0);
        if (auto* jumper = dynamic_cast<greyfen::SnorkAttack*>(npc->npcAttack.Get())) {
            EXPECT_GT(stats->AttackDistance, static_cast<float>(jumper->JumpAttackStartDistance))
                << "its machine never hands it the leap";
        }
        auto* loot = npc->Owner().GetComponent<greyfen::BeastEquipment>();
        if (bosses.count(npc->EntityName)) {
            ASSERT_NE(loot, nullptr) << "a boss drops a boss's loot";
            EXPECT_TRUE(loot->bossUniqueMechanic);
            ASSERT_GE(loot->RandomItems.size(), 3u);
            for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(loot->RandomItems[i]) << "boss drop " << i;
        } else if (loot) {
            EXPECT_FALSE(loot->bossUniqueMechanic);
        }
        npc->Owner().Destroy();
        Frame();
    }
}

// A hound's body shows its tail until the tail is taken from its loot; the write-back of the body then takes the
// tail from the drawing too.
TEST_F(CreatureTemplatesTest, AHoundLosesItsTailOnceTheTailIsLootedFromItsBody) {
    greyfen::NPC& hound = Build("templates/characters/npcs/hound.json");
    Frame();
    auto* loot = hound.Owner().GetComponent<greyfen::BeastEquipment>();
    ASSERT_NE(loot, nullptr);
    auto* part = hound.Owner().GetComponent<greyfen::NPCMissedPart>();
    ASSERT_NE(part, nullptr) << "nothing takes the tail from the drawing";
    ASSERT_TRUE(part->helmet);
    ASSERT_NE(part->helmet->GetSprite(), nullptr);
    greyfen::ItemSlot* tail = nullptr;
    for (greyfen::ItemSlot* cell : loot->ItemSlots())
        if (cell->HasItem() && cell->GetItem()->itemName == part->head) tail = cell;
    ASSERT_NE(tail, nullptr) << "the body's loot holds no " << part->head;

    greyfen::NPCMissedPart::ChangeSkinOf(hound.Owner());
    EXPECT_NE(part->helmet->GetSprite(), nullptr) << "the tail went while it still lay in the loot";
    tail->SetItem(nullptr);
    tail->SetAmount(0);
    greyfen::NPCMissedPart::ChangeSkinOf(hound.Owner());
    EXPECT_EQ(part->helmet->GetSprite(), nullptr);
}

// On the way to the lone house the first character that passes has the lost lineman's remains appear out of its
// sight, once: his first aid kit, two bandages and his notes.
TEST_F(CreatureTemplatesTest, TheLinemansRemainsAppearOnceOutOfSightOnTheWayToTheLoneHouse) {
    engine::TemplateBuilder templates(assets_);
    engine::SceneObject& story = templates.Instantiate("templates/world/sector20/story.json", *scene_, glm::vec2{0, 0});
    engine::SceneObject* trigger = story.Find("Lineman's remains trigger");
    ASSERT_NE(trigger, nullptr);
    auto* spawner = trigger->GetComponent<greyfen::OutOfVisionSpawner>();
    ASSERT_NE(spawner, nullptr);
    engine::SceneObject& player =
        templates.Instantiate("templates/characters/player.json", *scene_, trigger->Position());
    auto* body = player.GetComponentInChildren<engine::Collider>();
    ASSERT_NE(body, nullptr);
    Frame();
    spawner->OnTriggerEnter(*body);
    spawner->OnTriggerEnter(*body);
    Frame();
    Frame();
    const std::vector<greyfen::DeadEnemyContainer*> remains = scene_->FindComponents<greyfen::DeadEnemyContainer>();
    ASSERT_EQ(remains.size(), 1u) << "the remains appear once";
    EXPECT_EQ(remains[0]->Owner().Position(), player.Position() + greyfen::OutOfVisionSpawner::kOffset);
    std::multiset<std::string> held;
    for (greyfen::ItemSlot* cell : remains[0]->ItemSlots())
        if (cell->HasItem()) held.insert(cell->GetItem()->ID() + " x" + std::to_string(cell->Amount()));
    EXPECT_EQ(held, (std::multiset<std::string>{"first_aid_kit x1", "bandage x2", "book_linesman x1"}));
    EXPECT_EQ(story.Find("Lineman's remains trigger"), nullptr) << "the trigger stays after its one use";
}

// The boss zones of both sectors stand switched on; they spawn nothing until their counters call.
TEST_F(CreatureTemplatesTest, TheBossZonesAreAuthoredActive) {
    int bossZones = 0;
    for (const char* sector : {"Sector13", "Sector14"}) {
        bool spawnsActive = false;
        for (const auto& zone : Zones(Scene(sector), spawnsActive))
            for (const auto& component : zone.at("components")) {
                const std::string type = component.at("type");
                if (type != "BigSnorkSpawnZone" && type != "BigSwampFleshSpawnZone") continue;
                ++bossZones;
                EXPECT_TRUE(zone.value("active", true)) << sector << ": " << zone.value("name", "");
            }
    }
    EXPECT_EQ(bossZones, 3);
}

// Online a crawler's landing and a bot's shot find the player character by a ray against layer 6 (the shot
// also against 0 and 3): both characters, the local one and another player's, stand on it.
TEST_F(CreatureTemplatesTest, PlayerCharactersStandOnTheLayerThatLandingsAndShotsLookAt) {
    engine::TemplateBuilder templates(assets_);
    for (const char* path : {"templates/characters/player.json", "templates/characters/online_player.json"}) {
        SCOPED_TRACE(path);
        const auto blueprint = templates.Load(path);
        ASSERT_TRUE(blueprint);
        engine::SceneObject& made = templates.Instantiate(*blueprint, *scene_, glm::vec2{0, 0});
        EXPECT_EQ(made.Layer(), 6);
        made.Destroy();
        Frame();
    }
}

// The trade window shows both sides' faces: every character a player drives and every trader has one.
TEST_F(CreatureTemplatesTest, PlayersAndTradersShowAFaceInTheTradeWindow) {
    engine::TemplateBuilder templates(assets_);
    for (const char* path :
         {"templates/characters/player.json", "templates/characters/online_player.json",
          "templates/characters/npcs/camp_trader.json", "templates/characters/npcs/marsh_trader.json"}) {
        SCOPED_TRACE(path);
        engine::SceneObject& made = templates.Instantiate(path, *scene_, glm::vec2{0, 0});
        const engine::SpriteRenderer* face = nullptr;
        if (const auto* character = made.GetComponent<greyfen::Character>()) face = character->Portret.Get();
        if (const auto* npc = made.GetComponent<greyfen::NPC>()) face = npc->Portret.Get();
        ASSERT_NE(face, nullptr) << "no portrait";
        EXPECT_NE(face->GetSprite(), nullptr) << "an empty portrait";
        made.Destroy();
        Frame();
    }
}

}  // namespace
