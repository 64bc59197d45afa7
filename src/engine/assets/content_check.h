#pragma once

#include "engine/scene/schema.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetStore;

/// Loads every piece of content and reports each fault once, as "file: place: message": every template,
/// screen, scene (with its map and the templates that the map names), map and texts file, with every asset
/// they reference, every translation against English, and the further kinds of file that the game adds. It goes
/// on after each fault.
class ContentCheck {
public:
    using Check = std::function<void(std::string_view path, AssetStore& assets)>;

    explicit ContentCheck(AssetStore& assets, const ComponentRegistry& registry = ComponentRegistry::Shared());

    /// Every file under a folder (recursively) whose name ends with the extension goes through the check,
    /// which throws ContentError on a fault.
    void AddKind(std::string folder, std::string extension, Check check);

    /// The faults found, in a stable order, each told once.
    std::vector<std::string> Run();

private:
    struct Kind {
        std::string folder;
        std::string extension;
        Check check;
    };

    AssetStore& assets_;
    const ComponentRegistry& registry_;
    std::vector<Kind> kinds_;
};

/// Checks a texts file: one flat JSON object of texts.
void CheckTextsFile(std::string_view path, AssetStore& assets);

}  // namespace engine
