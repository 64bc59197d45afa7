#pragma once

#include <string>

namespace engine {
class Analytics;
class SettingsStore;
}  // namespace engine

namespace greyfen {

/// Activates the revenue analytics once, when the game loads and before the first scene.
class AnalyticsActivator {
public:
    AnalyticsActivator() = delete;

    /// The settings key that marks a device on which the game has run before.
    static constexpr const char* kFirstLaunchKey = "IsFirstLaunch";

    /// Sets crash reporting on, location tracking off and logs on, counts the activation as an update except
    /// on the very first run, sends data, activates the service with the key and sends the start event.
    static void Activate(engine::Analytics& analytics, engine::SettingsStore& settings, const std::string& apiKey,
                         const std::string& startEvent);
    /// True exactly when the store has no "IsFirstLaunch": it then stores 1 there and starts saving the store at once,
    /// so only the first call on a device answers true.
    static bool IsFirstLaunch(engine::SettingsStore& settings);
};

}  // namespace greyfen
