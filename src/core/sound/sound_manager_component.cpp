/*
 * Forwards the actions of authored screens to the static operations of SoundManager, so the
 * component holds no state and two of them act on the same volumes and mutes.
 */
#include "core/sound/sound_manager_component.h"

#include "core/sound/sound_manager.h"

namespace greyfen {

void SoundManagerComponent::PlayMusic(const std::string& name) { SoundManager::PlayMusic(name, true); }

// Takes the unsynchronised path, so online the sound is not sent to the room.
void SoundManagerComponent::PlaySound(const std::string& name) { SoundManager::PlaySoundNotSync(name); }

void SoundManagerComponent::PlaySoundInternal(const std::string& name) { SoundManager::PlaySoundNotSync(name); }

void SoundManagerComponent::SoundVolume(float volume) { SoundManager::SoundVolume(volume); }

void SoundManagerComponent::MusicVolume(float volume) { SoundManager::MusicVolume(volume); }

// The argument means on and MuteMusic expects muted, hence the negation.
void SoundManagerComponent::ToggleMusicMuted(bool value) { SoundManager::MuteMusic(!value); }

void SoundManagerComponent::ToggleSoundMuted(bool value) { SoundManager::MuteSound(!value); }

}  // namespace greyfen
