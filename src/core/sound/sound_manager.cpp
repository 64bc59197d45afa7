/*
 * Plays sounds and music on this client and, in a room, sends sounds out as network calls. The
 * Play functions go through Instance() and do nothing without one; a sound is then played by
 * PlayHere, directly or on receipt of the call, while music stays local. A sound gets an object of
 * its own, which EndAfter destroys. Music uses two sources: StartMusic hands the old track from
 * current to last, and LateUpdate fades between them. OnCreate has to run before Start, since it
 * loads the volumes the sliders show and the names that can be played.
 */
#include "core/sound/sound_manager.h"

#include "core/sound/packed_sounds.h"
#include "engine/assets/asset_store.h"
#include "engine/audio/audio_clip.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/slider.h"
#include "world/locations/current_location_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace greyfen {
namespace {

constexpr std::string_view kBarScene = "BarScene";

/// A footstep plays on this client only: "Steps" and exactly one more character.
bool IsFootstep(std::string_view name) { return name.size() == 6 && name.substr(0, 5) == "Steps"; }

bool InBarHub() {
    const CurrentLocationManager* manager = CurrentLocationManager::Instance();
    return manager && manager->CurrentLocation && manager->CurrentLocation->namekey == kBarScene;
}

/// The room's view of the manager when this client is in a room; nullptr offline.
engine::NetworkView* RoomView(const engine::Ref<engine::NetworkView>& view) {
    // Also nullptr in a room when the manager has no network view; callers then play locally.
    const engine::RoomService* room = engine::RoomService::Find();
    return room && room->InRoom() ? view.Get() : nullptr;
}

/// A name from the room as a log line may show it: control characters and bytes that are no UTF-8 as \xNN,
/// and only its first bytes, with "…" when it was longer.
std::string Printable(std::string_view name) {
    constexpr std::size_t kShownBytes = 48;
    std::string shown;
    std::size_t at = 0;
    while (at < name.size() && at < kShownBytes) {
        const auto byte = static_cast<unsigned char>(name[at]);
        // The lead byte gives the length of the sequence. 0 marks a byte that cannot start one,
        // such as a continuation byte, or 0xc0 and 0xc1, which could only spell ASCII in two
        // bytes.
        const std::size_t length = byte < 0x80 ? 1 : byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc2 ? 2 : 0;
        bool whole = length > 0 && at + length <= name.size();
        for (std::size_t i = 1; whole && i < length; ++i)
            whole = (static_cast<unsigned char>(name[at + i]) & 0xc0) == 0x80;
        // U+0080 to U+009F are control characters too, stored as 0xc2 and then 0x80 to 0x9f. This
        // pass escapes just the 0xc2; the byte after it is then a stray continuation byte and is
        // escaped in its own turn.
        const bool control =
            byte < 0x20 || byte == 0x7f || (whole && byte == 0xc2 && static_cast<unsigned char>(name[at + 1]) < 0xa0);
        if (!whole || control) {
            shown += fmt::format("\\x{:02x}", byte);
            ++at;
            continue;
        }
        // A character is shown whole or not at all: three bytes starting at 47 would end at 50,
        // past 48, so the loop stops and the "…" below marks the cut.
        if (at + length > kShownBytes) break;
        shown.append(name.substr(at, length));
        at += length;
    }
    if (at < name.size()) shown += "…";
    return shown;
}

void MakePositional(engine::AudioSource& source) {
    source.spatial = true;
    source.minDistance = 1;
    source.maxDistance = SoundManager::kHearingDistance;
}

}  // namespace

void SoundManager::Inject(engine::Container& context) {
    assets_ = context.TryResolve<engine::AssetStore>();
    settings_ = context.TryResolve<engine::SettingsStore>();
}

void SoundManager::OnCreate() {
    _instance = this;
    view_ = Owner().GetComponent<engine::NetworkView>();
    musicVolume = 0.5f;
    soundVolume = 0.5f;
    if (settings_) {
        if (settings_->HasKey(kMusicVolumeKey)) musicVolume = settings_->GetFloat(kMusicVolumeKey, musicVolume);
        if (settings_->HasKey(kSoundVolumeKey)) soundVolume = settings_->GetFloat(kSoundVolumeKey, soundVolume);
    }
    // Without a store an empty list stands in, so packed_ can be used below without a check.
    packed_ = assets_ ? PackedSounds::Of(*assets_, musicFolder) : std::make_shared<const PackedSounds>();
    for (const auto& file : packed_->Duplicates())
        engine::Log::Error("{} :: two sounds share the name of \"{}\"", LogName(), file);
}

void SoundManager::OnDestroy() {
    // A manager created later has already put itself in _instance; destroying the older one must
    // not clear that.
    if (_instance.Get() == this) _instance.Reset();
    if (musicSlider) musicSlider->OnValueChanged.Remove(this, &SoundManager::MusicSliderMoved);
    if (soundSlider) soundSlider->OnValueChanged.Remove(this, &SoundManager::SoundSliderMoved);
}

