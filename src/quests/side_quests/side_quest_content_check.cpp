/*
 * Compares content files with each other to find side quests that would ask for something the game
 * does not offer. One check starts from a location record and follows its creatures to their
 * templates, trophies, texts and spawn zones. The other starts from a scene's quest controller and
 * holds its artifact lists against what the sectors' anomalies contain. Both read through a
 * QuestWorld and gather their findings in a list that is thrown at the end, so that one run tells
 * as many faults as it can.
 */
#include "quests/side_quests/side_quest_content_check.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/template_outline.h"
#include "engine/scene/schema.h"
#include "engine/services/localization.h"
#include "model/items/detector.h"
#include "model/items/item.h"
#include "model/items/item_enums.h"
#include "model/items/rarity_config.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "quests/quest_world.h"
#include "world/anomalies/anomaly_base.h"
#include "world/locations/location.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace greyfen {
namespace {

using Tier = RarityConfig::RarityType;

/// The scene that side quests name for a location: the bar's quests send the player to the first sector.
std::string QuestSceneOf(const Location& location) {
    const std::string scene = location.SceneName();
    return scene == "BarScene" ? "Sector13" : scene;
}

/// Whether the list field of an outlined component names the path.
bool Lists(const engine::TemplateOutline::Component& component, std::string_view key, const std::string& path) {
    // A missing field, or one that is not a list, counts as not naming the path. Entries match by
    // exact text.
    const nlohmann::json* list = component.Field(key);
    return list && list->is_array() && std::find(list->begin(), list->end(), path) != list->end();
}

/// A faction hunt asks for the creature's trophy beside the kills when the trophy is a stuff item: it must have
/// a shown name and lie on every body, among the equipment's certain loot (not a decorative NPC's). Told with
/// the first location that names the creature.
void CheckTrophy(const std::string& creature, QuestWorld& world, std::vector<std::string>& faults) {
    const engine::TemplateOutline outline = world.Builder().Outline(creature);
    // The NPC component is used without a null check: the caller comes here only after
    // EntityNameOf has given a name for this template. Having no trophy is no fault.
    const nlohmann::json* trophy = outline.Find<NPC>()->Field("TropheyItem");
    if (!trophy || !trophy->is_string() || trophy->get<std::string>().empty()) return;
    const std::string path = trophy->get<std::string>();
    std::shared_ptr<const Item> item;
    try {
        item = engine::LoadData<Item>(world.Assets(), path);
    } catch (const engine::ContentError& error) {
        // Caught here and not left to the caller, whose handler would also skip the creature's
        // text and spawn checks.
        faults.push_back("mutants: " + creature + ": TropheyItem: " + error.what());
        return;
    }
    if (item->Type != ItemType::Stuff) return;  // the hunts ask for no item then
    if (!world.Texts().HasKey(item->NameKey()))
        faults.push_back("mutants: " + creature + ": no text \"" + item->NameKey() + "\" for its trophy");
    const auto* loot = outline.Find<NPCEquipment>();
    const nlohmann::json* decorative = loot ? loot->Field("isDecorativeNpc") : nullptr;
    // Three cases fail alike: a body without equipment, a trophy absent from PresetItems, and a
    // decorative NPC even when the list names the trophy. A missing isDecorativeNpc field counts
    // as not decorative.
    if (!loot || !Lists(*loot, "PresetItems", path) || (decorative && *decorative == true))
        faults.push_back("mutants: " + creature + ": its trophy " + path +
                         ", which faction hunts ask for, is not among the PresetItems that every body holds");
}

/// The level of each sector's location, by scene name.
std::map<std::string, int, std::less<>> SectorLevels(engine::AssetStore& assets) {
    std::map<std::string, int, std::less<>> levels;
    for (const auto& file : assets.ListRecursive(kSideQuestLocationsFolder, ".json")) {
        try {
            const auto location = engine::LoadData<Location>(assets, file);
            // The key is the plain scene name, without the bar's redirection of QuestSceneOf. If
            // two records name one scene, the one listed later sets its level.
            levels[location->SceneName()] = location->locationLevel;
        } catch (const engine::ContentError&) {
            // told by the location check
        }
    }
    return levels;
}

/// Where an artifact can be found: its rarity and the highest level of a sector whose anomalies hold it.
struct ArtifactFind {
    Tier rarity = Tier::Common;
    int highestLevel = 0;
};

/// Every artifact that an anomaly placed by a sector's anomaly field can hold, by name.
std::map<std::string, ArtifactFind, std::less<>> PlacedArtifacts(QuestWorld& world, std::vector<std::string>& faults) {
    const auto levels = SectorLevels(world.Assets());
    std::map<std::string, ArtifactFind, std::less<>> found;
    for (const auto& sector : world.SectorNames()) {
        const auto level = levels.find(sector);
        // The try block spans a whole sector: the first anomaly or artifact that fails to load
        // ends that sector with one fault, while what was found before it stays. An artifact held
        // only by the skipped anomalies is then reported as held nowhere as well.
        try {
            for (const auto& anomaly : world.Scene(sector).anomalies) {
                const engine::TemplateOutline outline = world.Builder().Outline(anomaly);
                const auto* base = outline.Find<AnomalyBase>();
                const nlohmann::json* artifacts = base ? base->Field("artifacts") : nullptr;
                if (!artifacts || !artifacts->is_array()) continue;
                for (const auto& path : *artifacts) {
                    if (!path.is_string()) continue;
                    const auto artifact = engine::LoadData<Item>(world.Assets(), path.get<std::string>());
                    // The first sighting fixes the rarity; later ones can only raise the level. An
                    // artifact held in sectors of level 4 and 9 ends with 9, and one whose sectors
                    // have no location record stays at 0.
                    auto [entry, added] = found.try_emplace(artifact->itemName, ArtifactFind{artifact->rarityType, 0});
                    if (level != levels.end())
                        entry->second.highestLevel = std::max(entry->second.highestLevel, level->second);
                }
            }
        } catch (const engine::ContentError& error) {
            faults.push_back(std::string("the scene ") + sector + ": " + error.what());
        }
    }
    return found;
}

/// Whether a detector of the game finds artifacts of that rarity: one of that rarity up to Unique (the other
/// rarities find only common ones).
bool SomeDetectorFinds(Tier rarity, QuestWorld& world) {
    if (rarity == Tier::Common) return true;
    // The range follows the order of the enum and includes both ends: for Rare, a detector below
    // Rare or past Unique does not count. One match is enough.
    for (const auto& [path, item] : world.Items())
        if (dynamic_cast<const Detector*>(item.get()) && item->rarityType >= rarity && item->rarityType <= Tier::Unique)
            return true;
    return false;
}

}  // namespace

