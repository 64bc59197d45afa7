#include "core/saves/save_load.h"

#include "core/saves/b64x.h"
#include "core/saves/base64_validator.h"
#include "core/saves/load_resources.h"
#include "engine/render/text/utf8.h"
#include "engine/services/log.h"
#include "engine/storage/data_folder.h"
#include "inventory/inventory_system_controller.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace greyfen {
namespace {

engine::DataFolder* folder_ = nullptr;
std::string key_;

/// Longest name in bytes: its backup's temporary file must still be a valid file name.
constexpr std::size_t kMaxNameBytes = 100;

constexpr std::array<std::string_view, 3> kSharedFiles = {"CommonData", "CommonDataWorkbenches",
                                                          "FractionsInteraction"};

/// The small letter of a capital of the scripts that names are typed in (Latin with its Western and Central
/// European letters, Greek, Cyrillic); every other character is its own.
char32_t SmallLetter(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    // Latin Extended-A pairs each capital with the small letter after it; the pairs start on even code points
    // but for two runs that start on odd ones, and a few letters have no pair.
    if (c >= 0x100 && c <= 0x17E && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149) {
        const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        return (c % 2 == 1) == oddRun ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    return c;
}

/// Whether two names are the same but for capitals: a folder may hold only one of them on some systems, and
/// a player reads them as one name.
bool SameLetters(std::string_view a, std::string_view b) {
    const std::u32string x = engine::DecodeUtf8(a), y = engine::DecodeUtf8(b);
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(),
                                              [](char32_t p, char32_t q) { return SmallLetter(p) == SmallLetter(q); });
}

bool EndsWithBackupMark(std::string_view name) {
    // "-backup" and digits, in any case: a file walk would take such a character for a backup.
    std::size_t digits = 0;
    while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[name.size() - 1 - digits]))) ++digits;
    constexpr std::string_view kMark = "-backup";
    if (digits == 0 || name.size() < digits + kMark.size()) return false;
    return SameLetters(name.substr(name.size() - digits - kMark.size(), kMark.size()), kMark);
}

CharacterNameCheck::Problem FormProblem(std::string_view name) {
    using Problem = CharacterNameCheck::Problem;
    if (std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); })) return Problem::empty;
    if (name.size() > kMaxNameBytes) return Problem::tooLong;
    constexpr std::string_view kPathCharacters = "/\\:*?\"<>|";
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7f || kPathCharacters.find(static_cast<char>(c)) != std::string_view::npos)
            return Problem::pathCharacters;
    if (name.front() == '.' || std::isspace(static_cast<unsigned char>(name.front())) ||
        std::isspace(static_cast<unsigned char>(name.back())))
        return Problem::pathCharacters;
    for (const auto shared : kSharedFiles)
        if (SameLetters(name, shared)) return Problem::reserved;
    if (EndsWithBackupMark(name)) return Problem::reserved;
    return Problem::none;
}

/// A save is written only while the local character exists and its inventory is not loading.
bool LocalCharacterReady() {
    const Character* character = PlayerFactory::LocalCharacter();
    if (!character || character->Destroying()) return false;
    const InventorySystemController* controller = character->InventorySystemController.Get();
    return !controller || !controller->IsLoading;
}

engine::DataFolder& RequireFolder() {
    if (!folder_) throw SaveError("no save folder is set");
    return *folder_;
}

std::string InSaveFolder(std::string_view fileName) {
    return std::string(SaveLoad::kSaveFolder) + "/" + std::string(fileName);
}

}  // namespace

std::string_view CharacterNameCheck::ReasonKey() const {
    switch (problem) {
        case Problem::none:
            return "";
        case Problem::empty:
            return "DescWords.NameEmpty";
        case Problem::tooLong:
            return "DescWords.NameTooLong";
        case Problem::pathCharacters:
            return "DescWords.NameBadCharacters";
        case Problem::reserved:
            return "DescWords.NameReserved";
        case Problem::taken:
            return "DescWords.NameTaken";
        case Problem::unchecked:
            return "DescWords.NameUnchecked";
    }
    return "";
}

void SaveLoad::Use(engine::DataFolder* folder, std::string key) {
    folder_ = folder;
    key_ = std::move(key);
    if (folder_) folder_->CreateFolder(kSaveFolder);
}

engine::DataFolder* SaveLoad::Folder() { return folder_; }
const std::string& SaveLoad::Key() { return key_; }

std::string SaveLoad::GetSaveFilePath(std::string_view characterName) {
    return InSaveFolder(std::string(characterName) + ".json");
}

std::string SaveLoad::GetBackupFilePath(std::string_view characterName, int index) {
    return InSaveFolder(fmt::format("{0}-backup{1}.json", characterName, index));
}

std::string SaveLoad::GetCommonDataPath() { return InSaveFolder("CommonData.json"); }

std::string SaveLoad::EncipheredText(const SessionData& record) { return B64X::Encrypt(record.GetAsJson(), key_); }

std::optional<SessionData> SaveLoad::ReadSaveText(std::string_view text) {
    if (Base64Validator::IsValidBase64(text)) {
        std::string json;
        try {
            json = B64X::Decrypt(text, key_);
        } catch (const std::invalid_argument& error) {
            throw SaveFormatError(error.what());
        }
        return SessionData::FromJson(json);
    }
    if (text.find("CharacterName") != std::string_view::npos) return SessionData::FromJson(text);
    return std::nullopt;
}

