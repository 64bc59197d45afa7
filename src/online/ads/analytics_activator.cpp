#include "online/ads/analytics_activator.h"

#include "engine/analytics/analytics.h"
#include "engine/services/log.h"
#include "engine/storage/settings_store.h"

#include <exception>

namespace greyfen {

void AnalyticsActivator::Activate(engine::Analytics& analytics, engine::SettingsStore& settings,
                                  const std::string& apiKey, const std::string& startEvent) {
    analytics.Revenue().Activate({.apiKey = apiKey,
                                  .crashReporting = true,
                                  .locationTracking = false,
                                  .logs = true,
                                  .firstActivationAsUpdate = !IsFirstLaunch(settings),
                                  .dataSending = true,
                                  .startEvent = startEvent});
}

bool AnalyticsActivator::IsFirstLaunch(engine::SettingsStore& settings) {
    if (settings.HasKey(kFirstLaunchKey)) return false;
    settings.SetInt(kFirstLaunchKey, 1);
    try {
        settings.Save();
    } catch (const std::exception& error) {
        engine::Log::Warning("[AnalyticsActivator] the settings could not be saved: {}", error.what());
    }
    return true;
}

}  // namespace greyfen
