#include "engine/assets/engine_types.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/two_bone_ik.h"
#include "engine/assets/asset_store.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/scene/schema.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/ui_components.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    registry.Register<Animator>("Animator");
    registry.Register<TwoBoneIk>("TwoBoneIk");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
    registry.Register<LocalizedText>("LocalizedText");
}

void RegisterEngineAssets(AssetStore& store) {
    RegisterRenderAssets(store);
    AnimationClip::RegisterLoader(store);
    AnimatorController::RegisterLoader(store);
    AudioClip::RegisterLoader(store);
}

}  // namespace engine
