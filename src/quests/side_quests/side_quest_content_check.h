#pragma once

#include <string_view>

namespace engine {
class AssetStore;
}  // namespace engine

namespace greyfen {

/// The folder of the location records.
inline constexpr std::string_view kSideQuestLocationsFolder = "configs/locations";

/// Checks what the side quests draw from one location file and throws ContentError naming every fault: the
/// location names creatures; each is a template with an NPC whose entity name has a shown name "Creatures.NAME";
/// each spawns in a spawn zone of the location's scene (the bar's in the first sector, which its quests send
/// the player to).
void CheckLocationQuestTargets(std::string_view path, engine::AssetStore& assets);

/// Checks the artifacts that a scene's quest controller draws artifact quests from and throws ContentError naming
/// every fault: each tier's list is not empty, and each name is that of an artifact of the tier's rarity (Common,
/// Rare, Legend, Mythical) that an anomaly of templates/world/anomalies can hold. A scene without a controller
/// passes.
void CheckSideQuestArtifacts(std::string_view path, engine::AssetStore& assets);

}  // namespace greyfen
