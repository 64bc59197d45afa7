#pragma once

namespace greyfen {

class NPC;

/// Online, switches an NPC by the view votes of its `disabledBy`: off only when every player present in the
/// room has it out of view (players who left or are away do not count), on otherwise. The vote call and the
/// live-NPC registry use it whenever the votes or the players change.
void ApplyViewVotes(NPC& npc);

/// Switches the NPC's parts on or off: the component, `IsEnabled`, the enemy observer, and (when
/// `movesToo`) the animator and the navigation agent.
void SwitchNpcParts(NPC& npc, bool on, bool movesToo);

}  // namespace greyfen
