#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// Turns the room service's join report into a static event, raised while this is enabled.
class OnJoinHandler final : public engine::Component {
public:
    static void Describe(engine::Schema<OnJoinHandler>&) {}

    static inline engine::Event<> OnJoinedRoomEvent;
    /// Never raised: nothing reports friends or created rooms to listeners.
    static inline engine::Event<> OnFriendListUpdateEvent;
    static inline engine::Event<> OnCreatedRoomEvent;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnJoinedRoom();
};

}  // namespace greyfen
