#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

struct AudioOptions {
    /// False: never opens a sound device, as if there were none.
    bool openDevice = true;
    int channels = 32;  ///< sounds heard at once; more still play, silently
};

/// Names one playing sound. Empty once it has ended.
struct Voice {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(Voice, Voice) = default;
};

/// Plays clips in named groups ("music", "sound"...), each with a volume and a mute switch. Playback is timed
/// on real time by the frame loop whether or not a sound device exists: without one (or when it cannot be
/// opened) everything goes on silently, and sounds still end when their length has passed, so game logic does
/// not change. Music plays one track at a time in the "music" group, with fades and cross-fades.
class AudioSystem final : public System {
public:
    static constexpr std::string_view kMusicGroup = "music";
    static constexpr std::string_view kSoundGroup = "sound";

    /// The audio system of an engine, added with the default options on first use.
    static AudioSystem& Of(Engine& engine = Engine::Current());
    explicit AudioSystem(Engine& engine, AudioOptions options = {});
    ~AudioSystem() override;

    bool HasDevice() const { return device_; }
    /// The bytes of decoded sound that the device holds for the clips' next starts (0 without a device).
    std::size_t DecodedBytes() const;

    /// A clip by its name below the sound folder, through the project's asset store; throws ContentError.
    std::shared_ptr<const AudioClip> Clip(std::string_view name);

    Voice Play(std::shared_ptr<const AudioClip> clip, std::string_view group = kSoundGroup, float volume = 1,
               bool loop = false);
    void Stop(Voice voice);
    bool IsPlaying(Voice voice) const;
    /// Seconds into the clip (for a loop, into the current pass).
    double Time(Voice voice) const;
    void SetVolume(Voice voice, float volume);
    /// The fall-off of a sound in space, from 0 to 1; its source sets it.
    void SetAttenuation(Voice voice, float attenuation);
    /// The loudness heard, from 0 to 1: the voice's volume times its fall-off, fade and group.
    float EffectiveVolume(Voice voice) const;

    void SetGroupVolume(std::string_view group, float volume);
    float GroupVolume(std::string_view group) const;
    void SetGroupMuted(std::string_view group, bool muted);
    bool GroupMuted(std::string_view group) const;

    /// Starts a track, fading it in over the seconds while the one before fades out; 0 cuts over at once.
    Voice PlayMusic(std::shared_ptr<const AudioClip> clip, float fadeSeconds = 0, bool loop = true);
    void StopMusic(float fadeSeconds = 0);
    Voice CurrentMusic() const { return music_; }

    /// How often each clip has been started since the engine began, by clip name: what was heard, device or
    /// not. One entry a clip, so it stays as small as the sound folder.
    const std::map<std::string, std::uint64_t, std::less<>>& Started() const { return started_; }

    /// Spatial sounds fall off with their distance from the listener's object; none: nothing falls off.
    void SetListener(SceneObject* listener);
    SceneObject* Listener() const;

    void LateFrame() override;

private:
    struct Mixer;
    struct Playing;

    Playing* Find(Voice voice) const;
    void Fade(Playing& playing, float to, float seconds, bool stopAtEnd);
    void End(Playing& playing);
    /// Hands the voice's loudness to its mixer channel.
    void ApplyVolume(Playing& playing);
    void Pause();
    void Resume();

    Engine& engine_;
    AudioOptions options_;
    bool device_ = false;
    std::unique_ptr<Mixer> mixer_;
    std::vector<std::unique_ptr<Playing>> playing_;
    struct Group {
        float volume = 1;
        bool muted = false;
    };
    std::map<std::string, Group, std::less<>> groups_;
    std::map<std::string, std::uint64_t, std::less<>> started_;
    Voice music_;
    Ref<SceneObject> listener_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
