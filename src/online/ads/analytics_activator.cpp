/*
 * Switches on the revenue analytics with settings that are fixed except for the key, the start
 * event and the update flag, which IsFirstLaunch answers while marking the device as used.
 */
#include "online/ads/analytics_activator.h"

#include "engine/analytics/analytics.h"
#include "engine/storage/settings_store.h"

namespace greyfen {

void AnalyticsActivator::Activate(engine::Analytics& analytics, engine::SettingsStore& settings,
                                  const std::string& apiKey, const std::string& startEvent) {
    // The settings are built before Activate is entered, so the mark is stored first: the first
    // run passes false for firstActivationAsUpdate, later runs true.
    analytics.Revenue().Activate({.apiKey = apiKey,
                                  .crashReporting = true,
                                  .locationTracking = false,
                                  .logs = true,
                                  .firstActivationAsUpdate = !IsFirstLaunch(settings),
                                  .dataSending = true,
                                  .startEvent = startEvent});
}

bool AnalyticsActivator::IsFirstLaunch(engine::SettingsStore& settings) {
    // Only the key's presence counts; its value is not read.
    if (settings.HasKey(kFirstLaunchKey)) return false;
    settings.SetInt(kFirstLaunchKey, 1);
    // Before the first scene: the flushed write goes on beside the start rather than holding it up.
    settings.SaveInBackground();
    return true;
}

}  // namespace greyfen
