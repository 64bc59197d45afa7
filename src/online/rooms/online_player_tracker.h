#pragma once

#include "engine/net/network_view.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// Links a player of the room to its character: when the room makes the character on this client, the
/// character's object becomes its creator's tag object, through which the room connection finds the
/// master's character and removes a leaver's.
class OnlinePlayerTracker final : public engine::Component, public engine::NetworkCreated {
public:
    static void Describe(engine::Schema<OnlinePlayerTracker>&) {}

    void OnNetworkCreated(const engine::NetPlayer& creator) override;
};

}  // namespace greyfen
