#pragma once

#include "engine/scene/object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetStore;
class Container;
}  // namespace engine

namespace greyfen {

class Item;

/// Every item template of the game, for the whole run: each data asset file under "items/" in sorted path
/// order, except those whose file name starts with "_" (bases only).
class ItemDatabase : public engine::Object {
public:
    static constexpr std::string_view kFolder = "items";

    explicit ItemDatabase(std::vector<std::shared_ptr<const Item>> templates);

    /// Loads every template; one that does not load is logged as an error and left out.
    static std::unique_ptr<ItemDatabase> Load(engine::AssetStore& assets);
    /// The template files, in the order the database holds them.
    static std::vector<std::string> TemplatePaths(engine::AssetStore& assets);

    /// The installer step: binds the database in the container and makes it the instance of the run (it
    /// replaces an earlier one). The caller keeps the owner.
    void Install(engine::Container& container);
    /// Installs a database that loads its templates when they are first asked for (the menu needs none, so
    /// the game's start does not wait for them). The assets must outlive it.
    static std::unique_ptr<ItemDatabase> Install(engine::AssetStore& assets, engine::Container& container);

    /// nullptr before an installer ran, or after a test cleared it.
    static ItemDatabase* Instance();
    static void ClearInstance();

    /// The templates of the instance (none without one).
    static const std::vector<std::shared_ptr<const Item>>& Items();
    /// The first template whose id equals itemID exactly; nullptr when none has it. Callers must not change it.
    static std::shared_ptr<const Item> GetItemReference(std::string_view itemID);
    /// A copy of that template; nullptr when there is none.
    static std::shared_ptr<Item> GetItemCopy(std::string_view itemID);

    const std::vector<std::shared_ptr<const Item>>& Templates() const;

private:
    explicit ItemDatabase(engine::AssetStore& assets);

    // Filled from pending, when it is set, on the first question.
    mutable std::vector<std::shared_ptr<const Item>> items;
    mutable engine::AssetStore* pending = nullptr;
};

}  // namespace greyfen
