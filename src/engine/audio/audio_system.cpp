/*
 * Keeps a list of playing voices timed by the frame clock, and mirrors them onto SDL_mixer
 * channels when a device has opened. Play adds a voice and, if it can, a channel; the setters only
 * store levels, which LateFrame combines and passes to the channel while it advances time and
 * fades. Voices finish through End, which marks them and gives up the channel; LateFrame then
 * removes them from the list. Voice handles are ids looked up by Find, so a stale one simply finds
 * nothing.
 */
#include "engine/audio/audio_system.h"

#include "engine/assets/asset_store.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Decoded clips up to this size (about 24 seconds) stay decoded for their next start: effects start again and
/// again. Longer ones, music and the ambience's loops, start seldom and hold megabytes: once no voice plays
/// them, they are decoded again when they next start.
constexpr Uint32 kKeptDecodedBytes = 4u * 1024 * 1024;

}  // namespace

/// The sound device's side: decoded clips by file, and which voice each mixer channel plays.
struct AudioSystem::Mixer {
    // Keyed by path, so clips with the same file share one decoded chunk. A null entry records a
    // failed decode.
    std::map<std::string, Mix_Chunk*> chunks;
    // The id of the voice on each channel; 0 means no voice, since ids start at 1.
    std::vector<std::uint64_t> owners;  ///< by channel

    ~Mixer() {
        // Channels are halted first, as the mixer must not read a chunk that is being freed.
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : chunks)
            if (chunk) Mix_FreeChunk(chunk);
    }

    /// The decoded clip, or nullptr when it cannot be decoded (then it plays silently).
    Mix_Chunk* Chunk(const AudioClip& clip) {
        const std::string file = clip.file.string();
        auto found = chunks.find(file);
        if (found != chunks.end()) return found->second;
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) Log::Warning("sound \"{}\" cannot be decoded: {}", clip.name, Mix_GetError());
        // A failure is stored too, so the file is tried, and the warning logged, once.
        chunks.emplace(file, chunk);
        return chunk;
    }

    /// Lets a long clip's decoded sound go (halting any channel that still plays it).
    void Forget(const AudioClip& clip) {
        auto found = chunks.find(clip.file.string());
        // alen counts decoded bytes: 30 seconds at 44100 Hz, two channels and two bytes a sample
        // make 5,292,000, above the 4,194,304 that are kept. Failed entries stay, so they are not
        // tried again.
        if (found == chunks.end() || !found->second || found->second->alen <= kKeptDecodedBytes) return;
        Mix_FreeChunk(found->second);
        chunks.erase(found);
    }
};

struct AudioSystem::Playing {
    std::uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    std::string group;
    float volume = 1;
    float attenuation = 1;
    bool loop = false;
    double elapsed = 0;
    int channel = -1;        ///< -1: heard nowhere
    int channelVolume = -1;  ///< what the channel was last given, on the mixer's scale; -1: nothing yet
    // A fade moves `fade` from its start toward its target.
    float fade = 1;
    float fadeFrom = 1;
    float fadeTo = 1;
    float fadeSeconds = 0;
    float fadeElapsed = 0;
    bool stopAfterFade = false;
    bool ended = false;
};

AudioSystem& AudioSystem::Of(Engine& engine) {
    if (auto* system = engine.GetSystem<AudioSystem>()) return *system;
    return engine.AddSystem<AudioSystem>(engine);
}

AudioSystem::AudioSystem(Engine& engine, AudioOptions options) : engine_(engine), options_(options) {
    if (options_.openDevice) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info("no sound device ({}): sounds are timed but not heard", SDL_GetError());
        } else {
            Mix_Init(MIX_INIT_OGG);
            if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
                Log::Info("the sound device does not open ({}): sounds are timed but not heard", Mix_GetError());
                // Undoes what was set up so far, leaving device_ false and mixer_ null; the other
                // methods check these before they touch the mixer.
                Mix_Quit();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            } else {
                device_ = true;
                mixer_ = std::make_unique<Mixer>();
                mixer_->owners.assign(static_cast<std::size_t>(Mix_AllocateChannels(std::max(1, options_.channels))),
                                      0);
            }
        }
    }
    engine_.OnPause.Add(this, &AudioSystem::Pause);
    engine_.OnResume.Add(this, &AudioSystem::Resume);
}

