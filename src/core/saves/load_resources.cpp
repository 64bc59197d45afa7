#include "core/saves/load_resources.h"

#include "core/saves/save_load.h"
#include "engine/assets/asset_store.h"
#include "engine/render/sprite.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/storage/data_folder.h"

#include <algorithm>

namespace greyfen {
namespace {

struct Held {
    engine::AssetStore* assets = nullptr;
    LoadResources::DefaultSkinResources skins;
    std::vector<std::shared_ptr<Fraction>> fractions;
    std::vector<std::shared_ptr<SessionData>> loaded;
    std::shared_ptr<SessionData> current;
};

Held& State() {
    static Held held;
    return held;
}

constexpr std::string_view kShared[] = {"CommonData", "CommonDataWorkbenches", "FractionsInteraction"};
constexpr std::string_view kBackupEndings[] = {"-backup0", "-backup1"};

std::string FileNameOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

void LoadResources::InstallBindings(engine::Container& context) {
    context.Bind(*this);
    ApplyLoadedData();
    LoadAllResources();
}

void LoadResources::UseAssets(engine::AssetStore* assets) { State().assets = assets; }

void LoadResources::Reset() {
    auto& held = State();
    held.skins = {};
    held.fractions.clear();
    held.loaded.clear();
    held.current.reset();
}

LoadResources::DefaultSkinResources& LoadResources::defaultSkinResources() { return State().skins; }
std::vector<std::shared_ptr<Fraction>>& LoadResources::fractions() { return State().fractions; }

std::shared_ptr<SessionData> LoadResources::CurrentSessionData() {
    if (State().current) return State().current;
    auto records = LoadedCharactersData();
    return records.empty() ? nullptr : records.front();
}

void LoadResources::SetCurrentSessionData(std::shared_ptr<SessionData> record) { State().current = std::move(record); }

std::vector<std::shared_ptr<SessionData>> LoadResources::LoadedCharactersData() {
    if (!State().loaded.empty()) return State().loaded;
    return LoadSessionsData();
}

void LoadResources::SetLoadedCharactersData(std::vector<std::shared_ptr<SessionData>> records) {
    State().loaded = std::move(records);
}

std::optional<std::string> LoadResources::CharacterOfFile(std::string_view fileName) {
    constexpr std::string_view kExtension = ".json";
    if (fileName.size() <= kExtension.size() || !fileName.ends_with(kExtension)) return std::nullopt;
    const std::string_view stem = fileName.substr(0, fileName.size() - kExtension.size());
    for (const auto shared : kShared)
        if (stem == shared) return std::nullopt;
    for (const auto ending : kBackupEndings)
        if (stem.size() > ending.size() && stem.ends_with(ending))
            return std::string(stem.substr(0, stem.size() - ending.size()));
    return std::string(stem);
}

std::vector<std::shared_ptr<SessionData>> LoadResources::LoadSessionsData() {
    std::vector<std::shared_ptr<SessionData>> result;
    auto* folder = SaveLoad::Folder();
    if (!folder) return result;
    // Every character once, in the order in which its first file is listed; a file is told by its name
    // alone, so a character's name can never make it pass for a shared file or a backup.
    std::vector<std::string> characters;
    for (const auto& path : folder->List(std::string(SaveLoad::kSaveFolder) + "/*.json")) {
        const auto character = CharacterOfFile(FileNameOf(path));
        if (character && std::find(characters.begin(), characters.end(), *character) == characters.end())
            characters.push_back(*character);
    }
    for (const auto& character : characters) {
        const std::string path = SaveLoad::GetSaveFilePath(character);
        if (folder->Exists(path)) {
            if (auto record = TryToLoadWithBackups(path))
                result.push_back(std::make_shared<SessionData>(std::move(*record)));
            else
                engine::Log::Error("[LoadResources] Could not load any valid data for {}", path);
            continue;
        }
        // A lone backup: the newest one that reads comes back as the character's file.
        bool restored = false;
        for (int index = 0; index < SaveLoad::MAX_BACKUPS && !restored; ++index) {
            const std::string backup = SaveLoad::GetBackupFilePath(character, index);
            auto record = TryLoadSessionData(backup);
            if (!record) continue;
            restored = true;
            try {
                folder->Copy(backup, path);
                engine::Log::Warning("[LoadResources] Restored {} from backup {}: {}", path, index, backup);
            } catch (const std::exception& error) {
                engine::Log::Error("[LoadResources] Could not restore {} from {}: {}", path, backup, error.what());
            }
            result.push_back(std::make_shared<SessionData>(std::move(*record)));
        }
        if (!restored)
            engine::Log::Error("[LoadResources] Could not load any valid data for {}",
                               SaveLoad::GetBackupFilePath(character, 0));
    }
    return result;
}

std::optional<SessionData> LoadResources::TryToLoadWithBackups(std::string_view path) {
    if (auto record = TryLoadSessionData(path)) return record;
    const std::string fileName = FileNameOf(path);
    const std::string name = CharacterOfFile(fileName).value_or(fileName);
    for (int index = 0; index < SaveLoad::MAX_BACKUPS; ++index) {
        const std::string backup = SaveLoad::GetBackupFilePath(name, index);
        if (auto record = TryLoadSessionData(backup)) {
            engine::Log::Warning("[LoadResources] Loaded backup ({0}) for {1}: {2}", index, name, backup);
            return record;
        }
    }
    engine::Log::Error("[LoadResources] All backups failed for {}", name);
    return std::nullopt;
}

std::optional<SessionData> LoadResources::TryLoadSessionData(std::string_view path) {
    auto* folder = SaveLoad::Folder();
    if (!folder || !folder->Exists(path)) return std::nullopt;
    try {
        return SaveLoad::ReadSaveText(folder->ReadText(path));
    } catch (const std::exception& error) {
        engine::Log::Error("[LoadResources] Error loading save file: {0}, ex: {1}", path, error.what());
        return std::nullopt;
    }
}

void LoadResources::ApplyLoadedData() {}

void LoadResources::LoadAllResources() {}

}  // namespace greyfen
