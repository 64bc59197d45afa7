#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

#include <string>

namespace engine {
class SceneObject;
}  // namespace engine

namespace greyfen {

class InventorySystemController;
class SceneTransaction;

/// The travel confirmation panel: it takes the player to the chosen sector for rubles, or for a rewarded ad.
/// The guide sets the target, the price and the level needed, then shows it; each showing builds the pay
/// button's text and state anew, and the panel travels at most once a showing.
class LocationChooseMenu final : public engine::Component {
public:
    static void Describe(engine::Schema<LocationChooseMenu>& schema);

    /// The analytics event of a journey paid for by an ad.
    static constexpr const char* kAdTravelEvent = "Add_GoToAnotherLocation";

    /// The target location's key, "Sector_12".
    std::string SelectedLocation = "Sector13";
    int price = 1000;
    int reqLevel = 0;
    engine::Ref<engine::Button> BRubbleButton;
    engine::Ref<engine::UiText> BRubbleButtonText;
    engine::Ref<engine::UiImage> brubleImage;
    engine::Ref<engine::SceneObject> goForAdButton;

    void Init(SceneTransaction* sceneTransaction, InventorySystemController* isc);

    /// The pay button's action: takes the price and travels.
    void PayToGoToSelectedLocation();
    /// The reward of a watched ad: travels free of charge, leaving any room first.
    void GoToAnotherSectorForAd();

    // Setters for authored wiring.
    void SetcurrentLocation(std::string location) { SelectedLocation = std::move(location); }
    void SetCurrentPrice(int value) { price = value; }
    void SetReqLevel(int level) { reqLevel = level; }
    void HideButton();
    void DeactivateAdButton(int errorCode, const std::string& errorMessage);
    /// The authored form: the failure code alone.
    void DeactivateAdButtonOnError(int errorCode);
    void ActivateAdButton();
    void WatchAdToGo() {}
    /// The close control: hides the panel.
    void Close();

    /// The target's scene: SelectedLocation without "_".
    std::string SceneName() const;

protected:
    void Inject(engine::Container& context) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Build();
    void GoToAnotherSector();
    void ShowAdButton(bool shown);

    engine::Ref<SceneTransaction> sceneTransaction_;
    engine::Ref<InventorySystemController> isc_;
    /// Set once this showing has travelled.
    bool travelled_ = false;
    bool listening_ = false;
};

}  // namespace greyfen
