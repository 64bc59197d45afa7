/*
 * Finds content files under one or more root folders and loads them through the loader registered
 * for each asset type. A request goes from GetErased to a loader, and Resolve turns a content path
 * into a file by trying the roots in the order they were added. Paths that lead out of a root, by
 * ".." or through a link, are refused with a ContentError, while a file that one root lacks is
 * looked for in the next. Found paths and loaded assets are remembered separately; resolvedMutex_
 * guards only the found paths.
 */
#include "engine/assets/asset_store.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts are needed because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// "a/b" gives "a" and "b", "a//b" has an empty part in the middle, and "a/" gives just "a". The
// parts point into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const auto slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return parts;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

// The root is stored in canonical form because ResolveIn and FindFolderIn compare canonical paths
// with it part by part.
AssetStore::AssetStore(const fs::path& root) { roots_.push_back(fs::weakly_canonical(root)); }

void AssetStore::AddRoot(const fs::path& root) {
    // Goes to the end of the search order, so a file in an earlier root still wins over one of the
    // same path here.
    roots_.push_back(fs::weakly_canonical(root));
    Clear();
}

void AssetStore::Clear() {
    // Assets still held elsewhere live on through their shared pointers; the next request for one
    // loads a new copy.
    cache_.clear();
    const std::lock_guard lock(resolvedMutex_);
    resolved_.clear();
}

void AssetStore::CheckPath(std::string_view path) {
    // A backslash separates folders on Windows and would get past the split at '/'; a zero
    // character would cut the name short in system calls.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        throw ContentError("bad asset path \"" + std::string(path) + "\"");
    for (const auto part : Split(path))
        if (part.empty() || part == "." || part == "..")
            throw ContentError("bad asset path \"" + std::string(path) + "\"");
}

// Follows the path one part at a time. Returns nothing when this root has no such regular file, so
// that the caller can try the next root, but throws when a link leads outside.
std::optional<fs::path> AssetStore::ResolveIn(const fs::path& root, std::string_view path) {
    const auto parts = Split(path);
    fs::path current = root;
    fs::file_status status;
    // The root is canonical and no part is "." or "..": a path that passes no link lies inside the root as it
    // stands, and only one that does must be followed to the end to see where it leads.
    bool linked = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        const bool isFolder = i + 1 < parts.size();
        fs::path next = current / std::string(part);
        std::error_code error;
        // Looks at the entry itself, so that a link is noticed. For a folder the link is then
        // followed, to learn whether it leads to a directory.
        status = fs::symlink_status(next, error);
        if (fs::is_symlink(status)) {
            linked = true;
            if (isFolder) status = fs::status(next, error);
        }
        if (isFolder && !fs::is_directory(status)) {
            // Folders are matched without regard to case; file names must match as written.
            bool found = false;
            // Reached only when the name as written is no directory, so an exact match comes
            // first. A directory that cannot be opened gives an empty range and counts as not
            // found. status is not updated for the match, which does no harm: a folder is never
            // the last part, and the next part sets it again.
            for (const auto& entry : fs::directory_iterator(current, error)) {
                if (entry.is_directory() && SameIgnoringCase(entry.path().filename().string(), part)) {
                    next = entry.path();
                    linked = linked || entry.is_symlink();
                    found = true;
                    break;
                }
            }
            if (!found) return std::nullopt;
        }
        current = next;
    }
    // If the last part is a link, status describes the link, which exists even when its target
    // does not. The check on the real path below sorts that case out.
    if (!fs::exists(status)) return std::nullopt;
    if (!linked) return fs::is_regular_file(status) ? std::optional<fs::path>(current) : std::nullopt;
    std::error_code error;
    const fs::path real = fs::weakly_canonical(current, error);
    // With root /c, a real path /c/a/b.png gives a/b.png, and /c2/b.png gives ../c2/b.png, which
    // is refused. Comparing whole parts keeps /c2 from passing as something inside /c, as a
    // comparison of leading characters would let it.
    const auto relative = real.lexically_relative(root);
    if (error || relative.empty() || *relative.begin() == "..")
        throw ContentError("asset path \"" + std::string(path) + "\" leaves the content folder");
    if (!fs::is_regular_file(real, error)) return std::nullopt;
    return real;
}

fs::path AssetStore::Resolve(std::string_view path) const {
    std::string key(path);
    {
        // The lock is held for the lookup and again for the insertion, but not during the search
        // on disk. Two threads may therefore search for the same path at once, and the later one
        // overwrites the entry.
        const std::lock_guard lock(resolvedMutex_);
        if (const auto known = resolved_.find(key); known != resolved_.end()) {
            // The found file was canonical: while it stays a plain file rather than a link, it is the answer.
            std::error_code error;
            if (fs::is_regular_file(fs::symlink_status(known->second, error))) return known->second;
            // The file has been removed or replaced since, so the entry is dropped and the roots
            // are searched again.
            resolved_.erase(known);
        }
    }
    // Checked only after a miss: a path gets into the table only after passing this check.
    CheckPath(path);
    // The first root that has the file ends the search. So does a ContentError from ResolveIn: a
    // path that leaves one root is not tried in the next.
    for (const auto& root : roots_)
        if (auto found = ResolveIn(root, path)) {
            const std::lock_guard lock(resolvedMutex_);
            resolved_.insert_or_assign(std::move(key), *found);
            return *found;
        }
    throw ContentError("no asset \"" + std::string(path) + "\"");
}

