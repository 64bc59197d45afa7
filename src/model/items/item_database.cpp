/*
 * Keeps the list of item templates and looks them up by ID through one current instance. A
 * database installed from an asset store reads nothing at first: the first call to Templates loads
 * the files and later calls reuse the list. Lookups give either the shared const template or a
 * fresh copy for play.
 */
#include "model/items/item_database.h"

#include "engine/assets/asset_store.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "model/items/item.h"

#include <filesystem>
#include <utility>

namespace greyfen {
namespace {

engine::Ref<ItemDatabase>& CurrentInstance() {
    static engine::Ref<ItemDatabase> instance;
    return instance;
}

}  // namespace

ItemDatabase::ItemDatabase(std::vector<std::shared_ptr<const Item>> templates) : items(std::move(templates)) {}

// Only the pointer is kept, so the asset store must stay alive until the templates have been
// loaded.
ItemDatabase::ItemDatabase(engine::AssetStore& assets) : pending(&assets) {}

const std::vector<std::shared_ptr<const Item>>& ItemDatabase::Templates() const {
    // exchange clears pending before loading starts, so the load is tried once, even if it throws,
    // and a nested call returns the list as it stands.
    if (engine::AssetStore* assets = std::exchange(pending, nullptr)) items = Load(*assets)->items;
    return items;
}

std::vector<std::string> ItemDatabase::TemplatePaths(engine::AssetStore& assets) {
    std::vector<std::string> paths;
    for (auto& path : assets.ListRecursive(kFolder, ".json")) {
        const std::string name = std::filesystem::path(path).filename().string();
        // Only the file name is tested: "_draft.json" is left out, but a folder whose name starts
        // with an underscore does not exclude its files.
        if (name.starts_with("_")) continue;
        paths.push_back(std::move(path));
    }
    return paths;
}

std::unique_ptr<ItemDatabase> ItemDatabase::Load(engine::AssetStore& assets) {
    std::vector<std::shared_ptr<const Item>> templates;
    for (const auto& path : TemplatePaths(assets)) {
        try {
            // Only content errors are caught per file; other exceptions end the whole load.
            templates.push_back(engine::LoadData<Item>(assets, path));
        } catch (const engine::ContentError& error) {
            // The content check names it; the run goes on without that item.
            engine::Log::Error("an item template does not load: {}", error.what());
        }
    }
    return std::make_unique<ItemDatabase>(std::move(templates));
}

void ItemDatabase::Install(engine::Container& container) {
    container.Bind(*this);
    CurrentInstance() = this;
}

// The caller owns the result and must keep it, since the current instance is a reference that does
// not hold the database alive.
std::unique_ptr<ItemDatabase> ItemDatabase::Install(engine::AssetStore& assets, engine::Container& container) {
    std::unique_ptr<ItemDatabase> database(new ItemDatabase(assets));
    database->Install(container);
    return database;
}

// Empty once its owner has let it go (a test's, or a run's at its end).
ItemDatabase* ItemDatabase::Instance() { return CurrentInstance().Get(); }

void ItemDatabase::ClearInstance() { CurrentInstance().Reset(); }

const std::vector<std::shared_ptr<const Item>>& ItemDatabase::Items() {
    // Static, so the reference returned without an instance stays valid.
    static const std::vector<std::shared_ptr<const Item>> none;
    const ItemDatabase* instance = Instance();
    return instance ? instance->Templates() : none;
}

// A linear search in list order: the first of several equal IDs wins, and an unknown ID gives
// null. The first lookup may also trigger the load.
std::shared_ptr<const Item> ItemDatabase::GetItemReference(std::string_view itemID) {
    for (const auto& item : Items())
        if (item->ID() == itemID) return item;
    return nullptr;
}

// The caller gets its own item to change, and the template stays as loaded. An unknown ID gives
// null.
std::shared_ptr<Item> ItemDatabase::GetItemCopy(std::string_view itemID) {
    const auto reference = GetItemReference(itemID);
    return reference ? reference->GetCopy() : nullptr;
}

}  // namespace greyfen
