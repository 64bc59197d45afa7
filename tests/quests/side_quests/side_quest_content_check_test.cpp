#include "quests/side_quests/side_quest_content_check.h"

#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/engine_types.h"
#include "engine/scene/schema.h"
#include "world/locations/location.h"

#include <gtest/gtest.h>

#include <string>

namespace greyfen {
namespace {

/// A location's creatures must be creatures with a shown name that spawn in its scene (the bar's in the first
/// sector); each broken entry is named.
TEST(SideQuestContentCheck, ALocationsCreaturesMustBeNamedCreaturesThatSpawnThere) {
    RegisterAllComponents();
    testing_support::ContentFolder folder;
    folder.Write("texts/English.json", R"({"Creatures.Rat": "Rat"})");
    folder.Write("templates/rat.json", R"({"components": [{"type": "Beast", "EntityName": "Rat"}]})");
    folder.Write("templates/mole.json", R"({"components": [{"type": "Beast", "EntityName": "Mole"}]})");
    folder.Write("templates/stone.json", R"({"components": []})");
    folder.Write("scenes/Sector13.json", R"({"objects": [{"name": "Spawns", "children": [{"name": "Zone",
        "components": [{"type": "SpawnZone", "spawnElements": [{"prefab": "templates/rat.json", "priority": 1},
                                                               {"prefab": "templates/mole.json", "priority": 1}]}]}]}]})");
    folder.Write("configs/locations/sector_13.json",
                 R"({"type": "Location", "namekey": "Sector_13", "mutants": ["templates/rat.json"]})");
    folder.Write("configs/locations/bar.json", R"({"type": "Location", "namekey": "BarScene",
        "mutants": ["templates/rat.json", "templates/mole.json", "templates/stone.json"]})");
    folder.Write("configs/locations/sector_6.json", R"({"type": "Location", "namekey": "Sector_6", "mutants": []})");
    engine::AssetStore store(folder.Root());
    engine::DataAssetRegistry registry;
    registry.Register<Location>("Location");
    registry.InstallLoader(store);
    auto fault = [&](const char* path) {
        try {
            CheckLocationQuestTargets(path, store);
        } catch (const engine::ContentError& error) {
            return std::string(error.what());
        }
        return std::string();
    };

    EXPECT_EQ(fault("configs/locations/sector_13.json"), "");
    EXPECT_EQ(fault("configs/locations/bar.json"),
              "configs/locations/bar.json: mutants: no text \"Creatures.Mole\"; mutants: templates/stone.json is no "
              "creature with an entity name");
    const std::string none = fault("configs/locations/sector_6.json");
    EXPECT_NE(none.find("mutants: none"), std::string::npos) << none;
    EXPECT_NE(none.find("the scene Sector6 cannot be read"), std::string::npos) << none;
}

/// The artifact quests draw only names of artifacts that an anomaly holds, each in the list of its rarity.
TEST(SideQuestContentCheck, ArtifactQuestsNameArtifactsOfTheirTierThatAnomaliesHold) {
    testing_support::ContentFolder folder;
    folder.Write("items/bile.json",
                 R"({"type": "Artifact", "id": "bile", "itemName": "Bile", "rarityType": "Common"})");
    folder.Write("items/coil.json", R"({"type": "Artifact", "id": "coil", "itemName": "Coil", "rarityType": "Rare"})");
    folder.Write("templates/world/anomalies/acid.json",
                 R"({"components": [{"type": "AnomalyBase", "artifacts": ["items/bile.json", "items/coil.json"]}]})");
    folder.Write("scenes/Game.json", R"({"objects": [{"name": "Quests", "components": [{"type": "QuestsController",
        "artifactsNamekeys": ["Bile"], "artifactsRareNamekeys": ["Bile", "Coil"], "artifactsLegendNamekeys": ["Gone"]}]}]})");
    folder.Write("scenes/Yard.json", R"({"objects": []})");
    RegisterAllComponents();
    engine::AssetStore store(folder.Root());
    engine::RegisterEngineAssets(store);
    EXPECT_NO_THROW(CheckSideQuestArtifacts("scenes/Yard.json", store));
    try {
        CheckSideQuestArtifacts("scenes/Game.json", store);
        ADD_FAILURE() << "no fault";
    } catch (const engine::ContentError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "scenes/Game.json: QuestsController.artifactsRareNamekeys: \"Bile\" is of another rarity; "
                  "QuestsController.artifactsLegendNamekeys: no anomaly holds \"Gone\"; "
                  "QuestsController.artifactsMythNamekeys: none");
    }
}

}  // namespace
}  // namespace greyfen