bool AssetStore::Exists(std::string_view path) const {
    try {
        // Also false for a malformed path or one that leaves its root, since Resolve reports those
        // with the same exception type. A success is remembered for the next Resolve.
        Resolve(path);
        return true;
    } catch (const ContentError&) {
        return false;
    }
}

// An empty name means the root itself. Nothing is returned when this root lacks the folder, which
// is no error, as another root may have it.
std::optional<fs::path> AssetStore::FindFolderIn(const fs::path& root, std::string_view folder) {
    fs::path directory = root;
    if (folder.empty()) return directory;
    for (const auto part : Split(folder)) {
        if (part.empty() || part == "." || part == "..")
            throw ContentError("bad asset folder \"" + std::string(folder) + "\"");
        std::error_code error;
        fs::path next = directory / std::string(part);
        if (!fs::is_directory(next, error)) {
            bool matched = false;
            for (const auto& entry : fs::directory_iterator(directory, error))
                if (entry.is_directory() && SameIgnoringCase(entry.path().filename().string(), part)) {
                    next = entry.path();
                    matched = true;
                    break;
                }
            if (!matched) return std::nullopt;
        }
        directory = next;
    }
    std::error_code error;
    // Unlike in ResolveIn, this check is made whether or not a link was met. A folder that is the
    // root itself gives "." and passes.
    const auto relative = fs::weakly_canonical(directory, error).lexically_relative(root);
    if (error || relative.empty() || *relative.begin() == "..")
        throw ContentError("asset folder \"" + std::string(folder) + "\" leaves the content folder");
    return directory;
}

std::vector<std::string> AssetStore::List(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> found;
    const std::string prefix = folder.empty() ? "" : std::string(folder) + "/";
    for (const auto& root : roots_) {
        const auto directory = FindFolderIn(root, folder);
        if (!directory) continue;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(*directory, error)) {
            // A link is listed as what it names, so that a link out of the folder is found and refused.
            if (!entry.is_regular_file() && !entry.is_symlink()) continue;
            // is_directory follows the link, so links to folders drop out here while links to
            // files stay.
            if (entry.is_symlink() && entry.is_directory()) continue;
            const std::string name = entry.path().filename().string();
            // The extension is a plain ending, compared with regard to case: ".png" does not match
            // "A.PNG". An empty one lets every name through.
            if (!extension.empty() && !EndsWith(name, extension)) continue;
            found.push_back(prefix + name);
        }
    }
    std::sort(found.begin(), found.end());
    // std::unique removes only neighbours that are equal, so the sort has to come first.
    found.erase(std::unique(found.begin(), found.end()), found.end());  // an earlier root's file wins
    return found;
}

namespace {

/// Adds the files under one folder of the asset tree, found in each root's directory of it, to found: the
/// folder's own files by name, then each inner folder's, inner folders by name. The directories are walked
/// as they are, each once: an inner folder that is not a link lies inside its root.
void ListTree(const std::vector<fs::path>& directories, const std::string& folder, std::string_view extension,
              std::vector<std::string>& found) {
    const std::string prefix = folder.empty() ? "" : folder + "/";
    std::vector<std::string> files;
    // Directories of the same name from several roots are gathered under one key, so their
    // contents are merged into one listing. The map's order also gives the order in which inner
    // folders are visited.
    std::map<std::string, std::vector<fs::path>> inner;
    for (const auto& directory : directories) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(directory, error)) {
            const std::string name = entry.path().filename().string();
            // Links to folders are not entered, so a link that points back to a parent cannot make
            // the recursion endless.
            if (entry.is_directory() && !entry.is_symlink()) {
                inner[name].push_back(entry.path());
                continue;
            }
            // A link is listed as what it names, so that a link out of the folder is found and refused.
            if (!entry.is_regular_file() && !entry.is_symlink()) continue;
            if (entry.is_symlink() && entry.is_directory()) continue;
            if (!extension.empty() && !EndsWith(name, extension)) continue;
            files.push_back(prefix + name);
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());  // an earlier root's file wins
    found.insert(found.end(), files.begin(), files.end());
    // If one root has z.png and ui/b.png and another has ui/a.png, the result is z.png, ui/a.png,
    // ui/b.png.
    for (const auto& [name, paths] : inner) ListTree(paths, prefix + name, extension, found);
}

}  // namespace

std::vector<std::string> AssetStore::ListRecursive(std::string_view folder, std::string_view extension) const {
    std::vector<fs::path> directories;
    for (const auto& root : roots_)
        if (auto directory = FindFolderIn(root, folder)) directories.push_back(std::move(*directory));
    std::vector<std::string> found;
    ListTree(directories, std::string(folder), extension, found);
    return found;
}

std::string AssetStore::ReadText(std::string_view path) const {
    // Binary mode keeps the bytes as they are, with no translation of line ends.
    std::ifstream in(Resolve(path), std::ios::binary);
    if (!in) throw ContentError("cannot read \"" + std::string(path) + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<const void> AssetStore::GetErased(std::type_index type, std::string_view path) {
    // The type is part of the key, so one file can be cached once for each asset type it is loaded
    // as. The path counts as written: two spellings of a folder's case make two entries.
    auto key = std::make_pair(type, std::string(path));
    if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) throw ContentError("no loader for the asset type of \"" + std::string(path) + "\"");
    // The loader gets the store and may request further assets through it, so cache_ can change
    // during this call. The new entry is added only afterwards, and a failed load leaves none, so
    // the next request tries again.
    auto asset = loader->second(path, *this);
    if (!asset) throw ContentError("could not load \"" + std::string(path) + "\"");
    cache_.emplace(std::move(key), asset);
    return asset;
}

}  // namespace engine
