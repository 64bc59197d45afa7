#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
class SettingsStore;
}  // namespace engine

namespace greyfen {

/// The edge of the HUD: here, the prompt that asks the player to rate the game once the character has grown.
class Periphery final : public engine::Component {
public:
    static void Describe(engine::Schema<Periphery>& schema) { schema.Optional("ratePanel", &Periphery::ratePanel); }

    /// The periphery of the game scene, or nullptr.
    static Periphery* singleton();

    /// At level 5 or more, and only while the setting "showRate" is absent: shows the rate panel and stores
    /// "showRate" = "yes". Otherwise nothing.
    void ShowRatePanel();

    engine::Ref<engine::SceneObject> ratePanel;

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::SettingsStore* settings_ = nullptr;
};

}  // namespace greyfen