void SoundManager::Start() {
    if (musicSlider) {
        // Set without notifying and before the handler is attached, so showing the loaded volume
        // does not count as a move of the slider.
        musicSlider->SetValueWithoutNotify(musicVolume);
        musicSlider->OnValueChanged.Add(this, &SoundManager::MusicSliderMoved);
    }
    if (soundSlider) {
        soundSlider->SetValueWithoutNotify(soundVolume);
        soundSlider->OnValueChanged.Add(this, &SoundManager::SoundSliderMoved);
    }
    const CurrentLocationManager* manager = CurrentLocationManager::Instance();
    const engine::Scene* active = engine::Engine::Current().Scenes().ActiveScene();
    if (manager && manager->CurrentLocation && (!active || active->Name() != kBarScene))
        PlayMusic(manager->CurrentLocation->musicNamekey, true);
}

void SoundManager::PlaySound(std::string_view name) {
    SoundManager* manager = Instance();
    if (!manager) return;
    engine::NetworkView* view = RoomView(manager->view_);
    // An unnamed sound stays here so that its warning is logged on the client that asked. "Steps1"
    // has six characters and plays here; "Steps12" has seven and goes to the room.
    if (name.empty() || !view || IsFootstep(name)) {
        manager->PlayHere(name, nullptr);
        return;
    }
    // Nothing is played on this path itself; the sound starts in PlaySoundRPC.
    view->Call("PlaySoundRPC", engine::protocol::CallTarget::all, std::string(name));
}

void SoundManager::PlaySoundWithLocation(std::string_view name, glm::vec3 location) {
    SoundManager* manager = Instance();
    if (!manager) return;
    engine::NetworkView* view = RoomView(manager->view_);
    if (name.empty() || !view) {
        manager->PlayHere(name, &location);
        return;
    }
    view->Call("PlaySoundRPCWithLocation", engine::protocol::CallTarget::all, std::string(name), location);
}

void SoundManager::PlaySoundNotSync(std::string_view name) {
    if (SoundManager* manager = Instance()) manager->PlayHere(name, nullptr);
}

void SoundManager::PlayMusic(std::string_view name, bool loop) {
    if (SoundManager* manager = Instance()) manager->StartMusic(name, loop, nullptr);
}

void SoundManager::PlayMusicWithSource(std::string_view name, bool loop, glm::vec3 position) {
    if (SoundManager* manager = Instance()) manager->StartMusic(name, loop, &position);
}

std::shared_ptr<const engine::AudioClip> SoundManager::GetSoundClip(std::string_view soundName) {
    SoundManager* manager = Instance();
    return manager ? manager->FindClip(soundName, false) : nullptr;
}

void SoundManager::MusicVolume(float volume) {
    musicVolume = volume;
    // Takes effect at once, even in the middle of a fade-in.
    if (current) current->volume = volume;
}

// PlayHere reads this when it makes a source, so sounds already playing keep their volume.
void SoundManager::SoundVolume(float volume) { soundVolume = volume; }

void SoundManager::MuteMusic(bool value) {
    muteMusic = value;
    if (current) current->mute = value;
}

void SoundManager::MuteSound(bool value) { muteSound = value; }

void SoundManager::ChangedVolMus() {
    if (!musicSlider) return;
    MusicVolume(musicSlider->Value());
    if (settings_) settings_->SetFloat(kMusicVolumeKey, musicVolume);
}

void SoundManager::ChangedVolSound() {
    if (!soundSlider) return;
    soundVolume = soundSlider->Value();
    if (settings_) settings_->SetFloat(kSoundVolumeKey, soundVolume);
}

void SoundManager::PlaySoundRPC(const std::string& name) {
    // The name comes from the room, so it is looked up first: an unknown one goes to the limited
    // log of TellUnknownFromRoom, not to PlayHere's warning for each request.
    if (FindClip(name, false))
        PlayHere(name, nullptr);
    else
        TellUnknownFromRoom(name);
}

void SoundManager::PlaySoundRPCWithLocation(const std::string& name, glm::vec3 position) {
    if (FindClip(name, false))
        PlayHere(name, &position);
    else
        TellUnknownFromRoom(name);
}

void SoundManager::ResetForTests() {
    _instance.Reset();
    last.Reset();
    current.Reset();
    musicVolume = 0.5f;
    soundVolume = 0.5f;
    muteMusic = false;
    muteSound = false;
}

