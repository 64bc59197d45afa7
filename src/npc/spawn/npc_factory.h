#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Container;
class SceneObject;
}  // namespace engine

namespace greyfen {

class DropManager;
class Entity;
class InventorySystemController;
class NPC;
class SceneUnits;
class StalkerNPCSpawner;
class StashUI;
class UIGlobalController;

/// The game scene's maker of the people that the human-NPC spawners place. It reuses a dead NPC of the same
/// template or makes a new one (online, on the master client, a room object after a wait), turns it towards
/// the campfire, names it (a trader by its title), builds its stat block, writes its equipment's drop chances
/// and its level from the spawner's difficulty, and finishes it here offline or through "InitOnline" for the
/// whole room.
class NPCFactory : public engine::Component {
public:
    static void Describe(engine::Schema<NPCFactory>&) {}

    /// NPCs made here whose death has come, with the template each was made from: candidates for reuse.
    struct Pooled {
        engine::Ref<NPC> npc;
        std::string prefab;
    };
    std::vector<Pooled> npcPool;
    engine::Ref<DropManager> dropManager;
    engine::Ref<StashUI> stashUI;
    engine::Ref<InventorySystemController> isc;
    engine::Ref<::greyfen::UIGlobalController> UIGlobalController;
    engine::Ref<SceneUnits> sceneunits;
    /// The NPC being placed.
    engine::Ref<NPC> npc;

    /// The wait before a room object is made, in milliseconds.
    static constexpr int kOnlineWaitMs = 5000;

    /// The drop chances in percent (weapon, consumable, artifact, clothes) and the level range (both ends
    /// included) of a difficulty; none outside 0 to 4.
    struct Band {
        int weapon, consumable, artifact, clothes;
        int minLevel, maxLevel;
    };
    static std::optional<Band> BandOf(int difficulty);
    /// The name of a trader: the coloured title line and its localised name.
    static std::string TraderName(const std::string& traiderNameCode);

    void Init(DropManager* drops, StashUI* stash, InventorySystemController* controller,
              ::greyfen::UIGlobalController* switchboard, SceneUnits* units);
    /// Places one NPC of the template (a path) for the spawner, facing the campfire (none: facing left).
    void Spawn(const std::string& prefab, StalkerNPCSpawner* spawner, engine::SceneObject* campFire);
    /// The handler of a made NPC's death: it waits in the pool for reuse.
    void ReturnToPool(Entity* dead);

    /// The factory of a loaded scene that is not going, or nullptr.
    static NPCFactory* Find();

    /// What a template makes, read from its file and its bases without building it: whether its root is an NPC,
    /// and whether that NPC is marked to live on the making client only. Nothing, for a file that cannot be read
    /// (logged).
    struct Kind {
        bool readable = false;
        bool npc = false;
        bool spawnedLocally = false;
    };
    static Kind KindOf(const std::string& prefab);
    /// The NPCs made here that still exist, with their templates.
    const std::vector<Pooled>& Made() const { return made_; }

protected:
    void Inject(engine::Container& container) override;

private:
    engine::Task<> SpawnRoutine(std::string prefab, engine::Ref<StalkerNPCSpawner> spawner,
                                engine::Ref<engine::SceneObject> campFire);
    /// A new NPC of the template at the point (online a room object, unless it lives on this client only);
    /// nullptr (logged) when none can be made.
    engine::Task<NPC*> Create(std::string prefab, glm::vec2 point, bool spawnedLocally);
    /// Drops the NPCs that are gone from the list of those made here.
    void ForgetGone();
    engine::SceneObject* Parent() const;
    /// Templates of the NPCs made here, by the NPC, while they exist.
    std::vector<Pooled> made_;
};

}  // namespace greyfen
