/*
 * Turns a press into a reload by going from the local character to its active tool and that tool's
 * item.
 */
#include "ui/hud/tool_interaction_click.h"

#include "model/items/weapon.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/spawn/player_factory.h"

#include <memory>

namespace greyfen {

void ToolInteractionClick::OnPointerDown(const engine::PointerEvent&) {
    Character* character = PlayerFactory::LocalCharacter();
    if (!character || !character->ActiveTool) return;
    // The cast yields null for an empty item or a non-weapon, so the press then does nothing.
    if (auto weapon = std::dynamic_pointer_cast<Weapon>(character->ActiveTool->GetItem())) weapon->Reload();
}

}  // namespace greyfen
