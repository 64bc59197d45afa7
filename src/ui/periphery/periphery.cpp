/*
 * Runs the rating prompt from its one-time showing to the player's answer. ShowRatePanel opens the
 * panel and records that in the settings, Rate lights the stars, and RateApp counts the lit ones
 * and closes the panel. The count is kept nowhere else, so the active state of the star objects is
 * the rating itself.
 */
#include "ui/periphery/periphery.h"

#include "core/popups/messenger.h"
#include "core/text/localize.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/web_page.h"
#include "engine/storage/settings_store.h"
#include "player/stats/player_stats.h"

namespace greyfen {
namespace {

engine::Ref<Periphery> instance;
constexpr std::string_view kShowRateKey = "showRate";

}  // namespace

void Periphery::Describe(engine::Schema<Periphery>& schema) {
    schema.Optional("ratePanel", &Periphery::ratePanel);
    schema.Optional("rateStars", &Periphery::rateStars);
    schema.Action("Rate", &Periphery::Rate);
    schema.Action("RateApp", &Periphery::RateApp);
    schema.Action("CloseRate", &Periphery::CloseRate);
}

Periphery* Periphery::singleton() { return instance.Get(); }

void Periphery::Inject(engine::Container& container) { settings_ = container.TryResolve<engine::SettingsStore>(); }

void Periphery::OnCreate() { instance = this; }

void Periphery::OnDestroy() {
    // Cleared only by the registered object: if another one has taken the place in OnCreate,
    // destroying the older one must not unregister it.
    if (instance.Get() == this) instance.Reset();
}

void Periphery::ShowRatePanel() {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats || stats->characterLevel < 5 || !settings_ || settings_->HasKey(kShowRateKey)) return;
    if (ratePanel) ratePanel->SetActive(true);
    settings_->SetString(kShowRateKey, "yes");
    settings_->Save();  // asked once, even when the game is killed just after
}

void Periphery::Rate(int i) {
    // Stars count from 0, so Rate(4) lights stars 0 to 3 and hides the fifth; Rate(0) hides them
    // all.
    for (std::size_t star = 0; star < rateStars.size(); ++star)
        if (engine::SceneObject* shown = rateStars[star].Get()) shown->SetActive(static_cast<int>(star) < i);
}

void Periphery::RateApp() {
    int stars = 0;
    for (const auto& star : rateStars)
        if (star && star->ActiveSelf()) ++stars;
    if (stars > 3 && !StorePage.empty()) engine::OpenWebPage(StorePage);
    if (Messenger* messenger = Messenger::Instance())
        messenger->ShowConfirmationMessage(
            [self = engine::Ref<Periphery>(this)] {
                // The confirmation may come after this component is gone, so the callback holds a
                // Ref and checks it instead of keeping a bare pointer.
                if (Periphery* periphery = self.Get()) periphery->CloseRate();
            },
            L::Localize("JEvents.Gratitude"), L::Localize("JEvents.ThankFeedback"));
    CloseRate();
}

void Periphery::CloseRate() {
    if (ratePanel) ratePanel->SetActive(false);
}

}  // namespace greyfen
