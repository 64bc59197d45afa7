/*
 * Drives one voice of the audio system on behalf of a scene object. Play starts a voice and keeps
 * its handle in voice_; LateUpdate then passes volume and fall-off on through Refresh until the
 * voice ends or Stop drops it. The queries look the system up on each call and treat an empty
 * handle or an absent system as silence.
 */
#include "engine/audio/audio_source.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

// With limits 1 and 5, a distance of 2 gives 1 - 1/4 = 0.75. With equal limits an ordinary
// distance returns before the division.
float AudioSource::FallOff(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1;
    if (distance >= maxDistance) return 0;
    return 1 - (distance - minDistance) / (maxDistance - minDistance);
}

void AudioSource::Play() {
    AudioSystem& audio = AudioSystem::Of(Engine::Current());
    audio.Stop(voice_);
    voice_ = audio.Play(clip, group, mute ? 0.0f : volume, loop);
    Refresh();
}

void AudioSource::Stop() {
    if (!voice_ || !Engine::Exists()) return;
    if (auto* audio = Engine::Current().GetSystem<AudioSystem>()) audio->Stop(voice_);
    voice_ = {};
}

bool AudioSource::IsPlaying() const {
    auto* audio = voice_ && Engine::Exists() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
    return audio && audio->IsPlaying(voice_);
}

double AudioSource::Time() const {
    auto* audio = voice_ && Engine::Exists() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
    return audio ? audio->Time(voice_) : 0;
}

float AudioSource::EffectiveVolume() const {
    auto* audio = voice_ && Engine::Exists() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
    return audio ? audio->EffectiveVolume(voice_) : 0;
}

void AudioSource::Refresh() {
    if (!voice_) return;
    AudioSystem* audio = Engine::Current().GetSystem<AudioSystem>();
    if (!audio) return;
    // The voice may have run out by itself, so the spent handle is cleared here.
    if (!audio->IsPlaying(voice_)) {
        voice_ = {};
        return;
    }
    audio->SetVolume(voice_, mute ? 0.0f : volume);
    float attenuation = 1;
    if (spatial)
        if (const SceneObject* listener = audio->Listener())
            attenuation = FallOff(glm::distance(Owner().Position(), listener->Position()), minDistance, maxDistance);
    audio->SetAttenuation(voice_, attenuation);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::LateUpdate() { Refresh(); }

}  // namespace engine
