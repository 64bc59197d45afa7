#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <memory>
#include <string>

namespace engine {

/// Plays a clip from its object. A spatial source falls off linearly with its distance from the listener:
/// full volume up to minDistance, silence from maxDistance on. It stops when it is disabled or destroyed.
class AudioSource final : public Component {
public:
    static void Describe(Schema<AudioSource>& schema) {
        schema.Optional("clip", &AudioSource::clip);
        schema.Optional("group", &AudioSource::group);
        schema.Optional("volume", &AudioSource::volume);
        schema.Optional("mute", &AudioSource::mute);
        schema.Optional("loop", &AudioSource::loop);
        schema.Optional("playOnEnable", &AudioSource::playOnEnable);
        schema.Optional("spatial", &AudioSource::spatial);
        schema.Optional("minDistance", &AudioSource::minDistance);
        schema.Optional("maxDistance", &AudioSource::maxDistance);
        schema.Action("Play", &AudioSource::Play);
        schema.Action("Stop", &AudioSource::Stop);
    }

    /// Starts the clip from its beginning (again, when it plays already).
    void Play();
    void Stop();
    bool IsPlaying() const;
    /// Seconds into the clip.
    double Time() const;
    /// The loudness heard now, from 0 to 1.
    float EffectiveVolume() const;

    /// Linear fall-off: 1 up to min, 0 from max on.
    static float FallOff(float distance, float minDistance, float maxDistance);

    std::shared_ptr<const AudioClip> clip;
    std::string group = std::string(AudioSystem::kSoundGroup);
    float volume = 1;
    /// Silent while set, whatever its volume.
    bool mute = false;
    bool loop = false;
    bool playOnEnable = false;
    bool spatial = false;
    float minDistance = 1;
    float maxDistance = 500;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    /// Hands the current volume and fall-off to the playing sound.
    void Refresh();

    Voice voice_;
};

}  // namespace engine
