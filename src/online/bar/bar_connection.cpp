/*
 * Decides at the bar's start whether to join its room. Start either stops after a lost connection,
 * goes straight to Reached, or starts a background probe whose answer Update polls each frame.
 * Reached then asks the room connection to connect, or hides the load panel and stays offline.
 */
#include "online/bar/bar_connection.h"

#include "engine/net/reachability.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "online/bar/bar_load_panel.h"
#include "online/rooms/room_connection.h"
#include "world/locations/current_location_manager.h"

#include <httplib.h>

#include <chrono>
#include <optional>

namespace greyfen {
namespace {

BarConnection::Probe& ProbeHook() {
    static BarConnection::Probe probe;
    return probe;
}

/// A GET of the address; any answer below 400 counts.
bool WebProbe(const std::string& address) {
    const auto scheme = address.find("://");
    if (scheme == std::string::npos) return false;
    // Searches past the three characters of "://", whose slashes would otherwise match: with
    // "https" scheme is 5 and the search starts at 8.
    const auto pathAt = address.find('/', scheme + 3);
    const std::string host = address.substr(0, pathAt);
    const std::string path = pathAt == std::string::npos ? "/" : address.substr(pathAt);
    try {
        httplib::Client client(host);
        client.set_connection_timeout(std::chrono::seconds(5));
        client.set_read_timeout(std::chrono::seconds(5));
        const auto answer = client.Get(path);
        // No answer at all is a failure, while a redirect such as 302 counts as reachable and 404
        // does not.
        return answer && answer->status < 400;
    } catch (const std::exception&) {
        return false;
    }
}

void HideLoadPanelObject() {
    if (auto* panel = engine::Engine::Current().Scenes().FindComponent<BarLoadPanel>(true))
        panel->Owner().SetActive(false);
}

}  // namespace

void BarConnection::SetProbe(Probe probe) { ProbeHook() = std::move(probe); }

BarConnection::BarConnection() = default;
BarConnection::~BarConnection() = default;

void BarConnection::Start() {
    if (auto* manager = CurrentLocationManager::Instance(); manager && manager->LostConnection) {
        // Cleared once consumed, so that only this start skips the connection and the next one
        // tries again.
        manager->LostConnection = false;
        HideLoadPanelObject();
        return;
    }
    if (probeAddress.empty() && !ProbeHook()) {
        Reached(true);
        return;
    }
    Probe probe = ProbeHook() ? ProbeHook() : Probe(WebProbe);
    // The probe and the address are captured by value, so the background thread never reads this
    // component, which may be destroyed first.
    probing_ = std::make_unique<engine::BackgroundProbe>(
        [probe = std::move(probe), address = probeAddress] { return probe(address); });
}

void BarConnection::Update() {
    const std::optional<bool> reachable = probing_ ? probing_->Answer() : std::nullopt;
    if (!reachable) return;
    // Dropped before acting, so one answer is handled once and later updates return early.
    probing_.reset();
    Reached(*reachable);
}

void BarConnection::Reached(bool reachable) {
    if (!reachable) {
        HideLoadPanelObject();
        engine::Log::Info("No internet connection.");
        return;
    }
    RoomConnection* connection = engine::Engine::Current().Scenes().FindComponent<RoomConnection>(true);
    const engine::RoomService* rooms = engine::RoomService::Find();
    // A client that is already connected and ready is not asked to join again.
    if (connection && !(rooms && rooms->IsConnectedAndReady())) connection->OnClick_ConnectToBar();
}

}  // namespace greyfen
