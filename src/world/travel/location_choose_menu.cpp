/*
 * Builds the travel panel from the player's rubles and level, then makes the journey on payment or
 * on an ad's reward. Target, price and level must be set before the panel is enabled, because
 * OnEnable builds the button once and the setters do not rebuild it. Both ways of travelling look
 * up the target location, save the inventory and the stats, and load the scene last. They share
 * travelled_, which the first journey sets and the next OnEnable clears.
 */
#include "world/travel/location_choose_menu.h"

#include "core/text/localize.h"
#include "engine/analytics/analytics.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/inventory_system_controller.h"
#include "online/ads/ads_controller.h"
#include "online/exits/leaving.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/passage.h"
#include "world/locations/scene_transaction.h"

#include <fmt/format.h>
#include <algorithm>

namespace greyfen {

// The strings are the names authored wiring binds to, so renaming one breaks that wiring even
// though the code still compiles. Every field is optional, which is why the widget references are
// tested before use.
void LocationChooseMenu::Describe(engine::Schema<LocationChooseMenu>& schema) {
    schema.Optional("SelectedLocation", &LocationChooseMenu::SelectedLocation);
    schema.Optional("price", &LocationChooseMenu::price);
    schema.Optional("reqLevel", &LocationChooseMenu::reqLevel);
    schema.Optional("BRubbleButton", &LocationChooseMenu::BRubbleButton);
    schema.Optional("BRubbleButtonText", &LocationChooseMenu::BRubbleButtonText);
    schema.Optional("brubleImage", &LocationChooseMenu::brubleImage);
    schema.Optional("goForAdButton", &LocationChooseMenu::goForAdButton);
    schema.Action("PayToGoToSelectedLocation", &LocationChooseMenu::PayToGoToSelectedLocation);
    schema.Action("GoToAnotherSectorForAd", &LocationChooseMenu::GoToAnotherSectorForAd);
    schema.Action("HideButton", &LocationChooseMenu::HideButton);
    schema.Action("ActivateAdButton", &LocationChooseMenu::ActivateAdButton);
    schema.Action("Close", &LocationChooseMenu::Close);
    schema.Action("SetcurrentLocation", &LocationChooseMenu::SetcurrentLocation);
    schema.Action("SetCurrentPrice", &LocationChooseMenu::SetCurrentPrice);
    schema.Action("SetReqLevel", &LocationChooseMenu::SetReqLevel);
    schema.Action("WatchAdToGo", &LocationChooseMenu::WatchAdToGo);
    // An action takes one argument: the ad service's failure code alone hides the button.
    schema.Action("DeactivateAdButton", &LocationChooseMenu::DeactivateAdButtonOnError);
}

// Overwrites both references unconditionally, even with null; Inject then fills only those that
// are empty.
void LocationChooseMenu::Init(SceneTransaction* sceneTransaction, InventorySystemController* isc) {
    sceneTransaction_ = sceneTransaction;
    isc_ = isc;
}

void LocationChooseMenu::Inject(engine::Container& context) {
    // What the caller handed in already stays.
    if (!sceneTransaction_) sceneTransaction_ = context.TryResolve<SceneTransaction>();
    if (!isc_) isc_ = context.TryResolve<InventorySystemController>();
}

// Turns the location key into the scene's name, which serves both as the end of the "Location."
// text key and as the argument of LoadScene. A key the lookup does not know gives an empty string.
std::string LocationChooseMenu::SceneName() const {
    return CurrentLocationManager::GetSectorNameForSceneChange(SelectedLocation).value_or("");
}

void LocationChooseMenu::OnEnable() {
    travelled_ = false;
    Build();
    // listening_ keeps the handler from being added twice. Without an ads controller at this
    // moment the flag stays false, and this showing does not hear rewards.
    if (AdsController* ads = AdsController::Instance(); ads && !listening_) {
        ads->OnRewardedAdCompleted.Add(this, &LocationChooseMenu::GoToAnotherSectorForAd);
        listening_ = true;
    }
}

void LocationChooseMenu::OnDisable() {
    if (AdsController* ads = AdsController::Instance(); ads && listening_)
        ads->OnRewardedAdCompleted.Remove(this, &LocationChooseMenu::GoToAnotherSectorForAd);
    // Cleared even when the ads controller is gone, so that the next OnEnable can subscribe again.
    listening_ = false;
}

void LocationChooseMenu::Build() {
    // Without stats the panel counts 0 rubles and level 0 instead of failing.
    const PlayerStats* stats = PlayerStats::Instance();
    const float rubles = stats ? stats->Bruble.Value() : 0;
    const int level = stats ? stats->characterLevel : 0;
    const std::string go = L::Localize("DescWords.GoToSector");
    const std::string where = L::Localize("Location." + SceneName());
    // An exact balance is enough: with price 1000, 1000 rubles give a green price at full alpha,
    // while 999 give a red one with text and image dimmed to 0.4.
    const bool affordable = rubles >= static_cast<float>(price);
    const std::string colour = affordable ? "#7FEC40" : "red";
    std::string text = fmt::format("{} {} (<color={}>{}</color>)", go, where, colour, price);
    travel::SetAlpha(BRubbleButtonText.Get(), affordable ? 1 : 0.4f);
    travel::SetAlpha(brubleImage.Get(), affordable ? 1 : 0.4f);
    bool payable = affordable;
    const AdsController* ads = AdsController::Instance();
    // The ad button first follows whether an ad is ready; the level check below can still hide it,
    // so this call has to come first.
    ShowAdButton(ads && ads->IsRewardedAdReady());
    // A missing level outranks money and ads: with level 3 and reqLevel 5 the button cannot be
    // pressed however many rubles there are, the ad button is hidden, and the price text gives way
    // to the level needed.
    if (level < reqLevel) {
        payable = false;
        ShowAdButton(false);
        text = fmt::format("<color=red>{} {} {}", L::Localize("DescWords.RequiredSkill"),
                           L::Localize("DescWords.Level"), reqLevel);
    }
    if (BRubbleButtonText) BRubbleButtonText->SetText(text);
    if (BRubbleButton) BRubbleButton->SetInteractable(payable);
}

void LocationChooseMenu::ShowAdButton(bool shown) {
    if (goForAdButton) goForAdButton->SetActive(shown);
}

void LocationChooseMenu::Close() { Owner().SetActive(false); }

void LocationChooseMenu::HideButton() { ShowAdButton(false); }
void LocationChooseMenu::DeactivateAdButton(int, const std::string&) { ShowAdButton(false); }
void LocationChooseMenu::DeactivateAdButtonOnError(int errorCode) { DeactivateAdButton(errorCode, {}); }
void LocationChooseMenu::ActivateAdButton() { ShowAdButton(true); }

// Repeats the conditions Build used for the button, because rubles or level may have changed since
// the panel was shown.
void LocationChooseMenu::PayToGoToSelectedLocation() {
    PlayerStats* stats = PlayerStats::Instance();
    // The button is disabled for these, but a call from code would travel unpaid or on credit.
    if (travelled_ || !stats || stats->Bruble.Value() < static_cast<float>(price) || stats->characterLevel < reqLevel)
        return;
    // The price comes off before GoToAnotherSector, since that call saves the stats: with 1500
    // rubles and a price of 1000, the balance being saved is already 500.
    stats->Bruble.SetValue(stats->Bruble.Value() - static_cast<float>(price));
    GoToAnotherSector();
    if (BRubbleButton) BRubbleButton->SetInteractable(false);
}

// The paid journey. It checks nothing itself, so the caller must have verified and taken the
// price.
void LocationChooseMenu::GoToAnotherSector() {
    // Set before anything else, so that a reward arriving during the journey is turned away by the
    // check in GoToAnotherSectorForAd.
    travelled_ = true;
    if (auto* manager = CurrentLocationManager::Instance())
        if (auto location = manager->GetLocationByName(SelectedLocation)) manager->SetCurrentLocation(location);
    // Inventory and stats are saved after the current location has changed and before the scene
    // load is requested.
    if (auto* controller = travel::InventoryOr(isc_.Get())) controller->SaveItems();
    if (auto* stats = PlayerStats::Instance()) stats->SaveAllData();
    if (auto* transaction = sceneTransaction_.Get()) transaction->LoadScene(SceneName());
}

void LocationChooseMenu::GoToAnotherSectorForAd() {
    // The reward reaches every listener; only a shown panel that has not travelled yet answers it.
    if (travelled_ || !Owner().ActiveInHierarchy()) return;
    // While connected, the state is saved and the controlled objects are handed over first,
    // because both steps come before the room is left. Offline this whole block is skipped.
    if (travel::Connected()) {
        if (auto* controller = travel::InventoryOr(isc_.Get())) controller->SaveItems();
        if (auto* held = PlayerStats::Instance()) held->SaveAllData();
        leaving::HandOverControlledObjects();
        travel::LeaveAndDisconnect();
    }
    travelled_ = true;
    if (auto* manager = CurrentLocationManager::Instance())
        if (auto location = manager->GetLocationByName(SelectedLocation)) manager->SetCurrentLocation(location);
    // Saves again even after the connected branch, because the current location has changed since
    // that first save.
    if (auto* controller = travel::InventoryOr(isc_.Get())) controller->SaveItems();
    if (auto* held = PlayerStats::Instance()) held->SaveAllData();
    // Analytics is optional: without an engine or the service the event is dropped and the journey
    // goes on.
    if (engine::Engine::Exists())
        if (auto* analytics = engine::Engine::Current().ProjectContext().TryResolve<engine::Analytics>())
            analytics->Events().LogEvent(kAdTravelEvent);
    if (auto* transaction = sceneTransaction_.Get()) transaction->LoadScene(SceneName());
}

}  // namespace greyfen
