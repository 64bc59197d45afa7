/*
 * Binds the engine's component types to the names that content uses, and gives an asset store the
 * loaders for the engine's asset types. The two functions are independent: one fills a
 * ComponentRegistry, the other an AssetStore. Both pass part of the work to functions of the
 * subsystems that own the types.
 */
#include "engine/assets/engine_types.h"

#include "engine/ads/ad_card.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/two_bone_ik.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/data_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"
#include "engine/net/network_animator.h"
#include "engine/net/network_transform.h"
#include "engine/net/network_view.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world_root.h"
#include "engine/physics/points_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/render/text/font.h"
#include "engine/render/text/text_renderer.h"
#include "engine/scene/schema.h"
#include "engine/ui/language_switch.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/world_canvas_renderer.h"

namespace engine {

// Rendering and UI add their own groups first; the remaining components are named one by one
// below. The string is the name under which content finds the type, so changing it breaks files
// that still use the old one, even though the C++ code compiles.
void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    registry.Register<TextRenderer>("TextRenderer");
    registry.Register<Animator>("Animator");
    registry.Register<TwoBoneIk>("TwoBoneIk");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
    registry.Register<LocalizedText>("LocalizedText");
    registry.Register<LanguageSwitch>("LanguageSwitch");
    registry.Register<WorldCanvasRenderer>("WorldCanvasRenderer");
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<CircleCollider>("CircleCollider");
    registry.Register<PolygonCollider>("PolygonCollider");
    registry.Register<EdgeCollider>("EdgeCollider");
    registry.Register<HingeJoint>("HingeJoint");
    registry.Register<PhysicsWorldRoot>("PhysicsWorldRoot");
    registry.Register<NavSurface>("NavSurface");
    registry.Register<NavAgent>("NavAgent");
    registry.Register<NavObstacle>("NavObstacle");
    registry.Register<NetworkView>("NetworkView");
    registry.Register<NetworkTransform>("NetworkTransform");
    registry.Register<NetworkAnimator>("NetworkAnimator");
    registry.Register<AdCard>("AdCard");
    registry.Register<AdBanner>("AdBanner");
}

// The store keeps one loader for each asset type, so setting one again for the same type replaces
// the earlier one. The caller's store is filled directly, so a second store needs a call of its
// own.
void RegisterEngineAssets(AssetStore& store) {
    RegisterRenderAssets(store);
    Font::RegisterLoader(store);
    AnimationClip::RegisterLoader(store);
    AnimatorController::RegisterLoader(store);
    AudioClip::RegisterLoader(store);
    // One loader under DataAsset serves every registered data asset type: the file's "type" key
    // picks the entry, so "type": "Helmet" looks up "Helmet" in the registry. The loader holds the
    // shared registry's address and searches it at each load, so types registered after this call
    // are found as well.
    DataAssetRegistry::Shared().InstallLoader(store);
}

}  // namespace engine
