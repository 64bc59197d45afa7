/*
 * Binds each drawing component class to a string name in the caller's registry, in one call that
 * keeps no state of its own.
 */
#include "engine/render/render_components.h"

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sort_outside_groups.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_layer_renderer.h"
#include "engine/scene/schema.h"

namespace engine {

// The names are literals, separate from the types: renaming a class leaves its registered name as
// it was.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<SpriteMask>("SpriteMask");
    registry.Register<SortingGroup>("SortingGroup");
    // RenderSystem puts the drawables of an object with this component in the top-level list, even
    // inside a SortingGroup.
    registry.Register<SortOutsideGroups>("SortOutsideGroups");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<ParticleEmitter>("ParticleEmitter");
    registry.Register<TileLayerRenderer>("TileLayerRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<MeshRenderer>("MeshRenderer");
}

}  // namespace engine
