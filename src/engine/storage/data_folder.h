#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A failure of the private data folder: a refused name or a file operation that did not succeed.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The game's private data folder: saves and settings. Names are relative, use "/" between folders and are
/// checked so that none can leave the folder. Writes go to "NAME.tmp" beside the file, are flushed to the
/// disk and then renamed over it, so a reader finds either the old file or the new one, never half of one.
class DataFolder {
public:
    /// Creates the folder when it is missing.
    explicit DataFolder(const std::filesystem::path& root);

    /// $XDG_DATA_HOME/greyfen, or ~/.local/share/greyfen when that is not set.
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& Root() const { return root_; }

    /// How a change reaches the disk. `flushed`: the data and the rename are on the disk before the call
    /// returns, so even a power cut finds the old file or the new one. `renamed`: the same rename without
    /// waiting for the disk, for files that keep earlier copies of their own: far cheaper, a killed process
    /// still leaves the old file or the new one, and a power cut may find the new one empty.
    enum class Flush { flushed, renamed };

    std::string ReadText(std::string_view name) const;
    void WriteText(std::string_view name, std::string_view text, Flush flush = Flush::flushed);
    /// Writes a file that must not exist yet, flushed like WriteText; throws StorageError, and leaves the
    /// file as it is, when one of that name is already there.
    void CreateText(std::string_view name, std::string_view text);
    /// Adds text at the end of a file, making it when it is missing; not flushed (for logs, where a power cut
    /// may lose the last lines but never an earlier one).
    void AppendText(std::string_view name, std::string_view text);
    bool Exists(std::string_view name) const;
    /// Deletes a file; false when there was none.
    bool Delete(std::string_view name);
    /// Moves a file, replacing any file of the new name.
    void Move(std::string_view from, std::string_view to, Flush flush = Flush::flushed);
    /// Copies a file, replacing any file of the new name. Where the folder allows it the copy is a second
    /// name of the same file, which costs no write and is safe because no write changes a file in place.
    void Copy(std::string_view from, std::string_view to, Flush flush = Flush::flushed);
    /// The names of the files that match a pattern ("*" any run of characters, "?" one), sorted; the
    /// pattern may start with a folder ("saves/*-backup?.json"). A missing folder holds no files; one that
    /// cannot be read throws StorageError, never a part of its names.
    std::vector<std::string> List(std::string_view pattern) const;
    void CreateFolder(std::string_view name);

    /// The file of a name, after the checks; throws StorageError for a name that would leave the folder.
    std::filesystem::path PathOf(std::string_view name) const;

private:
    std::filesystem::path root_;
};

}  // namespace engine
