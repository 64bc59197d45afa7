#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace greyfen {

/// Remembers the name of the last co-op room created or group room joined. One lives for the whole run; a
/// later copy removes its own object.
class LastRoomSaver final : public engine::Component {
public:
    static void Describe(engine::Schema<LastRoomSaver>&) {}

    static LastRoomSaver* Instance() { return instance_.Get(); }

    std::string LastRoomName;

    void SetLastRoom(std::string roomName) { LastRoomName = std::move(roomName); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<LastRoomSaver> instance_;
};

}  // namespace greyfen
