#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace greyfen {

class RoomConnection;

/// Brings a player who was sent away from a shared room back into it: the pause leaves the room and reloads
/// the sector offline, and after the next change of scene this joins the same room again by name. One lives
/// for the whole run; a later copy removes its own object.
class ReconnectionHandler final : public engine::Component {
public:
    static void Describe(engine::Schema<ReconnectionHandler>& schema);

    static ReconnectionHandler* Instance() { return instance_.Get(); }

    /// Seconds the wait panel is shown, and milliseconds before the rejoin.
    static constexpr float kPanelSeconds = 6;
    static constexpr float kRejoinMilliseconds = 4000;

    /// Set by the room connection when a pause left a shared room; cleared when the rejoin starts.
    bool IsReconnecting = false;
    /// The room to rejoin.
    std::string LastRoom;
    /// Shown while the rejoin is under way.
    engine::Ref<engine::SceneObject> reconnectionWaitPanel;

    /// Runs on every change of the active scene.
    void Reconnect(engine::Scene& scene);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine ShowWaitPanel();
    engine::Task<> RejoinLater();

    engine::Ref<RoomConnection> roomConnection_;
    engine::RoutineHandle panel_{};
    bool duplicate_ = false;
    static inline engine::Ref<ReconnectionHandler> instance_;
};

}  // namespace greyfen
