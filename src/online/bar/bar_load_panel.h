#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
}

namespace greyfen {

/// The panel that covers the screen while the bar's room is being reached: shown once the location is known
/// to be the bar, hidden at the latest 20 s after it was made. It lives in the game scene, which every load
/// makes anew, and offers itself to the room connection of the game there.
class BarLoadPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<BarLoadPanel>& schema) {
        schema.Optional("LoadPanel", &BarLoadPanel::LoadPanel);
    }

    /// The longest wait for the location manager, and when the panel goes at the latest.
    static constexpr float kManagerWaitSeconds = 5;
    static constexpr int kHideAfterSeconds = 20;

    engine::Ref<engine::SceneObject> LoadPanel;

    void Hide();

protected:
    void OnCreate() override;
    void Start() override;

private:
    engine::Routine ShowInBar();
    engine::Routine HideLater();
};

}  // namespace greyfen
