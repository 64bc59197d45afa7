#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <string>

namespace greyfen {

/// The sound manager's operations for the controls of authored screens. Plays here only and stores no setting.
class SoundManagerComponent final : public engine::Component {
public:
    static void Describe(engine::Schema<SoundManagerComponent>& schema) {
        schema.Action("PlayMusic", &SoundManagerComponent::PlayMusic);
        schema.Action("PlaySound", &SoundManagerComponent::PlaySound);
        schema.Action("PlaySoundInternal", &SoundManagerComponent::PlaySoundInternal);
        schema.Action("SoundVolume", &SoundManagerComponent::SoundVolume);
        schema.Action("MusicVolume", &SoundManagerComponent::MusicVolume);
        schema.Action("ToggleMusicMuted", &SoundManagerComponent::ToggleMusicMuted);
        schema.Action("ToggleSoundMuted", &SoundManagerComponent::ToggleSoundMuted);
    }

    /// Starts the track, looping.
    void PlayMusic(const std::string& name);
    void PlaySound(const std::string& name);
    void PlaySoundInternal(const std::string& name);
    void SoundVolume(float volume);
    void MusicVolume(float volume);
    /// True: music on; false: muted.
    void ToggleMusicMuted(bool value);
    /// True: sounds on; false: muted.
    void ToggleSoundMuted(bool value);
};

}  // namespace greyfen
