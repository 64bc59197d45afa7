#pragma once

#include "core/saves/save_load.h"
#include "engine/scene/routine.h"
#include "engine/storage/data_folder.h"
#include "inventory/inventory_fixture.h"
#include "player/stats/player_stats.h"

#include <unistd.h>
#include <atomic>
#include <filesystem>

namespace testing_support {

/// The inventory of InventoryTest with the player's stat block of a record whose attributes are all 5 (a carry
/// limit of 25), saving into a data folder of the test.
class StatsInventoryTest : public InventoryTest {
protected:
    explicit StatsInventoryTest(int bagCells = 6, int quickCells = 2, const char* className = "Stalker")
        : InventoryTest(bagCells, quickCells),
          dataRoot(std::filesystem::temp_directory_path() /
                   ("greyfen-inventory-" + std::to_string(::getpid()) + "-" + std::to_string(serial++))),
          data(dataRoot) {
        greyfen::SaveLoad::Use(&data, "test-key");
        record = std::make_shared<greyfen::SessionData>();
        record->CharacterName = "Tester";
        record->stats.Class = className;
        for (int* attribute : {&record->stats.vitality, &record->stats.agility, &record->stats.strength,
                               &record->stats.intelligence, &record->stats.luck, &record->stats.perception})
            *attribute = 5;
        greyfen::LoadResources::SetCurrentSessionData(record);
        stats = &scene_->CreateObject("Stats").AddComponent<greyfen::PlayerStats>();
        Advance(0.2);  // the stat block finishes building after its first wait
    }
    ~StatsInventoryTest() override {
        greyfen::PlayerStats::ResetInstance();
        greyfen::SaveLoad::Use(nullptr, {});
        std::filesystem::remove_all(dataRoot);
    }

    /// Runs a loader to its end, frame by frame.
    void RunToEnd(engine::Task<> load) {
        bool done = false;
        auto wrapper = [](engine::Task<> inner, bool& flag) -> engine::Task<> {
            co_await std::move(inner);
            flag = true;
        };
        engine_.GetScheduler().Start(wrapper(std::move(load), done), {}, false, "loader");
        for (int i = 0; i < 600 && !done; ++i) Frame();
        ASSERT_TRUE(done);
    }

    static inline std::atomic<int> serial{0};
    std::filesystem::path dataRoot;
    engine::DataFolder data;
    std::shared_ptr<greyfen::SessionData> record;
    greyfen::PlayerStats* stats = nullptr;
};

}  // namespace testing_support
