/*
 * Runs the two content checks for side quests against a small content folder written for each
 * test. The JSON files mix valid entries with ones that break a rule; an asset store and a
 * QuestWorld are then built over the folder, and FaultOf returns what a check reports about one
 * file. The full text is compared, so the wording, the order of the faults and their joining with
 * "; " are all pinned here.
 */
#include "quests/side_quests/side_quest_content_check.h"

#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/engine_types.h"
#include "engine/scene/schema.h"
#include "quests/quest_world.h"

#include <gtest/gtest.h>

#include <string>

namespace greyfen {
namespace {

// Turns the exception of a check into its text, with an empty string for a file that passed. Only
// ContentError is caught; another exception type goes on to the test framework and fails the test.
std::string FaultOf(void (*check)(std::string_view, QuestWorld&), const char* path, QuestWorld& world) {
    try {
        check(path, world);
    } catch (const engine::ContentError& error) {
        return error.what();
    }
    return {};
}

/// A location's creatures must be creatures with a shown name that spawn in its scene (the bar's in the first
/// sector), also from a zone inside a template that the scene places, but not as the bodies of a spawner of the
/// dead; a trophy that hunts ask for must lie on every body; the scene needs the name that clean-ups show.
TEST(SideQuestContentCheck, ALocationsCreaturesMustBeNamedCreaturesThatSpawnThere) {
    // The files name component types as strings, so the types are registered before the store and
    // the world are built.
    RegisterAllComponents();
    testing_support::ContentFolder folder;
    // The mole, the tooth and Location.Sector6 have no text here on purpose, as each has to be
    // reported.
    folder.Write("texts/English.json", R"({"Creatures.Rat": "Rat", "Creatures.Eel": "Eel", "Creatures.Crow": "Crow",
        "Location.Sector13": "Reed Flats", "Stuff.Pelt": "Pelt"})");
    folder.Write("items/pelt.json", R"({"type": "Stuff", "Type": "Stuff", "id": "pelt", "itemName": "Pelt"})");
    folder.Write("items/tooth.json", R"({"type": "Stuff", "Type": "Stuff", "id": "tooth", "itemName": "Tooth"})");
    folder.Write("templates/rat.json", R"({"components": [
        {"type": "Beast", "EntityName": "Rat", "TropheyItem": "items/pelt.json"},
        {"type": "BeastEquipment", "PresetItems": ["items/pelt.json"]}]})");
    // The tooth is listed only under RandomItems, so a body may lack it, while the rat's pelt is a
    // preset item.
    folder.Write("templates/eel.json", R"({"components": [
        {"type": "Beast", "EntityName": "Eel", "TropheyItem": "items/tooth.json"},
        {"type": "BeastEquipment", "RandomItems": ["items/tooth.json"]}]})");
    folder.Write("templates/crow.json", R"({"components": [{"type": "Beast", "EntityName": "Crow"}]})");
    folder.Write("templates/mole.json", R"({"components": [{"type": "Beast", "EntityName": "Mole"}]})");
    folder.Write("templates/stone.json", R"({"components": []})");
    folder.Write("templates/pond.json", R"({"children": [{"name": "Zone", "components": [{"type": "SpawnZone",
        "spawnElements": [{"prefab": "templates/eel.json", "priority": 1}]}]}]})");
    // The eel reaches this scene only through the pond template, and the crow only through a
    // spawner marked for the dead, so the first counts as spawning here and the second does not.
    folder.Write("scenes/Sector13.json", R"({"objects": [{"name": "Spawns", "children": [{"name": "Zone",
        "components": [{"type": "SpawnZone", "spawnElements": [{"prefab": "templates/rat.json", "priority": 1},
                                                               {"prefab": "templates/mole.json", "priority": 1}]}]}]},
        {"template": "templates/pond.json"},
        {"name": "Dead", "components": [{"type": "StalkerNPCSpawner", "isDeadNpcSpawner": true,
                                          "spawnElements": [{"prefab": "templates/crow.json", "priority": 1}]}]}]})");
    folder.Write("configs/locations/sector_13.json",
                 R"({"type": "Location", "namekey": "Sector_13", "mutants": ["templates/rat.json"]})");
    // The bar is matched against the spawns of Sector13, the first sector. The rat is its one
    // valid entry; the mole has no text, the stone is no creature, the eel fails twice over its
    // trophy and the crow does not spawn alive.
    folder.Write("configs/locations/bar.json", R"({"type": "Location", "namekey": "BarScene",
        "mutants": ["templates/rat.json", "templates/mole.json", "templates/stone.json", "templates/eel.json",
                    "templates/crow.json"]})");
    folder.Write("configs/locations/sector_6.json", R"({"type": "Location", "namekey": "Sector_6", "mutants": []})");
    engine::AssetStore store(folder.Root());
    engine::RegisterEngineAssets(store);
    QuestWorld world(store);

    EXPECT_EQ(FaultOf(CheckLocationQuestTargets, "configs/locations/sector_13.json", world), "");
    EXPECT_EQ(FaultOf(CheckLocationQuestTargets, "configs/locations/bar.json", world),
              "configs/locations/bar.json: mutants: no text \"Creatures.Mole\"; mutants: templates/stone.json is no "
              "creature with an entity name; mutants: templates/eel.json: no text \"Stuff.Tooth\" for its trophy; "
              "mutants: templates/eel.json: its trophy items/tooth.json, which faction hunts ask for, is not among "
              "the PresetItems that every body holds; mutants: templates/crow.json spawns nowhere in Sector13");
    // The three faults are independent: an empty list does not keep the scene and the location
    // text from being checked.
    EXPECT_EQ(FaultOf(CheckLocationQuestTargets, "configs/locations/sector_6.json", world),
              "configs/locations/sector_6.json: mutants: none, so side quests have nothing to send after; no scene "
              "Sector6; no text \"Location.Sector6\" for the clean-ups sent there");
}

