/*
 * Counts the holds on ENet, so that the first sets it up and the last tears it down, and drives
 * ended connections until their host can be destroyed. FinishClosingLink repeats
 * ServiceClosingLink, which alone decides when a link is done.
 */
#include "engine/net/enet_init.h"

#include "engine/services/log.h"

#include <enet/enet.h>

#include <chrono>
#include <mutex>

namespace engine {

namespace {

std::mutex& Guard() {
    static std::mutex mutex;
    return mutex;
}
int holds = 0;

}  // namespace

EnetInit::EnetInit() {
    const std::lock_guard lock(Guard());
    // A failed set-up adds no hold, so the next EnetInit tries again, and this one's destructor
    // leaves the count alone.
    if (holds == 0 && enet_initialize() != 0) {
        Log::Warning("the network library could not be set up");
        return;
    }
    ++holds;
    ok_ = true;
}

EnetInit::~EnetInit() {
    if (!ok_) return;
    const std::lock_guard lock(Guard());
    if (--holds == 0) enet_deinitialize();
}

bool ServiceClosingLink(ENetHost* host, ENetPeer* peer, double deadline, double now) {
    ENetEvent event;
    bool done = deadline <= now || peer->state == ENET_PEER_STATE_DISCONNECTED;
    while (!done && enet_host_service(host, &event, 0) > 0) {
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) done = true;
    }
    // After true both pointers are dead, since the peer's memory belongs to the host.
    if (done) enet_host_destroy(host);
    return done;
}

void FinishClosingLink(ENetHost* host, ENetPeer* peer, double deadline) {
    const auto now = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    while (!ServiceClosingLink(host, peer, deadline, now())) {
        ENetEvent event;
        // A disconnect event taken by this wait is not lost: the next round sees it in the peer's
        // state.
        if (enet_host_service(host, &event, 2) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
            enet_packet_destroy(event.packet);
    }
}

void KeepUnreliableSendsWhole(ENetPeer* peer) {
    // No slowing down: the throttle then never falls from its full value.
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
}

}  // namespace engine
