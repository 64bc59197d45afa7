#pragma once

#include "core/saves/session_data.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
class DataFolder;
}

namespace greyfen {

/// Why a character name cannot be taken; the creation screen shows the text of `ReasonKey`.
struct CharacterNameCheck {
    enum class Problem { none, empty, tooLong, pathCharacters, reserved, taken, unchecked };
    Problem problem = Problem::none;

    bool Ok() const { return problem == Problem::none; }
    /// The localisation key of the reason ("" when the name is fine).
    std::string_view ReasonKey() const;
};

/// A save that could not be written, or a name that no save may have.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The writer of the save files: one ciphered file per character with two rotating backups, and the common
/// file shared by all characters. Everything lies in the save folder ("saves/" of the data folder) and is
/// written whole through a temporary file renamed over the old one, so a kill at any moment leaves either
/// the old file or the new one.
class SaveLoad final {
public:
    SaveLoad() = delete;

    static constexpr int MAX_BACKUPS = 2;
    static constexpr std::string_view kSaveFolder = "saves";

    /// Where the files go and the cipher key (a setting): set by the game at start and by tests; nullptr
    /// forgets the folder. Without a folder every write throws SaveError and every read gives nothing.
    static void Use(engine::DataFolder* folder, std::string key);
    static engine::DataFolder* Folder();
    static const std::string& Key();

    /// Writes the character's file, after rotating its backups, and makes the record current. Writes
    /// nothing while no local character exists or its inventory loads, and leaves the files alone when the
    /// file already holds the very text of the record. Throws SaveError (the old file and
    /// its backups stay whole) when the folder refuses the write, or the name is not one a save may have.
    static void SaveGame(SessionData& record);
    /// Writes the file of a new character, without the guard, backups or making it current. Throws
    /// SaveError for a name that CheckCharacterName refuses; never replaces a file that is there.
    static void CreateNewSave(const SessionData& record);
    /// Whether a new character may take the name: no path characters, not a name of the shared files or
    /// of a backup, not one that a kept character (or a lone backup) already has. A save folder that cannot
    /// be listed refuses every name: whether it is taken cannot be known.
    static CharacterNameCheck CheckCharacterName(std::string_view name);

    /// Writes "CommonData.json"; throws SaveError when the folder refuses it.
    static void SaveCommonData(const SessionData& record);
    /// The record of the common file at a name of the data folder, or nothing: a missing file is a warning;
    /// an unreadable one is an error line and is set aside as "NAME.damaged" so that no save replaces it.
    static std::optional<SessionData> LoadCommonData(std::string_view path);
    /// "saves/CommonData.json": a name of the data folder.
    static std::string GetCommonDataPath();

    static void RotateBackups(std::string_view characterName);
    /// "saves/NAME-backupN.json".
    static std::string GetBackupFilePath(std::string_view characterName, int index);
    /// "saves/NAME.json".
    static std::string GetSaveFilePath(std::string_view characterName);
    static std::optional<SessionData> LoadBackup(std::string_view characterName, int index);

    /// The enciphered save text of a record, and the record of a stored text by the save-text rule
    /// (ciphered, else plain JSON holding "CharacterName", else nothing). The reader throws
    /// SaveFormatError when the text is ciphered or plain but does not hold a record.
    static std::string EncipheredText(const SessionData& record);
    static std::optional<SessionData> ReadSaveText(std::string_view text);

    /// Moves an unreadable shared file to "NAME.damaged", with an error line saying why, so that no later
    /// save replaces what may still be recovered from it.
    static void SetAside(std::string_view path, std::string_view why);

private:
    static void CheckWritableName(std::string_view name);
};

}  // namespace greyfen
