#pragma once

namespace engine {
class ComponentRegistry;
class DataAssetRegistry;
}  // namespace engine

namespace greyfen {

/// Registers every component type of the game that content may name.
void RegisterGameComponents(engine::ComponentRegistry& registry);

/// Registers every data asset type of the game (item templates, factions, ...) that content may name.
void RegisterGameDataAssets(engine::DataAssetRegistry& registry);

}  // namespace greyfen