void SaveLoad::CheckWritableName(std::string_view name) {
    const CharacterNameCheck check{FormProblem(name)};
    if (!check.Ok()) throw SaveError(fmt::format("no save may be named \"{}\" ({})", name, check.ReasonKey()));
}

CharacterNameCheck SaveLoad::CheckCharacterName(std::string_view name) {
    CharacterNameCheck check{FormProblem(name)};
    if (!check.Ok() || !folder_) return check;
    std::vector<std::string> files;
    try {
        files = folder_->List(InSaveFolder("*.json"));
    } catch (const engine::StorageError& error) {
        engine::Log::Error("[SaveLoad] The save folder cannot be listed, so no name is free: {}", error.what());
        check.problem = CharacterNameCheck::Problem::unchecked;
        return check;
    }
    for (const auto& file : files) {
        const auto character = LoadResources::CharacterOfFile(file.substr(kSaveFolder.size() + 1));
        if (character && SameLetters(*character, name)) {
            check.problem = CharacterNameCheck::Problem::taken;
            break;
        }
    }
    return check;
}

void SaveLoad::SaveGame(SessionData& record) {
    if (!LocalCharacterReady()) return;
    auto held = record.weak_from_this().lock();
    LoadResources::SetCurrentSessionData(held ? held : std::make_shared<SessionData>(record));
    CheckWritableName(record.CharacterName);
    auto& folder = RequireFolder();
    const std::string text = EncipheredText(record);
    const std::string path = GetSaveFilePath(record.CharacterName);
    try {
        // A save that would write the very text the file holds leaves it, and its backups, as they are: the
        // steps of a full save write one record many times, and rotating copies of one text would push the
        // earlier saves out of the backups.
        if (folder.Exists(path) && folder.ReadText(path) == text) return;
        // The backups are the power cut's answer: a rename is enough, no wait for the disk.
        RotateBackups(record.CharacterName);
        folder.WriteText(path, text, engine::DataFolder::Flush::renamed);
    } catch (const engine::StorageError& error) {
        throw SaveError(fmt::format("the save of \"{}\" was not written: {}", record.CharacterName, error.what()));
    }
}

void SaveLoad::CreateNewSave(const SessionData& record) {
    const auto check = CheckCharacterName(record.CharacterName);
    if (!check.Ok())
        throw SaveError(
            fmt::format("no new character may be named \"{}\" ({})", record.CharacterName, check.ReasonKey()));
    try {
        // Also a name that the check let pass (a file made since, a folder that folds letters the check
        // does not) never replaces a character that is there.
        RequireFolder().CreateText(GetSaveFilePath(record.CharacterName), EncipheredText(record));
    } catch (const engine::StorageError& error) {
        throw SaveError(
            fmt::format("the new character \"{}\" was not written: {}", record.CharacterName, error.what()));
    }
}

void SaveLoad::RotateBackups(std::string_view characterName) {
    auto& folder = RequireFolder();
    const std::string backup0 = GetBackupFilePath(characterName, 0), backup1 = GetBackupFilePath(characterName, 1);
    const std::string current = GetSaveFilePath(characterName);
    // Each step replaces its target in one rename, so an interruption loses no copy that still exists.
    constexpr auto kRenamed = engine::DataFolder::Flush::renamed;
    if (folder.Exists(backup0))
        folder.Move(backup0, backup1, kRenamed);
    else
        folder.Delete(backup1);
    if (folder.Exists(current)) folder.Copy(current, backup0, kRenamed);
}

void SaveLoad::SaveCommonData(const SessionData& record) {
    try {
        RequireFolder().WriteText(GetCommonDataPath(), EncipheredText(record));
    } catch (const engine::StorageError& error) {
        throw SaveError(fmt::format("the common file was not written: {}", error.what()));
    }
}

std::optional<SessionData> SaveLoad::LoadCommonData(std::string_view path) {
    if (!folder_ || !folder_->Exists(path)) {
        engine::Log::Warning("Save file not found: {}", path);
        return std::nullopt;
    }
    try {
        auto record = ReadSaveText(folder_->ReadText(path));
        if (!record) throw SaveFormatError("neither ciphered nor a plain record");
        return record;
    } catch (const std::exception& error) {
        SetAside(path, error.what());
        return std::nullopt;
    }
}

void SaveLoad::SetAside(std::string_view path, std::string_view why) {
    // An earlier damaged copy stays: each one may be all that is left of the shared items.
    std::string aside = std::string(path) + ".damaged";
    for (int copy = 2; folder_->Exists(aside) && copy < 100; ++copy)
        aside = std::string(path) + ".damaged" + std::to_string(copy);
    engine::Log::Error("[SaveLoad] {} cannot be read and is set aside as {}: {}", path, aside, why);
    try {
        folder_->Move(path, aside);
    } catch (const std::exception& error) {
        engine::Log::Error("[SaveLoad] {} could not be set aside: {}", path, error.what());
    }
}

std::optional<SessionData> SaveLoad::LoadBackup(std::string_view characterName, int index) {
    const std::string path = GetBackupFilePath(characterName, index);
    if (!folder_ || !folder_->Exists(path)) {
        engine::Log::Error("[LoadBackup] Backup file not found: {}", path);
        return std::nullopt;
    }
    try {
        auto record = ReadSaveText(folder_->ReadText(path));
        if (!record) engine::Log::Error("[LoadBackup] Json is not valid or does not contain 'CharacterName'.");
        return record;
    } catch (const std::exception& error) {
        engine::Log::Error("[LoadBackup] Error loading backup: {0}", error.what());
        return std::nullopt;
    }
}

}  // namespace greyfen
