/*
 * Carries one bool, the arm solver's flip, from the writing client to the readers.
 */
#include "npc/bodies/gizmo_sphere.h"

#include "engine/animation/two_bone_ik.h"
#include "engine/scene/scene_object.h"

namespace greyfen {

void GizmoSphere::Describe(engine::Schema<GizmoSphere>& schema) {
    schema.Optional("radius", &GizmoSphere::radius);
    schema.Optional("IkHandle", &GizmoSphere::IkHandle);
}

void GizmoSphere::OnCreate() {
    if (!IkHandle) IkHandle = Owner().GetComponent<engine::TwoBoneIk>();
}

void GizmoSphere::OnStream(engine::NetStream& stream) {
    engine::TwoBoneIk* handle = IkHandle.Get();
    if (stream.IsWriting()) {
        // Without a solver false is still sent, so the stream keeps its one value.
        stream.Send(handle && handle->Flipped());
        return;
    }
    bool flipped = false;
    // Receive comes first in the condition so that the value is read even when there is no solver
    // to take it.
    if (stream.Receive(flipped) && handle) handle->SetFlipped(flipped);
}

}  // namespace greyfen
