#include "ui/periphery/periphery.h"

#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/storage/settings_store.h"
#include "player/stats/player_stats.h"

namespace greyfen {
namespace {

engine::Ref<Periphery> instance;
constexpr std::string_view kShowRateKey = "showRate";

}  // namespace

Periphery* Periphery::singleton() { return instance.Get(); }

void Periphery::Inject(engine::Container& container) { settings_ = container.TryResolve<engine::SettingsStore>(); }

void Periphery::OnCreate() { instance = this; }

void Periphery::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void Periphery::ShowRatePanel() {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats || stats->characterLevel < 5 || !settings_ || settings_->HasKey(kShowRateKey)) return;
    if (ratePanel) ratePanel->SetActive(true);
    settings_->SetString(kShowRateKey, "yes");
}

}  // namespace greyfen
