#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the drawing components under their own names: SpriteRenderer, SpriteMask, SortingGroup,
/// LineRenderer, ParticleEmitter, TileLayerRenderer and Camera.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
