#pragma once

#include "world/targets/plain_interactable.h"

#include <string>

namespace engine {
class UiGraphic;
}

namespace greyfen {

class InventorySystemController;

/// What the ways out of a place share as interaction targets: always targeted, priority 10, tagged
/// "Interaction", at the object's position with its own icon. `Self` is the component that derives from it.
template <class Self>
class Passage : public PlainInteractable<Self> {
public:
    bool IsTargeted() const override { return true; }
    void SetIsTargeted(bool) override {}
    int Priority() const override { return 10; }
    std::string Tag() const override { return "Interaction"; }
};

namespace travel {

/// Whether the room service exists and is connected.
bool Connected();
/// Leaves the room as an inactive player, then disconnects; nothing when not connected.
void LeaveAndDisconnect();
/// The inventory controller handed in, else the local character's: a sector's objects do not see the game
/// scene's services.
InventorySystemController* InventoryOr(InventorySystemController* handed);
/// Sets a graphic's alpha, keeping its colour; nothing for none.
void SetAlpha(engine::UiGraphic* graphic, float alpha);

}  // namespace travel

}  // namespace greyfen
