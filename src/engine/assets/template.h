#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AssetStore;

/// A template or screen file as parsed: a tree of objects in JSON, its base not yet applied. Templates are
/// const and shared; building one never changes it.
struct Template {
    std::string path;  ///< the asset path that names it in messages, as "templates/yard/doll.json"
    nlohmann::json tree;

    /// Reads and parses a file of the store; a missing file or a syntax fault is a ContentError naming it.
    static std::shared_ptr<const Template> Load(std::string_view path, AssetStore& store);
    /// The store's one parsed copy of a file, read on first use and kept with the store's other assets; faults
    /// as for Load.
    static std::shared_ptr<const Template> Shared(std::string_view path, AssetStore& store);
};

}  // namespace engine
