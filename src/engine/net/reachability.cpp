#include "engine/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace engine {
namespace {

std::optional<bool>& Override() {
    static std::optional<bool> value;
    return value;
}

}  // namespace

void SetInternetReachableOverride(std::optional<bool> reachable) { Override() = reachable; }

bool InternetReachable() {
    if (Override()) return *Override();
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool found = false;
    for (const ifaddrs* at = interfaces; at && !found; at = at->ifa_next) {
        if (!at->ifa_addr) continue;
        const unsigned flags = at->ifa_flags;
        found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return found;
}

}  // namespace engine
