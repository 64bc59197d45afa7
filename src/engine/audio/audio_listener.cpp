/*
 * Makes its owner the audio system's listener when enabled and, when disabled, clears it only if
 * no other has taken over.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/scene_object.h"

namespace engine {

void AudioListener::OnEnable() { AudioSystem::Of(Engine::Current()).SetListener(&Owner()); }

void AudioListener::OnDisable() {
    auto* audio = Engine::Current().GetSystem<AudioSystem>();
    if (audio && audio->Listener() == &Owner()) audio->SetListener(nullptr);
}

}  // namespace engine
