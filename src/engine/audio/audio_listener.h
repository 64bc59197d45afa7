#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Where spatial sounds are heard from: usually on the camera or the player. The one enabled last is used.
class AudioListener final : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
