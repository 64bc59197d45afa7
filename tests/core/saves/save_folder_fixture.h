#pragma once

#include "core/saves/common_data.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/storage/data_folder.h"
#include "inventory/inventory_system_controller.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "support/engine_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace greyfen {

/// An engine test with a save folder of its own: the save statics point at a fresh temporary data folder and
/// are cleared afterwards. Keeps every log line, so that a test can look for the ones it expects.
class SaveFolderTest : public testing_support::EngineTest {
protected:
    static constexpr const char* kKey = "52017384";

    SaveFolderTest() {
        root_ = std::filesystem::temp_directory_path() /
                ("greyfen-saves-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
        std::filesystem::remove_all(root_);
        folder_ = std::make_unique<engine::DataFolder>(root_);
        SaveLoad::Use(folder_.get(), kKey);
        LoadResources::Reset();
        CommonData::Reset();
        listener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            // The room client's thread logs too.
            const std::lock_guard lock(linesMutex_);
            lines_.push_back({level, std::string(line)});
        });
        // A save needs a local character whose items are not loading.
        auto& object = scene_->CreateObject("Character");
        character_ = &object.AddComponent<Character>();
        inventory_ = &object.AddComponent<InventorySystemController>();
        character_->InventorySystemController = inventory_;
        PlayerFactory::SetLocalCharacter(character_);
    }
    ~SaveFolderTest() override {
        PlayerFactory::SetLocalCharacter(nullptr);
        engine::Log::RemoveListener(listener_);
        SaveLoad::Use(nullptr, "");
        LoadResources::Reset();
        CommonData::Reset();
        std::filesystem::remove_all(root_);
    }

    engine::DataFolder& Folder() { return *folder_; }
    std::filesystem::path SavePath(const std::string& name) const { return root_ / "saves" / name; }

    /// Writes a file of the save folder as it stands.
    void Put(const std::string& name, const std::string& text) { folder_->WriteText("saves/" + name, text); }
    void PutRecord(const std::string& file, const SessionData& record) { Put(file, SaveLoad::EncipheredText(record)); }

    static SessionData Named(const std::string& name, int level = 1) {
        SessionData record;
        record.CharacterName = name;
        record.level = level;
        return record;
    }

    /// The file names of the save folder, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root_ / "saves"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    /// The log lines of a level seen so far.
    std::vector<std::string> Lines(engine::LogLevel level) const {
        std::vector<std::string> found;
        const std::lock_guard lock(linesMutex_);
        for (const auto& [lineLevel, text] : lines_)
            if (lineLevel == level) found.push_back(text);
        return found;
    }

    Character* character_ = nullptr;
    InventorySystemController* inventory_ = nullptr;

private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
    std::unique_ptr<engine::DataFolder> folder_;
    int listener_ = 0;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
    mutable std::mutex linesMutex_;
};

}  // namespace greyfen
