/*
 * Fills a data asset registry with the game's own types, giving each one a string name spelled
 * like its C++ class. RegisterGameDataAssets is the way in: it registers the fraction, location,
 * class, build, quest and award types itself and passes the same registry to a helper for the item
 * family. Nothing is kept here, so the result lives wholly in the registry that the caller hands
 * over.
 */
#include "app/component_types.h"
#include "crafting/shelter/shelter_prefabs.h"
#include "engine/assets/data_asset.h"
#include "inventory/containers/npc_items_group.h"
#include "model/items/ammo.h"
#include "model/items/artifact.h"
#include "model/items/backpack.h"
#include "model/items/book.h"
#include "model/items/chest.h"
#include "model/items/craft_parts.h"
#include "model/items/detector.h"
#include "model/items/helmet.h"
#include "model/items/launcher_module.h"
#include "model/items/pants.h"
#include "model/items/rarity_config.h"
#include "model/items/sight_module.h"
#include "model/items/spare_part.h"
#include "model/items/stuff.h"
#include "model/items/talisman.h"
#include "model/items/toolset.h"
#include "model/items/usable_item.h"
#include "model/items/weapon.h"
#include "model/items/weapon_list.h"
#include "online/calendar/awards_items_set.h"
#include "player/classes/class_data.h"
#include "quests/fractions/fraction.h"
#include "quests/main_quests/quest_info.h"
#include "ui/menu/build_info.h"
#include "world/locations/location.h"

namespace greyfen {
namespace {

// The name is typed by hand beside the template argument, so renaming a class does not rename its
// asset type. Change a string here together with whatever looks the type up by it. A new item type
// needs its header above and a line here.
void RegisterItemTypes(engine::DataAssetRegistry& registry) {
    registry.Register<Item>("Item");
    registry.Register<Helmet>("Helmet");
    registry.Register<Chest>("Chest");
    registry.Register<Pants>("Pants");
    registry.Register<Artifact>("Artifact");
    registry.Register<Backpack>("Backpack");
    registry.Register<Talisman>("Talisman");
    registry.Register<MainWeapon>("MainWeapon");
    registry.Register<AdditiveWeapon>("AdditiveWeapon");
    registry.Register<Detector>("Detector");
    registry.Register<UsableItem>("UsableItem");
    registry.Register<Book>("Book");
    registry.Register<Ammo>("Ammo");
    registry.Register<Module>("Module");
    registry.Register<SightModule>("SightModule");
    registry.Register<LauncherModule>("LauncherModule");
    registry.Register<Stuff>("Stuff");
    registry.Register<Toolset>("Toolset");
    registry.Register<CraftParts>("CraftParts");
    registry.Register<SparePart>("SparePart");
    registry.Register<WeaponList>("WeaponList");
    registry.Register<NPCItemsGroup>("NPCItemsGroup");
    registry.Register<RarityConfig>("RarityConfig");
    registry.Register<ShelterPrefabs>("ShelterPrefabs");
}

}  // namespace

// RegisterAllComponents calls this with the shared registry, behind an early return that keeps a
// second call from registering the same names again.
void RegisterGameDataAssets(engine::DataAssetRegistry& registry) {
    registry.Register<Fraction>("Fraction");
    registry.Register<FractionType>("FractionType");
    RegisterItemTypes(registry);
    registry.Register<Location>("Location");
    registry.Register<ClassData>("ClassData");
    registry.Register<BuildInfo>("BuildInfo");
    registry.Register<QuestInfoSO>("QuestInfoSO");
    registry.Register<AwardsItemsSet>("AwardsItemsSet");
}

}  // namespace greyfen
