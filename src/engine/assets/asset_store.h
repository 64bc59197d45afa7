#pragma once

#include "engine/scene/schema.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

/// The built content folder and a cache of loaded assets by type and path. Asset paths are relative to the
/// content folder, use "/", ignore the case of folder names (file names keep theirs) and can never leave it.
/// Each asset type has a loader, registered once by the part of the engine that owns the type.
class AssetStore {
public:
    /// Loads one asset from its path (it may name a part of a file, as "art/ui/kit:button" does; the loader
    /// calls Resolve for the file) and throws ContentError on a fault.
    template <class A>
    using Loader = std::function<std::shared_ptr<const A>(std::string_view path, AssetStore& store)>;

    explicit AssetStore(const std::filesystem::path& root);

    /// The shipped content folder.
    const std::filesystem::path& Root() const { return roots_.front(); }
    /// A further content folder, searched after the earlier ones (test content that is not shipped).
    void AddRoot(const std::filesystem::path& root);

    /// The file of an asset path, checked to lie inside the content folder; throws ContentError when the
    /// path is malformed, leaves the folder or names nothing.
    std::filesystem::path Resolve(std::string_view path) const;
    bool Exists(std::string_view path) const;
    /// The asset paths of the files in a folder (not recursive), sorted by name, optionally by extension.
    /// Links are listed (Resolve refuses those that lead out); linked folders are not entered.
    std::vector<std::string> List(std::string_view folder, std::string_view extension = {}) const;
    /// Every asset path under a folder, recursively, sorted.
    std::vector<std::string> ListRecursive(std::string_view folder, std::string_view extension = {}) const;
    /// The whole text of an asset.
    std::string ReadText(std::string_view path) const;

    template <class A>
    void SetLoader(Loader<A> loader) {
        loaders_[std::type_index(typeid(A))] =
            [loader = std::move(loader)](std::string_view path, AssetStore& store) -> std::shared_ptr<const void> {
            return loader(path, store);
        };
    }

    template <class A>
    bool HasLoader() const {
        return loaders_.contains(std::type_index(typeid(A)));
    }

    /// The asset, loaded on first use and then shared; throws ContentError naming the path on any fault.
    template <class A>
    std::shared_ptr<const A> Get(std::string_view path) {
        return std::static_pointer_cast<const A>(GetErased(std::type_index(typeid(A)), path));
    }

    /// Forgets every loaded asset (they stay alive while used) and every file found for a path.
    void Clear();

private:
    using ErasedLoader = std::function<std::shared_ptr<const void>(std::string_view, AssetStore&)>;
    std::shared_ptr<const void> GetErased(std::type_index type, std::string_view path);

    static void CheckPath(std::string_view path);
    static std::optional<std::filesystem::path> ResolveIn(const std::filesystem::path& root, std::string_view path);
    /// A folder of one root, its names matched without regard to case; nothing when there is none.
    static std::optional<std::filesystem::path> FindFolderIn(const std::filesystem::path& root,
                                                             std::string_view folder);

    std::vector<std::filesystem::path> roots_;
    /// The file found for each asset path that named one: a lookup walks and canonicalises the whole path,
    /// and the same paths are asked for again and again. An entry is used while its file is still a plain
    /// file; a path that named nothing is looked up afresh each time.
    mutable std::mutex resolvedMutex_;
    mutable std::unordered_map<std::string, std::filesystem::path> resolved_;
    std::map<std::type_index, ErasedLoader> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
};

}  // namespace engine
