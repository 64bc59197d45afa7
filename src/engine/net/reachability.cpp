/*
 * Answers whether a network seems to be there, from a fixed override or else from the interface
 * flags, and runs slow questions on a detached thread. That thread and its BackgroundProbe share
 * only an atomic reply, written once and polled through Answer.
 */
#include "engine/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <atomic>
#include <thread>

namespace engine {
namespace {

std::optional<bool>& Override() {
    static std::optional<bool> value;
    return value;
}

/// The answer of a probe: not yet, false or true.
enum class Reply : int { none, no, yes };

}  // namespace

void SetInternetReachableOverride(std::optional<bool> reachable) { Override() = reachable; }

bool InternetReachable() {
    // Tests whether an override is set, not what it says, so an override of false also answers
    // here.
    if (Override()) return *Override();
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool found = false;
    for (const ifaddrs* at = interfaces; at && !found; at = at->ifa_next) {
        // getifaddrs may list an interface without an address; such an entry does not count as a
        // way out.
        if (!at->ifa_addr) continue;
        const unsigned flags = at->ifa_flags;
        found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return found;
}

struct BackgroundProbe::State {
    std::atomic<Reply> reply{Reply::none};
};

BackgroundProbe::BackgroundProbe(std::function<bool()> question) : state_(std::make_shared<State>()) {
    // The thread shares the state, so a probe dropped early leaves it something to write into.
    std::thread([state = state_, question = std::move(question)] {
        bool yes = false;
        try {
            // An empty function answers false rather than being called.
            yes = question && question();
        } catch (...) {
            // An exception that left the thread's function would end the whole program.
            yes = false;
        }
        state->reply = yes ? Reply::yes : Reply::no;
    }).detach();
}

BackgroundProbe::~BackgroundProbe() = default;

std::optional<bool> BackgroundProbe::Answer() const {
    switch (state_->reply.load()) {
        case Reply::none:
            return std::nullopt;
        case Reply::yes:
            return true;
        case Reply::no:
            return false;
    }
    return std::nullopt;
}

}  // namespace engine
