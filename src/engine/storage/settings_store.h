#pragma once

#include <future>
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
    /// Waits for a write started by SaveInBackground.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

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
    /// Writes every value as they stand now, as Save does, on a worker: the flushed write can wait long on a
    /// busy disk, and the caller goes on at once. The next save of either kind and the store's end wait for
    /// it, so the file always ends with the values saved last. A failure is logged.
    void SaveInBackground();

    /// The stored file was damaged at load and has been set aside.
    bool Damaged() const { return damaged_; }
    const std::string& FileName() const { return fileName_; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    std::string Text() const;
    void WaitForBackground();

    DataFolder& folder_;
    std::string fileName_;
    std::map<std::string, Value, std::less<>> values_;
    bool damaged_ = false;
    /// The write of SaveInBackground while it may still run.
    std::future<void> background_;
};

}  // namespace engine
