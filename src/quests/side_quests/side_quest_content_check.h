#pragma once

#include <string_view>

namespace greyfen {

class QuestWorld;

/// The folder of the location records.
inline constexpr std::string_view kSideQuestLocationsFolder = "configs/locations";

/// Checks what the side quests draw from one location file and throws ContentError naming every fault: the
/// location names creatures; each is a template with an NPC whose entity name has a shown name "Creatures.NAME";
/// each spawns in a spawn zone of the location's scene (the bar's in the first sector, which its quests send
/// the player to); a trophy that a faction hunt asks for beside the kills is a stuff item with a shown name that
/// every body of the creature holds; and the scene has the shown name "Location.SCENE" that a clean-up names.
void CheckLocationQuestTargets(std::string_view path, QuestWorld& world);

/// Checks the artifacts that a scene's quest controller draws artifact quests from and throws ContentError naming
/// every fault: each tier's list is not empty, and each name is that of an artifact of the tier's rarity (Common,
/// Rare, Legend, Mythical) with a shown name "Artifact.NAME", which an anomaly that a sector's anomaly field places
/// can hold (a mythical one in a sector of a level at which mythical finds are drawn), and which a detector of the
/// game can find (one of that rarity or above). A scene without a controller passes.
void CheckSideQuestArtifacts(std::string_view path, QuestWorld& world);

}  // namespace greyfen
