#pragma once

#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "core/saves/session_data.h"
#include "engine/storage/data_folder.h"
#include "model/items/character_fixture.h"
#include "player/stats/player_stats.h"

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>

namespace testing_support {

/// The local character with the player's stat block, built from a record of its own that saves into a data
/// folder of the test.
class StatsCharacterTest : public CharacterTest {
protected:
    StatsCharacterTest()
        : dataRoot(std::filesystem::temp_directory_path() /
                   ("greyfen-items-" + std::to_string(::getpid()) + "-" + std::to_string(serial++))),
          data(dataRoot) {
        greyfen::SaveLoad::Use(&data, "test-key");
        record = std::make_shared<greyfen::SessionData>();
        record->CharacterName = "Tester";
        for (int* attribute : {&record->stats.vitality, &record->stats.agility, &record->stats.strength,
                               &record->stats.intelligence, &record->stats.luck, &record->stats.perception})
            *attribute = 5;
        greyfen::LoadResources::SetCurrentSessionData(record);
        auto& holder = scene_->CreateObject("Stats");
        stats = &holder.AddComponent<greyfen::PlayerStats>();
        Advance(0.2);  // the stat block finishes building after its first wait
    }
    ~StatsCharacterTest() override {
        greyfen::PlayerStats::ResetInstance();
        greyfen::LoadResources::SetCurrentSessionData(nullptr);
        greyfen::SaveLoad::Use(nullptr, {});
        std::filesystem::remove_all(dataRoot);
    }

    /// The character's file as it is on the disk now.
    greyfen::SessionData Saved() {
        auto saved = greyfen::SaveLoad::ReadSaveText(data.ReadText(greyfen::SaveLoad::GetSaveFilePath("Tester")));
        EXPECT_TRUE(saved.has_value());
        return saved.value_or(greyfen::SessionData{});
    }

    static inline std::atomic<int> serial{0};
    std::filesystem::path dataRoot;
    engine::DataFolder data;
    std::shared_ptr<greyfen::SessionData> record;
    greyfen::PlayerStats* stats = nullptr;
};

}  // namespace testing_support
