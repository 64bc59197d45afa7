/*
 * Brings a spawner's NPC into the scene, either by reviving a dead one of the same template or by
 * making a new one. A spawn first reads the template to learn whether it holds an NPC and whether
 * that NPC is local to this client. It then gets the unit, places and names it, and draws
 * equipment chances and level from the spawner's difficulty. Last, it initialises the unit
 * directly, or sends "InitOnline" for a room object. Units made here are remembered with their
 * template path, and their death event puts them in the pool that later spawns search.
 */
#include "npc/spawn/npc_factory.h"

#include "core/helpers/dice.h"
#include "core/text/localize.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template_outline.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/drops/drop_manager.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/trade/traider_npc.h"
#include "model/stats/attribute.h"
#include "npc/bodies/humanoid.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/name_getter.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "npc/spawn/stalker_npc_spawner.h"
#include "ui/switchboard/ui_global_controller.h"
#include "world/units/scene_units.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace greyfen {
namespace {

engine::RoomService* Rooms() { return engine::RoomService::Find(); }

// Without a room service this counts as offline. A connection is enough to choose the online path;
// Create asks for an actual room only after its wait.
bool Online() {
    const engine::RoomService* rooms = Rooms();
    return rooms && rooms->IsConnected();
}

/// A room knows a template by its file name.
std::string TemplateName(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

// Reads the template's outline without creating an object. Without an engine or an asset store it
// answers a default Kind and logs nothing. `readable` is set as soon as the outline is parsed, so
// SpawnRoutine can tell a template that holds no NPC from one that failed to load, which is logged
// here.
NPCFactory::Kind NPCFactory::KindOf(const std::string& prefab) {
    Kind kind;
    if (!engine::Engine::Exists() || !engine::Engine::Current().ProjectContext().TryResolve<engine::AssetStore>())
        return kind;
    try {
        const engine::TemplateOutline outline = engine::Outline(prefab);
        kind.readable = true;
        if (const engine::TemplateOutline::Component* unit = outline.Find<NPC>()) {
            kind.npc = true;
            const nlohmann::json* local = unit->Field("IsSpawnedLocally");
            // A missing or non-boolean field counts as not local. The type test must come first,
            // because get<bool>() throws on another JSON type.
            kind.spawnedLocally = local && local->is_boolean() && local->get<bool>();
        }
    } catch (const std::exception& fault) {
        engine::Log::Error("Failed to instantiate NPC! {}", fault.what());
    }
    return kind;
}

// Difficulties 0 to 4 have a band. With any other value SpawnRoutine still spawns the NPC but
// leaves its equipment chances and level untouched.
std::optional<NPCFactory::Band> NPCFactory::BandOf(int difficulty) {
    switch (difficulty) {
        case 0:
            return Band{40, 80, 1, 60, 1, 18};
        case 1:
            return Band{25, 60, 4, 30, 5, 24};
        case 2:
            return Band{5, 40, 1, 4, 25, 49};
        case 3:
            return Band{3, 35, 3, 2, 50, 73};
        case 4:
            return Band{3, 35, 3, 2, 75, 99};
        default:
            return std::nullopt;
    }
}

// Builds a two-line rich-text label: the localized trader heading in yellow, then the localized
// name for the given code.
std::string NPCFactory::TraderName(const std::string& traiderNameCode) {
    return "<color=yellow>" + L::Localize("Creatures.Traider") + "  </color>\n " + L::Localize(traiderNameCode);
}

void NPCFactory::Inject(engine::Container& container) {
    DropManager* drops = container.TryResolve<DropManager>();
    // Only the drop manager has a fallback outside the container; the other services are passed on
    // as TryResolve answers them.
    if (!drops) drops = DropManager::Instance();
    Init(drops, container.TryResolve<StashUI>(), container.TryResolve<InventorySystemController>(),
         container.TryResolve<::greyfen::UIGlobalController>(), container.TryResolve<SceneUnits>());
}

// Stores the services without using them. They are read when a local NPC is initialised, so this
// must run before such a spawn.
void NPCFactory::Init(DropManager* drops, StashUI* stash, InventorySystemController* controller,
                      ::greyfen::UIGlobalController* switchboard, SceneUnits* units) {
    dropManager = drops;
    stashUI = stash;
    isc = controller;
    UIGlobalController = switchboard;
    sceneunits = units;
}

// Takes the first factory in scene order and skips scenes that are unloading, so during a scene
// change the outgoing factory is not picked.
NPCFactory* NPCFactory::Find() {
    if (!engine::Engine::Exists()) return nullptr;
    const engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
        const engine::Scene& scene = scenes.SceneAt(i);
        if (scene.Unloading()) continue;
        if (NPCFactory* factory = scene.FindComponent<NPCFactory>(true)) return factory;
    }
    return nullptr;
}

// The root count is tested before Root(0) is read. On nullptr, Create gives up on a local NPC.
engine::SceneObject* NPCFactory::Parent() const {
    engine::Scene& scene = Owner().GetScene();
    if (scene.Unloading() || scene.RootCount() == 0) return nullptr;
    return &scene.Root(0);
}

// Returns without handing back the NPC, since an online spawn finishes only after a wait. The
// routine takes its own copy of the path and holds the spawner and fire as Refs, so it can tell
// when either has gone.
void NPCFactory::Spawn(const std::string& prefab, StalkerNPCSpawner* spawner, engine::SceneObject* campFire) {
    StartTask(SpawnRoutine(prefab, spawner, campFire));
}

// Handler of the OnDead event that SpawnRoutine subscribes to. A unit that is not in `made_` is
// ignored, because its template path is unknown. The entry is copied, not moved: it stays in
// `made_`, so a revived unit can be found again at its next death.
void NPCFactory::ReturnToPool(Entity* dead) {
    auto* unit = dynamic_cast<NPC*>(dead);
    if (!unit) return;
    ForgetGone();
    const auto made =
        std::find_if(made_.begin(), made_.end(), [unit](const Pooled& entry) { return entry.npc.Get() == unit; });
    if (made == made_.end()) return;
    npcPool.push_back(*made);
}

// Prunes `made_` only. It runs before each lookup and each append, so entries of destroyed NPCs do
// not pile up.
void NPCFactory::ForgetGone() {
    std::erase_if(made_, [](const Pooled& entry) { return !entry.npc; });
}

// Answers the new NPC, or nullptr on failure. Offline units and local ones are made without
// waiting, under the scene's first root.
engine::Task<NPC*> NPCFactory::Create(std::string prefab, glm::vec2 point, bool spawnedLocally) {
    if (Online() && !spawnedLocally) {
        const engine::Ref<NPCFactory> self{this};
        co_await engine::Milliseconds(kOnlineWaitMs);
        engine::RoomService* rooms = Rooms();
        // The wait may outlive the factory, the room or this client's role as master, so all are
        // tested again. `self` comes first, and the online branch touches no instance member after
        // the wait.
        if (!self || !rooms || !rooms->InRoom() || !rooms->IsMasterClient()) {
            engine::Log::Warning("{} is not spawned: the room or the master client's part went during the wait",
                                 prefab);
            co_return nullptr;
        }
        engine::SceneObject* made = rooms->InstantiateRoomObject(TemplateName(prefab), point);
        NPC* unit = made ? made->GetComponent<NPC>() : nullptr;
        if (!unit) {
            // An object without an NPC component is removed through the room service that made it,
            // so no stray room object is left behind.
            if (made) rooms->Destroy(*made);
            engine::Log::Error("Failed to instantiate NPC! {}", prefab);
        }
        co_return unit;
    }
    engine::SceneObject* parent = Parent();
    if (!parent) co_return nullptr;
    try {
        engine::SceneObject& made = engine::Instantiate(prefab, *parent, point);
        NPC* unit = made.GetComponent<NPC>();
        if (!unit) {
            made.Destroy();
            engine::Log::Error("Failed to instantiate NPC! {} is no NPC", prefab);
        }
        co_return unit;
    } catch (const std::exception& fault) {
        // A failed load ends as a logged nullptr, so SpawnRoutine has one failure case to handle.
        engine::Log::Error("Failed to instantiate NPC! {}", fault.what());
        co_return nullptr;
    }
}

engine::Task<> NPCFactory::SpawnRoutine(std::string prefab, engine::Ref<StalkerNPCSpawner> spawner,
                                        engine::Ref<engine::SceneObject> campFire) {
    if (prefab.empty() || !spawner) co_return;
    // What the template makes is read from its file: another kind of unit is never made, and one that lives on
    // this client only is never a room object.
    const Kind kind = KindOf(prefab);
    if (!kind.npc) {
        if (kind.readable) engine::Log::Warning("{} makes no NPC: nothing is spawned for it", prefab);
        co_return;
    }
    // Everything needed from the spawner is read before Create can wait; nothing below touches the
    // spawner, which may be gone by then. A view id of -1 means that it has no network view.
    const glm::vec2 point = spawner->GetSpawnPosition();
    const int difficulty = spawner->difficulty;
    int spawnerViewId = -1;
    if (const auto* view = spawner->Owner().GetComponent<engine::NetworkView>())
        spawnerViewId = static_cast<int>(view->ViewId());

    NPC* unit = nullptr;
    // The pool is matched on the exact template path. A revived unit skips Create and its online
    // wait, and it is neither listed nor subscribed again, since both still hold from when it was
    // made.
    const auto pooled =
        std::find_if(npcPool.begin(), npcPool.end(), [&prefab](const Pooled& entry) { return entry.prefab == prefab; });
    if (pooled != npcPool.end() && pooled->npc) {
        unit = pooled->npc.Get();
        // The unit is taken out before this erase, which invalidates the iterator.
        npcPool.erase(pooled);
    } else {
        unit = co_await Create(prefab, point, kind.spawnedLocally);
        // A null result also covers a factory destroyed during the wait, so members may be used
        // only after this test.
        if (!unit) co_return;
        ForgetGone();
        made_.push_back({unit, prefab});
        unit->OnDead.Add(this, &NPCFactory::ReturnToPool);
    }
    npc = unit;
    // A revived unit would otherwise stay where it was left; a new one was already made at this
    // point.
    unit->Owner().SetPosition(point);

    // Facing: left of the fire the doll keeps its scale, elsewhere it is mirrored.
    if (engine::SceneObject* body = unit->doll.Get()) {
        const engine::SceneObject* fire = campFire.Get();
        if (!fire || point.x >= fire->Position().x) {
            glm::vec2 scale = body->LocalScale();
            scale.x = -scale.x;
            body->SetLocalScale(scale);
        }
        unit->FlipDollInRightSide(body->LocalScale().x > 0);
    }

    std::string name = NameGetter::GetNpcName(unit->Fraction());
    const TraiderNPC* trader = unit->Owner().GetComponent<TraiderNPC>();
    if (trader) name = TraderName(trader->TraiderNameCode);
    auto* own = dynamic_cast<NPCStats*>(unit->stats.Get());
    if (own) own->Init(name);

    const std::optional<Band> band = BandOf(difficulty);
    // Chances are written only for a humanoid that is no notice board and whose difficulty has a
    // band. Its equipment reference is looked up on the owner if not yet set.
    if (!unit->IsNoticeBoard)
        if (auto* body = dynamic_cast<Humanoid*>(unit); body && band) {
            if (!body->NPCEquipment) body->NPCEquipment = unit->Owner().GetComponent<NPCEquipment>();
            if (NPCEquipment* equipment = body->NPCEquipment.Get()) {
                equipment->dropWeaponChance = band->weapon;
                equipment->dropConsumableChance = band->consumable;
                equipment->dropArtifactChance = band->artifact;
                equipment->dropClothesChance = band->clothes;
            }
        }
    if (band) {
        const int level = Dice::Rnd(band->minLevel, band->maxLevel + 1);
        if (BaseStats* block = unit->stats.Get())
            block->SetLevel(std::make_shared<StatsSystem::Attribute>("Level", level));
        // The level is kept twice for an NPCStats block, as the attribute set above and as this
        // plain field, so both must change together.
        if (own) own->level = level;
        unit->UpdateLevelText(own);
    }

    // Online every client ends with this name; a trader keeps its title.
    const std::string second = NameGetter::GetNpcName(unit->Fraction());
    // A local unit is initialised here even while online, since it is no room object. Any other
    // online unit needs a network view to carry the call.
    if (!Online() || unit->IsSpawnedLocally) {
        unit->Initialize(dropManager.Get(), stashUI.Get(), isc.Get(), UIGlobalController.Get(), sceneunits.Get(),
                         nullptr);
        // Online "InitOnline" shows the name; here it is shown at once, as the enemy factory shows its creatures'.
        unit->UpdateCreatureNameLabel(name);
    } else if (engine::NetworkView* view = unit->Owner().GetComponent<engine::NetworkView>()) {
        view->Call("InitOnline", engine::protocol::CallTarget::allBuffered, trader ? name : second, unit->LevelNumber(),
                   spawnerViewId);
    } else {
        engine::Log::Error("{} has no network view: \"InitOnline\" is not sent", unit->Owner().Name());
    }
}

}  // namespace greyfen