void SoundManager::PlayHere(std::string_view name, const glm::vec3* position) {
    if (name.empty()) {
        LogUnnamed();
        return;
    }
    auto clip = FindClip(name, false);
    if (!clip) {
        LogMissing(name);
        return;
    }
    const std::string objectName = "Sound: " + std::string(name);
    // A sound with a position is an object of the scene at that place; one without is a child of
    // the manager.
    engine::SceneObject& object =
        position ? Owner().GetScene().CreateObject(objectName) : Owner().CreateChild(objectName);
    if (position) object.SetPosition({position->x, position->y});
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.group = soundGroup;
    source.loop = false;
    source.mute = muteSound;
    source.volume = soundVolume;
    if (position) MakePositional(source);
    source.Play();
    // A clip that reports no length still gets one second before its object is destroyed.
    StartTask(EndAfter(object, clip->length > 0 ? clip->length : 1.0));
}

void SoundManager::StartMusic(std::string_view name, bool loop, const glm::vec3* position) {
    if (name.empty()) {
        LogUnnamed();
        return;
    }
    // The bar hub refuses music without a position, while a track with a source in the scene still
    // starts.
    if (!position && InBarHub()) return;
    // Looked up before the handover below, so a missing track leaves the current one playing.
    auto clip = FindClip(name, true);
    if (!clip) {
        LogMissing(name);
        return;
    }
    // Only one track fades out at a time: one still fading when the next fade begins is stopped, so that no
    // track plays on beyond the volume and mute switches.
    if (last) {
        last->Stop();
        last->Owner().Destroy();
    }
    last = current;
    const std::string objectName = "Music: " + std::string(name);
    engine::SceneObject& object =
        position ? Owner().GetScene().CreateObject(objectName) : Owner().CreateChild(objectName);
    if (position) object.SetPosition({position->x, position->y});
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.group = musicGroup;
    source.loop = loop;
    source.mute = muteMusic;
    // With an old track to fade out, the new one starts silent and LateUpdate raises it. With
    // none, no fade runs, so it must start at full volume.
    source.volume = last ? 0.0f : musicVolume;
    if (position) MakePositional(source);
    source.Play();
    current = source;
}

void SoundManager::LateUpdate() {
    if (_instance.Get() != this || !last) return;
    // The share of the remaining distance covered in this frame. Without the upper bound a long
    // frame would overshoot: a share of 1.5 would take a volume of 0.5 to -0.25.
    const float t = std::clamp(fadeSpeed * engine::Engine::Current().GetTime().deltaTime, 0.0f, 1.0f);
    // With t at 0.1 and both volumes aimed from 0.5, the first frame takes last to 0.45 and
    // current to 0.05.
    last->volume += (0 - last->volume) * t;
    if (current) current->volume += (musicVolume - current->volume) * t;
    // The approach slows as it nears zero and would hardly end by itself, so the fade is cut off
    // here. From 0.5 with t at 0.1 that happens in the 22nd frame.
    if (last->volume < 0.05f) {
        last->volume = 0;
        last->Stop();
        last->Owner().Destroy();
        last.Reset();
    }
}

std::shared_ptr<const engine::AudioClip> SoundManager::FindClip(std::string_view name, bool track) const {
    if (!assets_ || !packed_) return nullptr;
    const auto path = track ? packed_->FindTrack(name) : packed_->Find(name);
    if (!path) return nullptr;
    try {
        // A file that is listed but cannot be loaded is logged and then treated by callers like an
        // unknown name.
        return assets_->Get<engine::AudioClip>(*path);
    } catch (const engine::ContentError& error) {
        engine::Log::Warning("{} :: {}", LogName(), error.what());
        return nullptr;
    }
}

void SoundManager::LogMissing(std::string_view name) const {
    engine::Log::Warning("{} :: Файл не найден: {}", LogName(), name);
}

void SoundManager::TellUnknownFromRoom(std::string_view name) {
    const std::string shown = Printable(name);
    // Names are compared in their shown form, so long names that differ only after the cut count
    // as one.
    if (toldUnknown_.contains(shown)) return;
    const double now = engine::Engine::Current().GetTime().unscaledTime;
    // A new one-second window opens with the first untold name after the old one has run out.
    if (now - tellingSince_ >= 1) {
        tellingSince_ = now;
        toldThisSecond_ = 0;
    }
    // A name held back here is not remembered, so it can still be told if it comes again later.
    if (toldThisSecond_ >= kRoomLinesPerSecond) return;
    ++toldThisSecond_;
    // Emptying the full set bounds its memory; names told before may then be told again.
    if (toldUnknown_.size() >= kRoomNamesKept) toldUnknown_.clear();
    toldUnknown_.insert(shown);
    if (name.empty())
        LogUnnamed();
    else
        LogMissing(shown);
}

void SoundManager::LogUnnamed() const { engine::Log::Warning("{} :: Имя файла не указанно.", LogName()); }

engine::Task<> SoundManager::EndAfter(engine::Ref<engine::SceneObject> object, double seconds) {
    co_await engine::RealSeconds(seconds);
    // The object may have been destroyed during the wait, in which case the reference is empty.
    if (object) object->Destroy();
}

}  // namespace greyfen
