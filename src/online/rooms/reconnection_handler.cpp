/*
 * Waits for a change of the active scene and then, if IsReconnecting is set, joins LastRoom again.
 * Reconnect starts two separate jobs: a routine that shows the wait panel for 6 seconds, and a
 * task that after 4 seconds looks at the flag again and calls LoadGroupRoom.
 */
#include "online/rooms/reconnection_handler.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "online/rooms/room_connection.h"

namespace greyfen {

void ReconnectionHandler::Describe(engine::Schema<ReconnectionHandler>& schema) {
    schema.Optional("reconnectionWaitPanel", &ReconnectionHandler::reconnectionWaitPanel);
}

void ReconnectionHandler::OnCreate() {
    if (ReconnectionHandler* live = instance_.Get(); live && live != this && !live->Destroying()) {
        // Remembered because OnEnable and OnDisable may still run on the copy: it must not
        // subscribe to scene changes.
        duplicate_ = true;
        Owner().Destroy();
        return;
    }
    instance_ = this;
    if (!Owner().Parent()) Owner().KeepAcrossLoads();
}

void ReconnectionHandler::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void ReconnectionHandler::OnEnable() {
    if (duplicate_ || !engine::Engine::Exists()) return;
    engine::Engine::Current().Scenes().OnActiveSceneChanged.Add(this, &ReconnectionHandler::Reconnect);
}

void ReconnectionHandler::OnDisable() {
    if (duplicate_ || !engine::Engine::Exists()) return;
    engine::Engine::Current().Scenes().OnActiveSceneChanged.Remove(this, &ReconnectionHandler::Reconnect);
}

void ReconnectionHandler::Reconnect(engine::Scene&) {
    if (IsReconnecting) {
        StopRoutine(panel_);
        panel_ = StartRoutine(ShowWaitPanel());
    }
    StartTask(RejoinLater());
}

engine::Routine ReconnectionHandler::ShowWaitPanel() {
    engine::SceneObject* panel = reconnectionWaitPanel.Get();
    if (panel) panel->SetActive(true);
    co_await engine::Seconds(kPanelSeconds);
    if ((panel = reconnectionWaitPanel.Get())) panel->SetActive(false);
}

engine::Task<> ReconnectionHandler::RejoinLater() {
    roomConnection_ = RoomConnection::Instance();
    co_await engine::Milliseconds(kRejoinMilliseconds);
    if (!IsReconnecting) co_return;
    RoomConnection* connection = roomConnection_.Get();
    // The connection noted before the wait may have gone with its scene, so the current one is
    // looked up.
    if (!connection) connection = RoomConnection::Instance();
    if (!connection) co_return;
    // Cleared before the join, so a second task waiting after another scene change ends at the
    // check above.
    IsReconnecting = false;
    connection->LoadGroupRoom(LastRoom);
}

}  // namespace greyfen