void CheckLocationQuestTargets(std::string_view path, QuestWorld& world) {
    // Loaded outside any try block: a record that cannot be read leaves nothing to check, so its
    // error goes straight to the caller.
    const auto location = engine::LoadData<Location>(world.Assets(), path);
    std::vector<std::string> faults;
    if (location->mutants.empty()) faults.emplace_back("mutants: none, so side quests have nothing to send after");

    const std::string scene = QuestSceneOf(*location);
    // Stays null when the scene is absent or fails to load. The spawn check below is then skipped,
    // so a broken scene gives one fault and not one more for each creature. The pointer is used
    // until the end of the loop, so the world must keep the scene's record in place.
    const SceneQuestContent* content = nullptr;
    if (!world.HasScene(scene)) {
        faults.push_back("no scene " + scene);
    } else {
        try {
            content = &world.Scene(scene);
        } catch (const engine::ContentError& error) {
            faults.push_back("the scene " + scene + ": " + error.what());
        }
    }
    if (!world.Texts().HasKey("Location." + scene))
        faults.push_back("no text \"Location." + scene + "\" for the clean-ups sent there");

    for (const auto& creature : location->mutants) {
        std::string name;
        try {
            name = world.EntityNameOf(creature);
            // The name is tested first: a template without one must not reach CheckTrophy, which
            // relies on its NPC, nor use up its FirstTime key. The key holds the template path, so
            // two templates that share an entity name each have their trophy checked.
            if (!name.empty() && world.FirstTime("trophy of " + creature)) CheckTrophy(creature, world, faults);
        } catch (const engine::ContentError& error) {
            faults.push_back("mutants: " + creature + ": " + error.what());
            continue;
        }
        if (name.empty()) {
            faults.push_back("mutants: " + creature + " is no creature with an entity name");
            continue;
        }
        if (!world.Texts().HasKey("Creatures." + name)) faults.push_back("mutants: no text \"Creatures." + name + "\"");
        // Spawns are compared by entity name and not by template path, so a different template
        // with the same name in that scene satisfies this.
        if (content && !content->spawned.contains(name))
            faults.push_back("mutants: " + creature + " spawns nowhere in " + scene);
    }
    ThrowContentFaults(path, faults);
}

