/*
 * Resolves the analytics and the localization as optional services, then fills the status label
 * and turns on event collection and crash reporting, in that order and once per start.
 */
#include "online/ads/crash_report_init.h"

#include "engine/analytics/analytics.h"
#include "engine/services/injection.h"
#include "engine/services/localization.h"
#include "engine/services/log.h"
#include "engine/ui/ui_text.h"

namespace greyfen {

void CrashReportInit::Inject(engine::Container& context) {
    analytics_ = context.TryResolve<engine::Analytics>();
    texts_ = context.TryResolve<engine::Localization>();
}

void CrashReportInit::Start() {
    // The label is optional, and without a localization service it shows the raw key.
    if (auto* text = label.Get()) text->SetText(texts_ ? texts_->Localize(statusKey) : statusKey);
    if (!analytics_) {
        engine::Log::Warning("[CrashReportInit] no analytics service: crash reporting and collection stay off");
        return;
    }
    // Past the return above analytics_ is known to be set.
    engine::AnalyticsService& events = analytics_->Events();
    events.SetCollectionEnabled(true);
    events.SetCrashReporting(true);
    engine::Log::Info("[CrashReportInit] analytics and crash reporting are on");
}

}  // namespace greyfen
