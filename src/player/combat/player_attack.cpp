/*
 * Passes the global fire button event on to the tool in hand, listening only while enabled;
 * without a tool reference a press does nothing.
 */
#include "player/combat/player_attack.h"

#include "core/events/global_events.h"
#include "player/combat/active_tool.h"

namespace greyfen {

void PlayerAttack::OnEnable() { GlobalEvents::OnFireButtonDown.Add(this, &PlayerAttack::Shoot); }

void PlayerAttack::OnDisable() { GlobalEvents::OnFireButtonDown.Remove(this, &PlayerAttack::Shoot); }

void PlayerAttack::Shoot() {
    if (auto* tool = activeTool.Get()) tool->Use();
}

void PlayerAttack::Describe(engine::Schema<PlayerAttack>& schema) {
    schema.Optional("activeTool", &PlayerAttack::activeTool);
}

}  // namespace greyfen
