#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class DataFolder;

/// Values by key that outlive the run: whole numbers, numbers and texts, kept as one JSON object in the data
/// folder. Saving goes through the folder's atomic write, so a kill at any moment leaves the old file or the
/// new one. A damaged file is set aside (as "NAME.damaged"), reported once in the log and by Damaged(), and
/// the store starts empty.
class SettingsStore {
public:
    explicit SettingsStore(DataFolder& folder, std::string fileName = "settings.json");

    /// A key of another kind reads as the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    /// A value that is not finite is refused with an error line: JSON cannot hold it.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Writes every value; throws StorageError when the folder cannot take it.
    void Save();

    /// The stored file was damaged at load and has been set aside.
    bool Damaged() const { return damaged_; }
    const std::string& FileName() const { return fileName_; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();

    DataFolder& folder_;
    std::string fileName_;
    std::map<std::string, Value, std::less<>> values_;
    bool damaged_ = false;
};

}  // namespace engine