/// The artifact quests draw only names of artifacts that an anomaly placed in a sector holds, each in the list
/// of its rarity, a mythical one in a sector where mythical finds are drawn, and each of a rarity that some
/// detector finds.
TEST(SideQuestContentCheck, ArtifactQuestsNameArtifactsOfTheirTierThatPlacedAnomaliesHold) {
    testing_support::ContentFolder folder;
    folder.Write("texts/English.json", R"({"Artifact.Bile": "Bile", "Artifact.Coil": "Coil", "Artifact.Gem": "Gem"})");
    folder.Write("items/bile.json",
                 R"({"type": "Artifact", "id": "bile", "itemName": "Bile", "rarityType": "Common"})");
    folder.Write("items/coil.json", R"({"type": "Artifact", "id": "coil", "itemName": "Coil", "rarityType": "Rare"})");
    folder.Write("items/gem.json", R"({"type": "Artifact", "id": "gem", "itemName": "Gem", "rarityType": "Mythical"})");
    folder.Write("items/rime.json",
                 R"({"type": "Artifact", "id": "rime", "itemName": "Rime", "rarityType": "Common"})");
    // With these two detectors only the mythical list is reported as out of reach; the common,
    // rare and legend lists draw no such fault.
    folder.Write("items/ticker.json", R"({"type": "Detector", "id": "ticker", "itemName": "Ticker"})");
    folder.Write("items/lens.json",
                 R"({"type": "Detector", "id": "lens", "itemName": "Lens", "rarityType": "Legend"})");
    folder.Write("templates/world/anomalies/acid.json", R"({"components": [{"type": "AnomalyBase",
        "artifacts": ["items/bile.json", "items/coil.json", "items/gem.json"]}]})");
    folder.Write("templates/world/anomalies/ice.json",
                 R"({"components": [{"type": "AnomalyBase", "artifacts": ["items/rime.json"]}]})");
    // Only the prefab that matches zoneType counts as placed. The zone is chemical, so the ice
    // anomaly named beside it does not count, and Rime is held nowhere.
    folder.Write("scenes/Sector1.json", R"({"objects": [{"name": "Field", "components": [{"type": "AnomalySpawnZone",
        "zoneType": "Chemical", "chemicalPrefab": "templates/world/anomalies/acid.json",
        "frostPrefab": "templates/world/anomalies/ice.json"}]}]})");
    folder.Write("configs/locations/sector_1.json",
                 R"({"type": "Location", "namekey": "Sector_1", "locationLevel": 5})");
    // Bile is right in the first list and wrong in the rare one, Rime is held nowhere, and Gone
    // names no artifact at all. Gem fails twice: no detector finds its rarity, and its one sector
    // has level 5, where nothing mythical is found.
    folder.Write("scenes/Game.json", R"({"objects": [{"name": "Quests", "components": [{"type": "QuestsController",
        "artifactsNamekeys": ["Bile", "Rime"], "artifactsRareNamekeys": ["Bile", "Coil"],
        "artifactsLegendNamekeys": ["Gone"], "artifactsMythNamekeys": ["Gem"]}]}]})");
    folder.Write("scenes/Yard.json", R"({"objects": []})");
    RegisterAllComponents();
    engine::AssetStore store(folder.Root());
    engine::RegisterEngineAssets(store);
    QuestWorld world(store);
    // A scene without a QuestsController has nothing to check and passes.
    EXPECT_EQ(FaultOf(CheckSideQuestArtifacts, "scenes/Yard.json", world), "");
    EXPECT_EQ(FaultOf(CheckSideQuestArtifacts, "scenes/Game.json", world),
              "scenes/Game.json: QuestsController.artifactsNamekeys: no anomaly of a sector holds \"Rime\"; "
              "QuestsController.artifactsRareNamekeys: \"Bile\" is of another rarity; "
              "QuestsController.artifactsLegendNamekeys: no anomaly of a sector holds \"Gone\"; "
              "QuestsController.artifactsMythNamekeys: no detector finds artifacts of its rarity; "
              "QuestsController.artifactsMythNamekeys: \"Gem\" is held only in sectors of level 5 or less, where "
              "nothing mythical is found");
}

}  // namespace
}  // namespace greyfen
