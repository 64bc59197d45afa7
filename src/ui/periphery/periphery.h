#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class SettingsStore;
}  // namespace engine

namespace greyfen {

/// The edge of the HUD: here, the prompt that asks the player to rate the game once the character has grown.
class Periphery final : public engine::Component {
public:
    static void Describe(engine::Schema<Periphery>& schema);

    /// The periphery of the game scene, or nullptr.
    static Periphery* singleton();
    /// The game's page in the app store, opened by a rating of 4 or 5 stars; empty: none (set from the
    /// configuration).
    static inline std::string StorePage;

    /// At level 5 or more, and only while the setting "showRate" is absent: shows the rate panel and stores
    /// "showRate" = "yes". Otherwise nothing.
    void ShowRatePanel();

    /// Shows the first i stars and hides the rest.
    void Rate(int i);
    /// Sends the rating: 4 or 5 stars open the store page; every rating is thanked and the prompt goes.
    void RateApp();
    /// Hides the prompt.
    void CloseRate();

    engine::Ref<engine::SceneObject> ratePanel;
    /// The stars, in order.
    std::vector<engine::Ref<engine::SceneObject>> rateStars;

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::SettingsStore* settings_ = nullptr;
};

}  // namespace greyfen
