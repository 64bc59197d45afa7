#pragma once

#include <optional>

namespace engine {

/// Whether the device has a way to the internet as far as it can tell without asking anyone: some network
/// interface other than loopback is up and has an address. Nothing is sent.
bool InternetReachable();

/// Makes InternetReachable answer a fixed value (a test, a setting); nothing goes back to asking the device.
void SetInternetReachableOverride(std::optional<bool> reachable);

}  // namespace engine