void CheckSideQuestArtifacts(std::string_view path, QuestWorld& world) {
    // Parsing is told not to throw: text that is not JSON gives a discarded value, in which the
    // search finds no controller, and the function returns without a fault. The pointers gathered
    // next point into this value, so it must stay unchanged until the end.
    const nlohmann::json scene = nlohmann::json::parse(world.Assets().ReadText(path), nullptr, false);
    std::vector<const nlohmann::json*> controllers;
    // Walks every object and array at any depth, as a controller may sit anywhere in the scene's
    // tree. It is a std::function because the lambda has to call itself.
    std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& node) {
        if (node.is_object()) {
            if (node.value("type", std::string()) == "QuestsController") controllers.push_back(&node);
            for (const auto& [key, value] : node.items()) find(value);
        } else if (node.is_array()) {
            for (const auto& value : node) find(value);
        }
    };
    find(scene);
    // Leaves before PlacedArtifacts, which reads the location records and the scene of each
    // sector; scenes without a controller are spared that work.
    if (controllers.empty()) return;

    std::vector<std::string> faults;
    const auto placed = PlacedArtifacts(world, faults);
    const std::pair<const char*, Tier> tiers[] = {{"artifactsNamekeys", Tier::Common},
                                                  {"artifactsRareNamekeys", Tier::Rare},
                                                  {"artifactsLegendNamekeys", Tier::Legend},
                                                  {"artifactsMythNamekeys", Tier::Mythical}};
    for (const nlohmann::json* controller : controllers)
        for (const auto& [field, rarity] : tiers) {
            const std::string place = std::string("QuestsController.") + field + ": ";
            const auto list = controller->find(field);
            // A missing field, a value that is not a list and an empty list are one and the same
            // fault. The other tiers are still checked.
            if (list == controller->end() || !list->is_array() || list->empty()) {
                faults.push_back(place + "none");
                continue;
            }
            if (!SomeDetectorFinds(rarity, world))
                faults.push_back(place + "no detector finds artifacts of its rarity");
            for (const auto& name : *list) {
                const auto found = placed.find(name.is_string() ? name.get<std::string>() : std::string());
                if (found == placed.end()) {
                    faults.push_back(place + "no anomaly of a sector holds " + name.dump());
                    continue;
                }
                // The tests from here on are independent, so one name can be told for its rarity,
                // its level and its text together.
                if (found->second.rarity != rarity) faults.push_back(place + name.dump() + " is of another rarity");
                // The level must lie strictly above the bound: a highest level equal to
                // kMythicalAboveLevel is still a fault. Because the highest level was kept, a
                // single sector above the bound is enough.
                if (rarity == Tier::Mythical && found->second.highestLevel <= AnomalyBase::kMythicalAboveLevel)
                    faults.push_back(place + name.dump() + " is held only in sectors of level " +
                                     std::to_string(AnomalyBase::kMythicalAboveLevel) +
                                     " or less, where nothing mythical is found");
                if (!world.Texts().HasKey("Artifact." + found->first))
                    faults.push_back(place + "no text \"Artifact." + found->first + "\"");
            }
        }
    ThrowContentFaults(path, faults);
}

}  // namespace greyfen
