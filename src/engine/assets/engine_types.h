#pragma once

namespace engine {

class AssetStore;
class ComponentRegistry;

/// Registers every component type of the engine under its own name, so that content can name it.
void RegisterEngineComponents(ComponentRegistry& registry);

/// Gives the store the loaders of every asset type of the engine.
void RegisterEngineAssets(AssetStore& store);

}  // namespace engine
