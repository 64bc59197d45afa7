#pragma once

#include "core/sound/sound_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The press sound of a button, heard by the room.
class ButtonSound final : public engine::Component {
public:
    static void Describe(engine::Schema<ButtonSound>& schema) {
        schema.Action("PlayPressSound", &ButtonSound::PlayPressSound);
    }

    void PlayPressSound() { SoundManager::PlaySound("Press"); }
};

}  // namespace greyfen
