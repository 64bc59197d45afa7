#pragma once

namespace engine {

class AssetStore;

/// Teaches an asset store the drawing assets:
/// - Texture: "art/title/title.png" (".png" is added when the path has no extension);
/// - SpriteSheet: "art/ui/kit" reads art/ui/kit.png with art/ui/kit.sheet.json;
/// - Sprite: "art/ui/kit:button" names a sprite of a sheet, "art/title/title" the whole PNG, pivot in the middle;
/// - Material: "materials/shadow" reads materials/shadow.json;
/// - SortingLayers: "config/sorting_layers.json".
void RegisterRenderAssets(AssetStore& store);

}  // namespace engine
