#pragma once
// A device that has come so far in the story: every main quest numbered up to `last` stored as finished, each step
// and bonus done, in the settings of a data folder, as the game writes them; written before the game starts.
#include "engine/storage/data_folder.h"
#include "engine/storage/settings_store.h"
#include "quests/main_quests/main_quest.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace story {

inline void StoreFinishedQuestsUpTo(const std::filesystem::path& dataDir, int last) {
    engine::DataFolder folder(dataDir);
    engine::SettingsStore settings(folder);
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(GREYFEN_CONTENT_DIR) / "quests")) {
        const std::string name = file.path().filename().string();
        if (name.starts_with("_") || std::stoi(name.substr(0, 2)) > last) continue;
        std::ifstream in(file.path());
        const nlohmann::json definition = nlohmann::json::parse(in);
        greyfen::MainQuestData record;
        record.mainQuestState = greyfen::MainQuestState::FINISHED;
        record.questStepIndex = static_cast<int>(definition["QuestSteps"].size());
        record.questStepStates.assign(definition["QuestSteps"].size(), greyfen::MainQuestStepState("True"));
        record.additionalQuestStepStates.assign(definition["AdditionalQuestSteps"].size(),
                                                greyfen::MainQuestStepState("True"));
        record.hasAdditionalStepInitiallized = !record.additionalQuestStepStates.empty();
        settings.SetString(definition["Id"].get<std::string>(), record.ToJson());
    }
    settings.Save();
}

}  // namespace story
