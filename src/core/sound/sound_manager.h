#pragma once

#include "engine/audio/audio_source.h"
#include "engine/net/remote_call.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/slider.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class AssetStore;
class AudioClip;
class NetworkView;
class SettingsStore;
}  // namespace engine

namespace greyfen {

class PackedSounds;

/// Plays named sounds and music tracks for the whole game. A sound is found by its file name without
/// extension under the content's "sounds" folder ("Coins" is sounds/game/Coins.ogg), a track likewise but only
/// in a folder named as `musicFolder` ("MenuTheme" is sounds/game/music/MenuTheme.ogg); sounds are looked up
/// among sounds and tracks among tracks, and a name that no packed one of its kind has is a missing clip,
/// whoever asks for it. Online, a sound may be sent to every client of the
/// room through the manager's network view. One track plays at a time and a new one cross-fades with it.
///
/// Each scene that plays sounds holds one; the one created last serves the static operations. Volumes, mute
/// switches and the two track handles are static and outlive scenes.
class SoundManager final : public engine::Component {
public:
    static void Describe(engine::Schema<SoundManager>& schema) {
        schema.Optional("musicFolder", &SoundManager::musicFolder);
        schema.Optional("fadeSpeed", &SoundManager::fadeSpeed);
        schema.Optional("musicGroup", &SoundManager::musicGroup);
        schema.Optional("soundGroup", &SoundManager::soundGroup);
        schema.Optional("musicSlider", &SoundManager::musicSlider);
        schema.Optional("soundSlider", &SoundManager::soundSlider);
        schema.Action("ChangedVolMus", &SoundManager::ChangedVolMus);
        schema.Action("ChangedVolSound", &SoundManager::ChangedVolSound);
        schema.Remote("PlaySoundRPC", &SoundManager::PlaySoundRPC);
        schema.Remote("PlaySoundRPCWithLocation", &SoundManager::PlaySoundRPCWithLocation);
    }

    /// Settings keys of the two volumes, shared with the settings window.
    static constexpr std::string_view kMusicVolumeKey = "musicVolume";
    static constexpr std::string_view kSoundVolumeKey = "soundVolume";
    /// Positional sounds and tracks fall silent at this distance in world units.
    static constexpr float kHearingDistance = 90;

    // Authored.
    std::string musicFolder = "Music";  ///< the folder of tracks under "sounds", letters compared without case
    float fadeSpeed = 3;
    std::string musicGroup = "music";
    std::string soundGroup = "sound";
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> soundSlider;

    // Shared by every sound manager of the run.
    static inline engine::Ref<SoundManager> _instance;
    static inline engine::Ref<engine::AudioSource> last;     ///< the track that is fading out
    static inline engine::Ref<engine::AudioSource> current;  ///< the track that plays
    static inline float musicVolume = 0.5f;
    static inline float soundVolume = 0.5f;
    static inline bool muteMusic = false;
    static inline bool muteSound = false;

    static SoundManager* Instance() { return _instance.Get(); }

    /// Offline: plays on this client. Online: sends "PlaySoundRPC" to the whole room, this client included,
    /// except a footstep ("Steps" and one more character), which plays here only.
    static void PlaySound(std::string_view name);
    /// Offline: plays here at the location. Online: sends "PlaySoundRPCWithLocation" to the whole room.
    static void PlaySoundWithLocation(std::string_view name, glm::vec3 location);
    /// Plays on this client only, also online.
    static void PlaySoundNotSync(std::string_view name);
    /// Starts the track here, cross-fading from the current one; nothing in the bar hub.
    static void PlayMusic(std::string_view name, bool loop);
    /// Starts a positional track at the position, cross-fading from the current one; also in the bar hub.
    static void PlayMusicWithSource(std::string_view name, bool loop, glm::vec3 position);
    /// The sound's clip, loaded now, or nothing when no packed sound has that name.
    static std::shared_ptr<const engine::AudioClip> GetSoundClip(std::string_view soundName);

    static float GetMusicVolume() { return musicVolume; }
    /// Applies at once to the current track.
    static void MusicVolume(float volume);
    /// For sounds started from now on.
    static void SoundVolume(float volume);
    /// Applies at once to the current track.
    static void MuteMusic(bool value);
    /// For sounds started from now on.
    static void MuteSound(bool value);

    /// Slider actions: set the volume and store it in the settings (not yet written to disk). The sliders
    /// given to the manager call them whenever they move.
    void ChangedVolMus();
    void ChangedVolSound();

    /// Remote calls of the room: the name must be a packed sound's; any other plays nothing and is logged
    /// printable and shortened, once a name and at most a few lines a second.
    void PlaySoundRPC(const std::string& name);
    void PlaySoundRPCWithLocation(const std::string& name, glm::vec3 position);

    /// Forgets the static state (instance, tracks, volumes and mute switches), as at the start of a run.
    static void ResetForTests();

protected:
    void Inject(engine::Container& context) override;
    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;
    void LateUpdate() override;

private:
    /// The body of every play on this client.
    void PlayHere(std::string_view name, const glm::vec3* position);
    void StartMusic(std::string_view name, bool loop, const glm::vec3* position);
    void MusicSliderMoved(float) { ChangedVolMus(); }
    void SoundSliderMoved(float) { ChangedVolSound(); }
    /// The packed sound's clip, or the track's when track is true; nullptr when there is none.
    std::shared_ptr<const engine::AudioClip> FindClip(std::string_view name, bool track) const;
    void LogMissing(std::string_view name) const;
    void LogUnnamed() const;
    void TellUnknownFromRoom(std::string_view name);
    engine::Task<> EndAfter(engine::Ref<engine::SceneObject> object, double seconds);

    engine::AssetStore* assets_ = nullptr;
    engine::SettingsStore* settings_ = nullptr;
    engine::Ref<engine::NetworkView> view_;
    std::shared_ptr<const PackedSounds> packed_;

    /// What the room sends is logged sparingly: each unknown name once (of the last few kept), and no more
    /// than a few lines in a second of real time.
    static constexpr std::size_t kRoomNamesKept = 64;
    static constexpr int kRoomLinesPerSecond = 4;
    std::set<std::string, std::less<>> toldUnknown_;
    double tellingSince_ = -1;
    int toldThisSecond_ = 0;
};

}  // namespace greyfen