AudioSystem::~AudioSystem() {
    engine_.OnPause.Remove(this, &AudioSystem::Pause);
    engine_.OnResume.Remove(this, &AudioSystem::Resume);
    if (!device_) return;
    // The chunks have to be freed while the mixer is still open, so this comes before
    // Mix_CloseAudio.
    mixer_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::size_t AudioSystem::DecodedBytes() const {
    std::size_t bytes = 0;
    if (mixer_)
        for (const auto& [file, chunk] : mixer_->chunks)
            if (chunk) bytes += chunk->alen;
    return bytes;
}

std::shared_ptr<const AudioClip> AudioSystem::Clip(std::string_view name) {
    AssetStore* assets = engine_.ProjectContext().TryResolve<AssetStore>();
    if (!assets) throw ContentError("no asset store is bound, so sound \"" + std::string(name) + "\" cannot load");
    return assets->Get<AudioClip>(std::string(kSoundFolder) + "/" + std::string(name));
}

// Relies on playing_ staying sorted by id: Play appends rising ids and LateFrame erases without
// reordering. An empty voice has id 0, which no entry carries.
AudioSystem::Playing* AudioSystem::Find(Voice voice) const {
    // Voices are listed as they started, so by id: every sound source asks for its own voice each frame.
    const auto found = std::lower_bound(playing_.begin(), playing_.end(), voice.id,
                                        [](const auto& playing, std::uint64_t id) { return playing->id < id; });
    return found != playing_.end() && (*found)->id == voice.id && !(*found)->ended ? found->get() : nullptr;
}

// A null clip gives an empty voice. Without a device, a decoded chunk or a free channel the voice
// still joins the list and is timed, but silently.
Voice AudioSystem::Play(std::shared_ptr<const AudioClip> clip, std::string_view group, float volume, bool loop) {
    if (!clip) return {};
    auto playing = std::make_unique<Playing>();
    playing->id = nextId_++;
    playing->clip = std::move(clip);
    playing->group = std::string(group);
    playing->volume = std::clamp(volume, 0.0f, 1.0f);
    playing->loop = loop;
    groups_.try_emplace(playing->group);
    ++started_[playing->clip->name];
    if (device_) {
        if (Mix_Chunk* chunk = mixer_->Chunk(*playing->clip)) {
            // The first -1 asks for any free channel, and the call returns -1 if there is none; a
            // loop count of -1 repeats without end, 0 plays once.
            const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
            if (channel >= 0 && static_cast<std::size_t>(channel) < mixer_->owners.size()) {
                // The mixer may hand out a channel whose sound ended early by our clock: it is this voice's now.
                for (auto& other : playing_)
                    if (other->channel == channel) other->channel = -1;
                mixer_->owners[static_cast<std::size_t>(channel)] = playing->id;
                playing->channel = channel;
            }
        }
    }
    const Voice voice{playing->id};
    playing_.push_back(std::move(playing));
    // Needs the voice in playing_ already: the volume comes from EffectiveVolume, whose Find would
    // otherwise miss it and give 0.
    ApplyVolume(*playing_.back());
    return voice;
}

void AudioSystem::End(Playing& playing) {
    if (playing.ended) return;
    // Marked before the search below, so that this voice does not count as one still using the
    // file.
    playing.ended = true;
    if (device_ && playing.channel >= 0 && mixer_->owners[static_cast<std::size_t>(playing.channel)] == playing.id) {
        Mix_HaltChannel(playing.channel);
        mixer_->owners[static_cast<std::size_t>(playing.channel)] = 0;
    }
    playing.channel = -1;
    if (music_.id == playing.id) music_ = {};
    if (device_ && std::none_of(playing_.begin(), playing_.end(), [&](const auto& other) {
            return !other->ended && other->clip->file == playing.clip->file;
        }))
        mixer_->Forget(*playing.clip);
}

void AudioSystem::Stop(Voice voice) {
    if (Playing* playing = Find(voice)) End(*playing);
}

bool AudioSystem::IsPlaying(Voice voice) const { return Find(voice) != nullptr; }

double AudioSystem::Time(Voice voice) const {
    const Playing* playing = Find(voice);
    if (!playing) return 0;
    const double length = playing->clip->length;
    // A 4 second loop that has run for 10 seconds is at 2. The length check keeps fmod from a zero
    // divisor.
    return playing->loop && length > 0 ? std::fmod(playing->elapsed, length) : playing->elapsed;
}

void AudioSystem::SetVolume(Voice voice, float volume) {
    if (Playing* playing = Find(voice)) playing->volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::SetAttenuation(Voice voice, float attenuation) {
    if (Playing* playing = Find(voice)) playing->attenuation = std::clamp(attenuation, 0.0f, 1.0f);
}

float AudioSystem::EffectiveVolume(Voice voice) const {
    const Playing* playing = Find(voice);
    if (!playing) return 0;
    auto group = groups_.find(playing->group);
    const float groupVolume = group == groups_.end() ? 1.0f : (group->second.muted ? 0.0f : group->second.volume);
    // For example, volume 0.5, fall-off 0.5, fade 1 and a group at 0.8 give 0.2.
    return playing->volume * playing->attenuation * playing->fade * groupVolume;
}

void AudioSystem::SetGroupVolume(std::string_view group, float volume) {
    groups_[std::string(group)].volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSystem::GroupVolume(std::string_view group) const {
    auto found = groups_.find(group);
    return found == groups_.end() ? 1.0f : found->second.volume;
}

void AudioSystem::SetGroupMuted(std::string_view group, bool muted) { groups_[std::string(group)].muted = muted; }

bool AudioSystem::GroupMuted(std::string_view group) const {
    auto found = groups_.find(group);
    return found != groups_.end() && found->second.muted;
}

// Starts from the present level, so a fade that interrupts another continues without a jump. With
// no duration the target is set at once, and End runs here if asked for.
void AudioSystem::Fade(Playing& playing, float to, float seconds, bool stopAtEnd) {
    playing.fadeFrom = playing.fade;
    playing.fadeTo = to;
    playing.fadeSeconds = seconds;
    playing.fadeElapsed = 0;
    playing.stopAfterFade = stopAtEnd;
    if (seconds <= 0) {
        playing.fade = to;
        if (stopAtEnd) End(playing);
    }
}

Voice AudioSystem::PlayMusic(std::shared_ptr<const AudioClip> clip, float fadeSeconds, bool loop) {
    // The old track has to be let go first, since music_ is overwritten below. With a null clip
    // nothing follows it and music_ stays empty.
    StopMusic(fadeSeconds);
    const Voice voice = Play(std::move(clip), kMusicGroup, 1, loop);
    if (Playing* playing = Find(voice)) {
        if (fadeSeconds > 0) {
            playing->fade = 0;
            Fade(*playing, 1, fadeSeconds, false);
        }
        // Play already gave the channel the unfaded volume; this corrects it now instead of at the
        // next LateFrame.
        ApplyVolume(*playing);
    }
    music_ = voice;
    return voice;
}

void AudioSystem::StopMusic(float fadeSeconds) {
    Playing* current = Find(music_);
    music_ = {};
    if (current) Fade(*current, 0, fadeSeconds, true);
}

void AudioSystem::SetListener(SceneObject* listener) { listener_ = listener; }

SceneObject* AudioSystem::Listener() const { return listener_.Get(); }

void AudioSystem::ApplyVolume(Playing& playing) {
    if (!device_ || playing.channel < 0) return;
    // A loudness of 0.2 gives 0.2 * 128 = 25.6, rounded to 26.
    const int volume = static_cast<int>(std::lround(EffectiveVolume(Voice{playing.id}) * MIX_MAX_VOLUME));
    // The mixer's every call waits for its own thread, so a channel hears only of changes.
    if (volume == playing.channelVolume) return;
    Mix_Volume(playing.channel, volume);
    playing.channelVolume = volume;
}

void AudioSystem::LateFrame() {
    const float seconds = engine_.GetTime().unscaledDeltaTime;
    for (auto& entry : playing_) {
        Playing& playing = *entry;
        if (playing.ended) continue;
        playing.elapsed += seconds;
        // The clip's length decides the end, not the mixer, so timing is the same with and without
        // a device.
        if (!playing.loop && playing.elapsed >= playing.clip->length) {
            End(playing);
            continue;
        }
        if (playing.fadeSeconds > 0 && playing.fade != playing.fadeTo) {
            playing.fadeElapsed += seconds;
            const float t = std::min(1.0f, playing.fadeElapsed / playing.fadeSeconds);
            // Going from 1 to 0 over 2 seconds, 0.5 seconds in, t is 0.25 and the level 0.75. The
            // exact target is assigned at the end so that the comparison above stops the fade.
            playing.fade = t >= 1 ? playing.fadeTo : playing.fadeFrom + (playing.fadeTo - playing.fadeFrom) * t;
            if (t >= 1 && playing.stopAfterFade) {
                End(playing);
                continue;
            }
        }
        ApplyVolume(playing);
    }
    // Erasing waits until the loop is over, as End runs inside it and removal there would
    // invalidate the iteration.
    std::erase_if(playing_, [](const auto& playing) { return playing->ended; });
}

void AudioSystem::Pause() {
    if (device_) Mix_Pause(-1);
}

void AudioSystem::Resume() {
    if (device_) Mix_Resume(-1);
}

}  // namespace engine
