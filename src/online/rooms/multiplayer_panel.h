#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
}

namespace greyfen {

/// The online tab of the PDA: its no-connection block shows when the device has no way to the internet, and
/// its leave button is hidden in the bar hub (the bar has its own exit).
class MultiplayerPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<MultiplayerPanel>& schema);

    engine::Ref<engine::SceneObject> noConnectionBlock;
    engine::Ref<engine::SceneObject> leaveButton;

protected:
    void OnEnable() override;
};

}  // namespace greyfen
