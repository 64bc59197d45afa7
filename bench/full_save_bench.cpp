/*
 * Measures how long saving the player's data takes with a large record. It builds a record of 40
 * bag entries, stores it as a new save in a temporary folder, and runs a small scene with a
 * character and player stats until the stats are ready. Then it times 40 saves, making the record
 * stale before each, and returns the median. The save folder, the session record, the local
 * character and the stats instance are reached through global state, so they are set up first and
 * cleared before the objects behind them are destroyed.
 */
#include "full_save_bench.h"

#include "app/game.h"
#include "core/saves/item_data_getter.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/engine_types.h"
#include "engine/render/image.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/clock.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/settings_store.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "model/items/weapon.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>

namespace bench {
namespace {

using greyfen::SessionData;

/// A weapon icon as the game stores it: a 128 x 128 picture with soft shapes and some grain, as PNG.
std::vector<std::uint8_t> WeaponIcon(std::mt19937& random) {
    engine::Image image;
    image.width = image.height = 128;
    // All zero means transparent, so pixels the loop skips stay empty.
    image.pixels.assign(128 * 128 * 4, 0);
    const float tilt = std::uniform_real_distribution<float>(-0.4f, 0.4f)(random);
    for (int y = 0; y < 128; ++y) {
        std::uint8_t* row = image.Row(y);
        for (int x = 0; x < 128; ++x) {
            const float along = static_cast<float>(x) - 64, across = static_cast<float>(y) - 64 - along * tilt;
            // A slanted bar 10 pixels to each side of its middle line, and 22 to the left of
            // column 40; the columns below 8 and above 120 stay empty.
            if (std::abs(across) > 10 + (x < 40 ? 12 : 0) || x < 8 || x > 120) continue;
            // Noise from 0 to 23 keeps the PNG from shrinking as flat colour would. The brightest
            // red is 70 + 23 + 30 = 123, so no channel overflows its byte.
            const int grain = static_cast<int>(random() % 24);
            row[x * 4 + 0] = static_cast<std::uint8_t>(70 + grain + x / 4);
            row[x * 4 + 1] = static_cast<std::uint8_t>(72 + grain);
            row[x * 4 + 2] = static_cast<std::uint8_t>(66 + grain / 2);
            row[x * 4 + 3] = 255;
        }
    }
    return engine::EncodePng(image);
}

/// A record as a long play leaves it: the bag full of the game's own items, made into records as the game
/// makes them, six of its weapons among them with their icons. Where the content has no items (or no
/// weapons), stand-ins of the same size take their place.
SessionData FullRecord(engine::AssetStore& assets) {
    std::mt19937 random(11);
    SessionData record;
    record.CharacterName = "Bench";
    record.level = 14;
    record.inventory.emplace();
    record.Weapons.emplace();
    const auto database = greyfen::ItemDatabase::Load(assets);
    std::vector<std::shared_ptr<greyfen::Item>> weapons, others;
    for (const auto& item : database->Templates()) {
        // The run-time type of the copy decides its list, which is what makes the `static_cast` to
        // a weapon further down valid.
        auto copy = item->GetCopy();
        (dynamic_cast<greyfen::Weapon*>(copy.get()) ? weapons : others).push_back(std::move(copy));
    }
    // Slots 0 to 5 are weapons and the other 34 are other items. The modulo goes round again when
    // the content has fewer: with four weapons, slot 5 takes weapon 1.
    for (int slot = 0; slot < 40; ++slot) {
        if (slot < 6) {
            if (!weapons.empty()) {
                auto& weapon = static_cast<greyfen::Weapon&>(*weapons[static_cast<std::size_t>(slot) % weapons.size()]);
                auto data = greyfen::ItemDataGetter::GetItemData(weapon);
                data.WeaponData = greyfen::ItemDataGetter::GetWeaponsData(weapon);  // as the bag writes a weapon
                // The weapon is stored twice, in its own list and inside the bag entry. This copy
                // has to come before the entry is moved from.
                record.Weapons->push_back(*data.WeaponData);
                record.inventory->push_back(std::move(data));
            } else {
                SessionData::WeaponData weapon("weapon", 3, 20, "", "", WeaponIcon(random), 87, 40, 61, 30, 100, 1, "",
                                               3, false);
                // Here the weapon is copied into the bag entry first and moved into the weapon
                // list afterwards; the other way round the entry would get an emptied one.
                record.inventory->push_back(SessionData::ItemData("weapon", 1, 87, 1, "", 0, 0, 0, 0, 100, weapon));
                record.Weapons->push_back(std::move(weapon));
            }
        } else if (!others.empty()) {
            auto data = greyfen::ItemDataGetter::GetItemData(*others[static_cast<std::size_t>(slot) % others.size()]);
            // Counts go round from 1 to 9: slot 8 has 9 and slot 9 has 1.
            data.count = slot % 9 + 1;
            record.inventory->push_back(std::move(data));
        } else {
            record.inventory->push_back(SessionData::ItemData("item", slot % 9 + 1, 64, 1, "", 4, 3, 2, 1, 100));
        }
    }
    record.VisitedLocations = std::vector<std::string>{"Sector_13", "Sector_14", "Sector_6", "Sector_12"};
    return record;
}

}  // namespace

double FullSaveMs(const std::filesystem::path& contentDir) {
    greyfen::RegisterAllComponents();
    engine::AssetStore assets(contentDir);
    engine::RegisterEngineAssets(assets);
    const auto root = std::filesystem::temp_directory_path() / ("greyfen-bench-saves-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left.
    std::filesystem::remove_all(root);
    double result = 0;
    {
        // The block ends the life of the engine, the settings and the folder object before the
        // directory is deleted.
        engine::DataFolder folder(root);
        engine::SettingsStore settings(folder);
        greyfen::SaveLoad::Use(&folder, "52017384");
        // Shared with the session below, so the changes made in the timing loop reach the record
        // that the save works on.
        auto record = std::make_shared<SessionData>(FullRecord(assets));
        greyfen::SaveLoad::CreateNewSave(*record);
        greyfen::LoadResources::SetCurrentSessionData(record);

        // Declared before the engine, which keeps a pointer to it. Time moves only through
        // `Advance`, so the frames below need no real waiting.
        engine::ManualClock clock;
        engine::Engine engine({.clock = &clock, .capFrameRate = false});
        engine.ProjectContext().Bind(settings);
        auto& scene = engine.Scenes().CreateScene("Bench");
        auto& object = scene.CreateObject("Character");
        auto& character = object.AddComponent<greyfen::Character>();
        character.InventorySystemController = &object.AddComponent<greyfen::InventorySystemController>();
        greyfen::PlayerFactory::SetLocalCharacter(&character);
        auto& stats = scene.CreateObject("Stats").AddComponent<greyfen::PlayerStats>();
        // At most ten game seconds (600 frames of 1/60 s); the loop ends as soon as the stats are
        // ready.
        for (int frame = 0; frame < 600 && stats.AreStatsInitializing; ++frame) {
            clock.Advance(1.0 / 60.0);
            engine.Frame();
        }

        // The worst case: the record is stale in what every step stores, so each of them writes the file.
        std::vector<double> spent;
        for (int round = 0; round < 40; ++round) {
            // Repeated in each round, because the save before it has brought the record up to
            // date. It is done before the clock is read and so is not part of the time.
            record->stats.rubles = record->level = record->exp = -1;
            record->stats.CurrentHealth = record->stats.strength = -1;
            record->stats.pistol = {-1, -1};
            record->VisitedLocations.reset();
            record->Fractions.reset();
            const auto start = std::chrono::steady_clock::now();
            stats.SaveAllData();
            spent.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(spent.begin(), spent.end());
        // With 40 rounds this is the 21st smallest, the upper of the two middle values. A median
        // keeps a few slow disk writes from shifting the result.
        result = spent[spent.size() / 2];
        // The globals let go of the character, the record and the folder while these still exist,
        // so nothing is left pointing at them after the block.
        greyfen::PlayerFactory::SetLocalCharacter(nullptr);
        greyfen::PlayerStats::ResetInstance();
        greyfen::LoadResources::Reset();
        greyfen::SaveLoad::Use(nullptr, "");
    }
    std::filesystem::remove_all(root);
    return result;
}

}  // namespace bench
