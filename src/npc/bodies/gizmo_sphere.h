#pragma once

#include "engine/net/network_view.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class TwoBoneIk;
}

namespace greyfen {

/// Keeps an arm solver's flip the same on every client: the client that drives the NPC streams it and the
/// others take it. The room streams the components of the object that carries the network view, so on a doll
/// whose solvers sit on the arm bones it stands on the NPC's root and names its solver; without a name it
/// takes the solver of its own object.
class GizmoSphere final : public engine::Component, public engine::StreamObserver {
public:
    static void Describe(engine::Schema<GizmoSphere>& schema);

    /// The size of its marker in the editor.
    float radius = 0.2f;
    engine::Ref<engine::TwoBoneIk> IkHandle;

    void OnStream(engine::NetStream& stream) override;

protected:
    void OnCreate() override;
};

}  // namespace greyfen
