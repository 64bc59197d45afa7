#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class Container;
class SceneObject;
}  // namespace engine

namespace greyfen {

class DropContainer;
class DropManager;
class StashSpawnZone;

/// Makes the loot boxes that the zones ask for: offline in the game scene at once, online as network
/// objects of this client 10 s later; every box is handed the drop manager, the trap's explosion and its zone.
class StashFactory : public engine::Component {
public:
    static void Describe(engine::Schema<StashFactory>& schema);

    /// Template path of the explosion effect handed to every box.
    std::string explosionPrefab;
    engine::Ref<DropManager> dropManager;

    /// The wait before an online box is made, in seconds.
    static constexpr double kOnlineWaitSeconds = 10;

    void Init(DropManager* drops);
    /// Starts the making of one box for the zone.
    void StartSpawnCoroutine(const std::string& dropToSpawn, StashSpawnZone* spawnZone);
    /// The factory of the loaded scenes, or nullptr.
    static StashFactory* Find();

protected:
    void Inject(engine::Container& container) override;

private:
    engine::Task<> Spawn(std::string dropToSpawn, engine::Ref<StashSpawnZone> spawnZone);
    engine::SceneObject* Parent() const;
};

}  // namespace greyfen
