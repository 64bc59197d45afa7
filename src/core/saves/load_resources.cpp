/*
 * Keeps the character records, faction assets and default skin sprites of the run in one static
 * state that the static methods share. Installing fills the faction and skin lists from the asset
 * store, so UseAssets has to come before it; without a store both stay empty. Character records
 * are read on demand: a walk of the save folder turns file names into character names, and each
 * name then gives a record from its own file or from a backup. A load that fails is logged and
 * skipped, so one bad asset or save does not stop the rest.
 */
#include "core/saves/load_resources.h"

#include "core/saves/b64x.h"
#include "core/saves/save_load.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/data_asset.h"
#include "engine/render/sprite.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/storage/data_folder.h"
#include "quests/fractions/fraction.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include <algorithm>

namespace greyfen {
namespace {

// The asset store is a plain pointer that is not owned here, so it must outlive the loads or be
// taken back with UseAssets(nullptr).
struct Held {
    engine::AssetStore* assets = nullptr;
    LoadResources::DefaultSkinResources skins;
    std::vector<std::shared_ptr<const Fraction>> fractions;
    bool fractionsLoaded = false;  ///< set by the first load, also when it found none
    std::vector<std::shared_ptr<SessionData>> loaded;
    std::shared_ptr<SessionData> current;
};

Held& State() {
    static Held held;
    return held;
}

// FormProblem in save_load.cpp refuses the same three names for characters. The two lists belong
// together: a shared name that stands only there would be listed here as a character.
constexpr std::string_view kShared[] = {"CommonData", "CommonDataWorkbenches", "FractionsInteraction"};
// These match the backups that RotateBackups writes, 0 and 1. A further backup needs its ending
// here too, or "Ann-backup2.json" would count as a character called "Ann-backup2".
constexpr std::string_view kBackupEndings[] = {"-backup0", "-backup1"};

// Cuts after the last slash, so "saves/Ann.json" gives "Ann.json"; a path without a slash comes
// back whole.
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

// Loads nothing by itself. The faction list of the earlier store stays until the next
// ApplyLoadedData, which GetRelationsForFraction runs once the flag is down; the skins stay until
// LoadAllResources.
void LoadResources::UseAssets(engine::AssetStore* assets) {
    State().assets = assets;
    State().fractionsLoaded = false;  // another store may hold other factions
}

// The asset store stays set, so the factions can be loaded again without another UseAssets.
void LoadResources::Reset() {
    auto& held = State();
    held.skins = {};
    held.fractions.clear();
    held.fractionsLoaded = false;
    held.loaded.clear();
    held.current.reset();
}

LoadResources::DefaultSkinResources& LoadResources::defaultSkinResources() { return State().skins; }
std::vector<std::shared_ptr<const Fraction>>& LoadResources::fractions() { return State().fractions; }

std::shared_ptr<SessionData> LoadResources::CurrentSessionData() {
    if (State().current) return State().current;
    // With neither a chosen record nor held ones, this walks the save folder on every call and
    // gives a newly built object each time. Changes made in place last only when the record has
    // been set or the list is held.
    auto records = LoadedCharactersData();
    return records.empty() ? nullptr : records.front();
}

void LoadResources::SetCurrentSessionData(std::shared_ptr<SessionData> record) { State().current = std::move(record); }

std::vector<std::shared_ptr<SessionData>> LoadResources::LoadedCharactersData() {
    // An empty held list counts as none held, so setting an empty list makes the next call walk
    // the folder again.
    if (!State().loaded.empty()) return State().loaded;
    return LoadSessionsData();
}

void LoadResources::SetLoadedCharactersData(std::vector<std::shared_ptr<SessionData>> records) {
    State().loaded = std::move(records);
}

// Works on the name alone and opens nothing. "Ann.json" and "Ann-backup1.json" both give "Ann",
// "CommonData-backup0.json" gives nothing because the ending is cut before the shared names are
// compared, and a bare ".json" is too short to hold a name.
std::optional<std::string> LoadResources::CharacterOfFile(std::string_view fileName) {
    constexpr std::string_view kExtension = ".json";
    if (fileName.size() <= kExtension.size() || !fileName.ends_with(kExtension)) return std::nullopt;
    const std::string_view stem = fileName.substr(0, fileName.size() - kExtension.size());
    std::string_view character = stem;
    // The ending is cut from the stem, not from the result so far, so at most one goes:
    // "Ann-backup0-backup1" gives "Ann-backup0". A stem that is nothing but an ending keeps it, as
    // no name would be left.
    for (const auto ending : kBackupEndings)
        if (stem.size() > ending.size() && stem.ends_with(ending))
            character = stem.substr(0, stem.size() - ending.size());
    for (const auto shared : kShared)
        if (character == shared) return std::nullopt;  // no character has the name of a shared file
    // A copy is returned because the views point into the caller's text, which LoadSessionsData
    // passes as a temporary.
    return std::string(character);
}

std::vector<std::shared_ptr<SessionData>> LoadResources::LoadSessionsData() {
    std::vector<std::shared_ptr<SessionData>> result;
    auto* folder = SaveLoad::Folder();
    if (!folder) return result;
    // Every character once, in the order in which its first file is listed; a file is told by its name
    // alone, so a character's name can never make it pass for a shared file or a backup.
    std::vector<std::string> files;
    try {
        files = folder->List(std::string(SaveLoad::kSaveFolder) + "/*.json");
    } catch (const std::exception& error) {
        engine::Log::Error("[LoadResources] The save folder cannot be listed: {}", error.what());
        return result;
    }
    std::vector<std::string> characters;
    for (const auto& path : files) {
        const auto character = CharacterOfFile(FileNameOf(path));
        // A character with a file and two backups is listed three times but must be loaded once,
        // or it would appear three times in the result.
        if (character && std::find(characters.begin(), characters.end(), *character) == characters.end())
            characters.push_back(*character);
    }
    for (const auto& character : characters) {
        // One character's files that the folder cannot even name (a backslash, a link out) leave the others be.
        try {
            LoadCharacter(character, result);
        } catch (const std::exception& error) {
            engine::Log::Error("[LoadResources] Could not load any valid data for {}: {}", character, error.what());
        }
    }
    return result;
}

// The save folder must be set, which LoadSessionsData has checked. A record is appended only after
// it has been read in full; a character without a readable file adds nothing.
void LoadResources::LoadCharacter(const std::string& character, std::vector<std::shared_ptr<SessionData>>& result) {
    auto* folder = SaveLoad::Folder();
    {
        const std::string path = SaveLoad::GetSaveFilePath(character);
        if (folder->Exists(path)) {
            // When the file exists but does not read, a backup may stand in for it in memory only.
            // The file on disk is left as it is, and the restore below is not reached.
            if (auto record = TryToLoadWithBackups(path)) {
                record->StoredAs = character;
                result.push_back(std::make_shared<SessionData>(std::move(*record)));
            } else
                engine::Log::Error("[LoadResources] Could not load any valid data for {}", path);
            return;
        }
        // A lone backup: the newest one that reads comes back as the character's file.
        bool restored = false;
        std::string tried;
        // Index 0 is tried first because RotateBackups moves backup 0 to 1 before it copies the
        // current file to 0, so the lower index is the newer save.
        for (int index = 0; index < SaveLoad::MAX_BACKUPS && !restored; ++index) {
            const std::string backup = SaveLoad::GetBackupFilePath(character, index);
            if (!folder->Exists(backup)) continue;
            tried += (tried.empty() ? "" : ", ") + backup;
            auto record = TryLoadSessionData(backup);
            if (!record) continue;
            restored = true;
            // The record is already in memory, so a failed copy only costs the file on disk: the
            // character is still returned, and the next walk tries the restore again.
            try {
                folder->Copy(backup, path);
                engine::Log::Warning("[LoadResources] Restored {} from backup {}: {}", path, index, backup);
            } catch (const std::exception& error) {
                engine::Log::Error("[LoadResources] Could not restore {} from {}: {}", path, backup, error.what());
            }
            record->StoredAs = character;
            result.push_back(std::make_shared<SessionData>(std::move(*record)));
        }
        if (!restored)
            engine::Log::Error("[LoadResources] Could not load any valid data for {}", tried.empty() ? path : tried);
    }
}

std::optional<SessionData> LoadResources::TryToLoadWithBackups(std::string_view path) {
    if (auto record = TryLoadSessionData(path)) return record;
    const std::string fileName = FileNameOf(path);
    // The path may itself be a backup: "Ann-backup0.json" leads to "Ann", so the search goes
    // through Ann's backups and not through backups of a backup.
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
    // A missing file gives nothing without a log line, which lets callers probe backups that may
    // not exist. Text that ReadSaveText finds to be neither ciphered nor a plain record is also
    // silent; only an exception is logged here.
    if (!folder || !folder->Exists(path)) return std::nullopt;
    try {
        return SaveLoad::ReadSaveText(folder->ReadText(path));
    } catch (const std::exception& error) {
        engine::Log::Error("[LoadResources] Error loading save file: {0}, ex: {1}", path, error.what());
        return std::nullopt;
    }
}

void LoadResources::ApplyLoadedData() {
    auto& fractions = State().fractions;
    fractions = LoadData();
    // Set even when the list is empty, so that GetRelationsForFraction does not repeat a fruitless
    // load on every call.
    State().fractionsLoaded = true;
    if (const auto stored = GetDataFromFile()) {
        for (const auto& fraction : fractions) {
            // Stored entries are matched by the asset's file name without folder and extension,
            // "configs/fractions/wolves.json" by "wolves", and not by the asset's own
            // fractionName, which GetRelationsForFraction compares. Renaming an asset file
            // therefore cuts it off from its stored relations.
            const std::string assetName = std::filesystem::path(fraction->AssetPath()).stem().string();
            const auto entry = std::find_if(stored->begin(), stored->end(),
                                            [&](const auto& record) { return record->fractionName == assetName; });
            // The whole list is replaced, not merged: a stored entry without relations empties the
            // authored ones. Of two entries with the same name the first counts.
            if (entry != stored->end()) fraction->relations = (*entry)->relations;
        }
    }
    if (fractions.empty()) engine::Log::Error("Failed load fraction data");
}

std::vector<std::shared_ptr<const Fraction>> LoadResources::LoadData() {
    std::vector<std::shared_ptr<const Fraction>> found;
    auto* assets = State().assets;
    if (!assets) return found;
    for (const auto& path : assets->ListRecursive(kFractionsFolder, ".json")) {
        if (FileNameOf(path).starts_with("_")) continue;  // a base, not a faction
        try {
            // A data asset of another type in the folder fails the cast and is passed over without
            // a log line.
            if (auto fraction = std::dynamic_pointer_cast<const Fraction>(assets->Get<engine::DataAsset>(path)))
                found.push_back(std::move(fraction));
        } catch (const std::exception& error) {
            engine::Log::Error("[LoadResources] The faction {} cannot be loaded: {}", path, error.what());
        }
    }
    return found;
}

// All or nothing: one malformed entry throws and drops the whole list, so the factions never end
// up with part of the stored relations.
std::optional<std::vector<std::shared_ptr<const Fraction>>> LoadResources::GetDataFromFile() {
    auto* folder = SaveLoad::Folder();
    if (!folder || !folder->Exists(kFractionsFile)) return std::nullopt;
    // An optional file that only replaces authored relations: when it cannot be read, the authored ones stay.
    try {
        const auto list = nlohmann::json::parse(B64X::Decrypt(folder->ReadText(kFractionsFile), SaveLoad::Key()));
        if (!list.is_array()) throw std::invalid_argument("expected a list of factions");
        std::vector<std::shared_ptr<const Fraction>> stored;
        for (const auto& entry : list) {
            if (!entry.is_object()) throw std::invalid_argument("expected a faction object");
            auto fraction = std::make_shared<Fraction>();
            fraction->fractionName = entry.value("fractionName", std::string());
            // Missing or null relations are accepted as an empty list; any other value that is not
            // a list is an error.
            if (const auto relations = entry.find("relations"); relations != entry.end() && !relations->is_null()) {
                if (!relations->is_array()) throw std::invalid_argument("relations: expected a list");
                for (const auto& relation : *relations) {
                    if (!relation.is_object()) throw std::invalid_argument("relations: expected objects");
                    fraction->relations.emplace_back(relation.value("fractionName", std::string()),
                                                     relation.value("relationValue", 0));
                }
            }
            stored.push_back(std::move(fraction));
        }
        return stored;
    } catch (const std::exception& error) {
        engine::Log::Error("[LoadResources] {} cannot be read; the authored faction relations stay: {}", kFractionsFile,
                           error.what());
        return std::nullopt;
    }
}

std::vector<FractionRelations> LoadResources::GetRelationsForFraction(const Fraction& faction) {
    // The flag is asked, not the list, because an empty list may be the result of a finished load.
    if (!State().fractionsLoaded) ApplyLoadedData();
    for (const auto& fraction : State().fractions)
        if (fraction->fractionName == faction.fractionName) return fraction->relations;
    return {};
}

void LoadResources::LoadAllResources() {
    auto& skins = State().skins;
    // Cleared first because the code below appends; a second call would otherwise double the
    // sprites.
    skins = {};
    auto* assets = State().assets;
    if (!assets) return;
    // Every sheet of a folder, in name order; a sheet is its PNG beside its ".sheet.json".
    auto sheetsOf = [&](std::string_view part) {
        std::vector<std::shared_ptr<const engine::SpriteSheet>> sheets;
        const std::string folder = std::string(kSkinFolder) + "/" + std::string(part);
        for (const auto& file : assets->List(folder, ".json")) {
            constexpr std::string_view kSheet = ".sheet.json";
            if (!file.ends_with(kSheet)) continue;
            try {
                // The asset is named without the suffix: "head/a.sheet.json" is loaded as
                // "head/a". Other JSON in the folder was skipped above.
                sheets.push_back(assets->Get<engine::SpriteSheet>(file.substr(0, file.size() - kSheet.size())));
            } catch (const std::exception& error) {
                engine::Log::Error("[LoadResources] The skin sheet {} cannot be loaded: {}", file, error.what());
            }
        }
        return sheets;
    };
    auto spritesOf = [](const engine::SpriteSheet& sheet) {
        std::vector<std::shared_ptr<const engine::Sprite>> sprites;
        for (const auto& [name, sprite] : sheet.sprites) sprites.push_back(sprite);
        return sprites;
    };
    auto dollPieces = [&](std::initializer_list<const char*> pieces) {
        std::vector<std::shared_ptr<const engine::Sprite>> sprites;
        for (const char* piece : pieces) {
            try {
                sprites.push_back(assets->Get<engine::Sprite>(std::string("art/characters/doll:") + piece));
            } catch (const std::exception& error) {
                engine::Log::Error("[LoadResources] The doll has no {}: {}", piece, error.what());
            }
        }
        return sprites;
    };
    auto fill = [&](std::vector<std::shared_ptr<const engine::Sprite>>& list, std::string_view part,
                    std::initializer_list<const char*> doll) {
        for (const auto& sheet : sheetsOf(part)) {
            const auto sprites = spritesOf(*sheet);
            // Sheets are joined into one flat list, and a base skin's indexes point into it. After
            // a first sheet of 4 sprites the second starts at index 4, so adding or removing a
            // sheet shifts the indexes of those that follow.
            list.insert(list.end(), sprites.begin(), sprites.end());
        }
        // The doll steps in only when the sheets gave no sprite at all; the two sources are not
        // mixed in one list.
        if (list.empty()) list = dollPieces(doll);
    };
    fill(skins.HeadSkin, "head", {"head"});
    fill(skins.BodySkin, "body", {"torso"});
    for (const auto& sheet : sheetsOf("legs")) skins.LegsSkin.push_back(spritesOf(*sheet));
    // Legs keep one list per sheet, so the fallback is a single list with the thigh at 0 and the
    // shin at 1 when both pieces load.
    if (skins.LegsSkin.empty()) skins.LegsSkin.push_back(dollPieces({"thigh", "shin"}));
    fill(skins.HandsSkin, "hands", {"forearm"});
}

}  // namespace greyfen
