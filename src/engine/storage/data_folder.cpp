/*
 * Reads, writes, moves and lists files below one root folder. Each file name that a caller gives
 * goes through PathOf, which refuses those that would leave the root, before the file is opened.
 * WriteText and CreateText first fill a NAME.tmp beside the target and then give it the real name,
 * so a failed write leaves an older file whole; AppendText writes straight to the file. Refused
 * names and failed writes are thrown as StorageError.
 */
#include "engine/storage/data_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

[[noreturn]] void FailWith(const std::string& what, int error) {
    throw StorageError(what + ": " + std::strerror(error));
}

bool Matches(std::string_view pattern, std::string_view name) {
    // Greedy match with one point to return to after each "*".
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    // On a mismatch the last star takes one character more and matching resumes behind it. With
    // "a*c" and "abcc" the star first takes nothing, then "b", then "bc", after which the last "c"
    // ends both.
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// Flushes the folder's own entries, without which a new name may be lost in a power cut though the
// file's data is on the disk. It reports no failure; by then the file already has its name.
void SyncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

/// Writes NAME.tmp whole and closes it, flushed to the disk when asked; the errno of a failure, else 0.
int WriteTemporary(const fs::path& temporary, std::string_view text, DataFolder::Flush flush) {
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) return errno;
    const char* data = text.data();
    std::size_t left = text.size();
    int failure = 0;
    while (left > 0 && !failure) {
        const ssize_t written = ::write(descriptor, data, left);
        // An interrupted write has stored nothing, so the same bytes are tried again; after a
        // short one the loop goes on from where it stopped.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write that returns 0 sets no errno, so EIO stands in and the loop ends.
            failure = written < 0 ? errno : EIO;
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The data must be on the disk before the caller renames the file; otherwise a power cut could
    // leave the real name on an empty file.
    if (!failure && flush == DataFolder::Flush::flushed && ::fsync(descriptor) != 0) failure = errno;
    if (::close(descriptor) != 0 && !failure) failure = errno;
    if (failure) ::unlink(temporary.c_str());
    return failure;
}

}  // namespace

DataFolder::DataFolder(const fs::path& root) {
    std::error_code error;
    fs::create_directories(root, error);
    if (error) throw StorageError("cannot create the data folder " + root.string() + ": " + error.message());
    // PathOf compares resolved paths with root_, so root_ must be free of links itself; canonical
    // needs the folder to exist, hence the creation before it.
    root_ = fs::canonical(root, error);
    if (error) throw StorageError("cannot open the data folder " + root.string() + ": " + error.message());
}

fs::path DataFolder::DefaultRoot() {
    // A relative XDG_DATA_HOME is passed over. With it unset and HOME "/home/me" the result is
    // "/home/me/.local/share/greyfen"; without HOME it starts at the current folder.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return fs::path(data) / "greyfen";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "greyfen";
}

fs::path DataFolder::PathOf(std::string_view name) const {
    if (name.empty() || name.front() == '/' || name.back() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        throw StorageError("refused the name " + Quoted(name) + ": it must stay inside the data folder");
    fs::path path = root_;
    for (std::string_view rest = name; !rest.empty();) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..")
            throw StorageError("refused the name " + Quoted(name) + ": it must stay inside the data folder");
        path /= std::string(part);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    // A link inside the folder may point out of it.
    std::error_code error;
    // Only the existing front of the path is resolved, so names of files yet to be made pass too.
    const fs::path real = fs::weakly_canonical(path, error);
    const fs::path relative = real.lexically_relative(root_);
    if (error || relative.empty() || *relative.begin() == "..")
        throw StorageError("refused the name " + Quoted(name) + ": it leads out of the data folder");
    // The unresolved path goes back, so a rename onto a link replaces the link and not the file
    // behind it.
    return path;
}

std::string DataFolder::ReadText(std::string_view name) const {
    const fs::path path = PathOf(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) FailWith("cannot read " + Quoted(name), errno);
    std::ostringstream text;
    // An empty file sets the fail bit of text, not of in, and so comes back as an empty string.
    text << in.rdbuf();
    if (in.bad()) throw StorageError("cannot read " + Quoted(name));
    return text.str();
}

void DataFolder::WriteText(std::string_view name, std::string_view text, Flush flush) {
    const fs::path path = PathOf(name);
    // Beside the target, the temporary file is on the same file system, which rename needs;
    // readers then see either the old text or the new one.
    const fs::path temporary = PathOf(std::string(name) + ".tmp");
    int failure = WriteTemporary(temporary, text, flush);
    if (!failure && std::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = errno;
        ::unlink(temporary.c_str());
    }
    if (failure) FailWith("cannot write " + Quoted(name), failure);
    if (flush == Flush::flushed) SyncFolder(path.parent_path());  // the rename itself reaches the disk
}

void DataFolder::CreateText(std::string_view name, std::string_view text) {
    const fs::path path = PathOf(name);
    const fs::path temporary = PathOf(std::string(name) + ".tmp");
    if (const int failure = WriteTemporary(temporary, text, Flush::flushed))
        FailWith("cannot write " + Quoted(name), failure);
    // A second name for the whole file is refused when the name is taken, so nothing is ever replaced.
    int failure = ::link(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
    if (failure && failure != EEXIST) {
        // Where the folder takes no links, the name is looked at just before the rename.
        std::error_code error;
        // symlink_status does not follow links, so a dangling one still counts as a taken name.
        failure = fs::exists(fs::symlink_status(path, error)) ? EEXIST : 0;
        if (!failure && std::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
    }
    ::unlink(temporary.c_str());
    if (failure == EEXIST) throw StorageError("cannot write " + Quoted(name) + ": a file of that name exists");
    if (failure) FailWith("cannot write " + Quoted(name), failure);
    SyncFolder(path.parent_path());
}

// Creates the file when it is missing, even for an empty text. What was written before a failure
// stays in it.
void DataFolder::AppendText(std::string_view name, std::string_view text) {
    const fs::path path = PathOf(name);
    // One write of the whole text to a file opened for appending: lines of other writers never interleave it.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0) FailWith("cannot append to " + Quoted(name), errno);
    int failure = 0;
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t written = ::write(file, rest.data(), rest.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            failure = errno;
            break;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    ::close(file);
    if (failure) FailWith("cannot append to " + Quoted(name), failure);
}

bool DataFolder::Exists(std::string_view name) const {
    std::error_code error;
    return fs::is_regular_file(PathOf(name), error);
}

bool DataFolder::Delete(std::string_view name) {
    std::error_code error;
    const fs::path path = PathOf(name);
    // fs::remove would also take an empty folder, so anything but a regular file stops here.
    if (!fs::is_regular_file(path, error)) return false;
    if (!fs::remove(path, error) || error) throw StorageError("cannot delete " + Quoted(name) + ": " + error.message());
    return true;
}

void DataFolder::Move(std::string_view from, std::string_view to, Flush flush) {
    const fs::path source = PathOf(from), target = PathOf(to);
    if (std::rename(source.c_str(), target.c_str()) != 0)
        FailWith("cannot move " + Quoted(from) + " to " + Quoted(to), errno);
    if (flush == Flush::flushed) SyncFolder(target.parent_path());
}

void DataFolder::Copy(std::string_view from, std::string_view to, Flush flush) {
    // No write here changes a file in place: each replaces it by a rename. A second name for the same file
    // is therefore as good as a copy and writes nothing; it too arrives through the temporary name.
    const fs::path source = PathOf(from), target = PathOf(to);
    const fs::path temporary = PathOf(std::string(to) + ".tmp");
    std::error_code error;
    // When both names already lead to one file, rename would do nothing and report success,
    // leaving the temporary name behind.
    if (fs::equivalent(source, target, error)) return;
    ::unlink(temporary.c_str());
    if (::link(source.c_str(), temporary.c_str()) == 0) {
        if (std::rename(temporary.c_str(), target.c_str()) != 0) {
            const int failure = errno;
            ::unlink(temporary.c_str());
            FailWith("cannot copy " + Quoted(from) + " to " + Quoted(to), failure);
        }
        if (flush == Flush::flushed) SyncFolder(target.parent_path());
        return;
    }
    // A missing source ends here too: link fails, and ReadText throws.
    WriteText(to, ReadText(from), flush);  // where the folder takes no links
}

std::vector<std::string> DataFolder::List(std::string_view pattern) const {
    std::string folderName;
    std::string_view filePattern = pattern;
    if (const auto slash = pattern.rfind('/'); slash != std::string_view::npos) {
        folderName = std::string(pattern.substr(0, slash));
        filePattern = pattern.substr(slash + 1);
    }
    if (filePattern.empty() || filePattern.find('\0') != std::string_view::npos)
        throw StorageError("refused the pattern " + Quoted(pattern));
    const fs::path folder = folderName.empty() ? root_ : PathOf(folderName);
    const std::string prefix = folderName.empty() ? "" : folderName + "/";
    std::vector<std::string> names;
    std::error_code error;
    if (fs::symlink_status(folder, error).type() == fs::file_type::not_found) return names;  // no folder, no files
    try {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file(error) && Matches(filePattern, name)) names.push_back(prefix + name);
        }
    } catch (const fs::filesystem_error& failure) {
        // Half a list would pass for the whole one: a caller asking whether a name is free must learn
        // that it cannot know.
        throw StorageError("cannot list " + Quoted(folderName.empty() ? "." : folderName) + ": " +
                           failure.code().message());
    }
    // A directory yields its entries in no set order. Sorting goes by characters, so "slot10"
    // comes before "slot2".
    std::sort(names.begin(), names.end());
    return names;
}

void DataFolder::CreateFolder(std::string_view name) {
    std::error_code error;
    // Missing parents are made too, and an existing folder is no error.
    fs::create_directories(PathOf(name), error);
    if (error) throw StorageError("cannot create the folder " + Quoted(name) + ": " + error.message());
}

}  // namespace engine
