/*
 * Makes NPCs for spawn zones and for quests. The three spawn routines share one path: Create makes
 * the object, at once when offline or as a room object after a wait when connected; then the stat
 * block is built, the state machine gets its patrol points, the level is settled, and the NPC is
 * initialized directly or by the "InitOnline" call before Register resets its machine and lists
 * it. That order matters, because the call carries the level and name settled before it. Whether
 * the factory may create in a room hangs on hasJoined and on owning its network view.
 */
#include "npc/spawn/enemy_factory.h"

#include "core/helpers/dice.h"
#include "core/helpers/rounding.h"
#include "core/state_machine/state_machine.h"
#include "core/text/localize.h"
#include "engine/assets/instantiate.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/ui/ui_text.h"
#include "inventory/drops/drop_manager.h"
#include "model/items/rarity_config.h"
#include "model/stats/attribute.h"
#include "model/stats/formula_stat.h"
#include "model/stats/requirement.h"
#include "npc/name_getter.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "npc/spawn/npc_container.h"
#include "npc/spawn/spawn_zone.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "quests/fractions/fraction.h"
#include "ui/labels/level_text.h"

#include <filesystem>
#include <stdexcept>

namespace greyfen {
namespace {

/// The faction-bot form's level bands: the top of the band's rarity and the health added to the level.
struct BotBand {
    RarityConfig::RarityType rarity;
    // A band 2 bot that draws level 30 ends with a health of 230.
    float health;
};

// The cases have to match those of DrawLevel: a difficulty known here but not there would give the
// bot level 0. Without a band the bot keeps the level, rarity and health it has.
std::optional<BotBand> BandOf(int difficulty) {
    switch (difficulty) {
        case 1:
            return BotBand{RarityConfig::RarityType::Common, 100};
        case 2:
            return BotBand{RarityConfig::RarityType::Rare, 200};
        case 3:
            return BotBand{RarityConfig::RarityType::Legend, 600};
        case 4:
            return BotBand{RarityConfig::RarityType::Mythical, 1500};
        default:
            return std::nullopt;
    }
}

/// A room knows a template by its file name.
std::string TemplateName(const std::string& path) { return std::filesystem::path(path).stem().string(); }

engine::RoomService* Rooms() { return engine::RoomService::Find(); }

bool Online() {
    const engine::RoomService* rooms = Rooms();
    return rooms && rooms->IsConnected();
}

NPCStats* OwnStats(NPC& npc) { return dynamic_cast<NPCStats*>(npc.stats.Get()); }

std::vector<glm::vec2> PatrolPoints(const SpawnZone& zone) {
    std::vector<glm::vec2> points;
    points.reserve(EnemyFactory::kPatrolPoints);
    for (int i = 0; i < EnemyFactory::kPatrolPoints; ++i) points.push_back(zone.GetRandomPointInSpawnZone());
    return points;
}

/// The faction's shown name above the NPC's own: "Fractions." and the faction's name, a line break, the name.
void ShowFactionName(NPC& npc, const std::string& name) {
    engine::UiText* label = npc.CreatureNameLabel.Get();
    const auto faction = npc.Fraction();
    if (!label || !faction) return;
    label->SetText(L::Localize("Fractions." + faction->fractionName) + "\n" + name);
}

}  // namespace

void EnemyFactory::Describe(engine::Schema<EnemyFactory>& schema) {
    schema.Optional("dropManager", &EnemyFactory::dropManager);
}

void EnemyFactory::Inject(engine::Container& container) {
    DropManager* drops = container.TryResolve<DropManager>();
    if (!drops) drops = DropManager::Instance();
    Init(drops);
}

void EnemyFactory::Init(DropManager* drops) {
    if (drops) dropManager = drops;
}

void EnemyFactory::OnEnable() {
    engine::RoomService* rooms = Rooms();
    if (!rooms) return;
    // A factory of a scene loaded while in a room never hears the join itself.
    hasJoined = rooms->InRoom();
    rooms->OnJoinedRoom.Add(this, &EnemyFactory::OnJoinedRoom);
    rooms->OnLeftRoom.Add(this, &EnemyFactory::OnLeftRoom);
}

void EnemyFactory::OnDisable() {
    engine::RoomService* rooms = Rooms();
    if (!rooms) return;
    rooms->OnJoinedRoom.Remove(this, &EnemyFactory::OnJoinedRoom);
    rooms->OnLeftRoom.Remove(this, &EnemyFactory::OnLeftRoom);
}

EnemyFactory* EnemyFactory::Find() {
    if (!engine::Engine::Exists()) return nullptr;
    const engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
        const engine::Scene& scene = scenes.SceneAt(i);
        if (scene.Unloading()) continue;
        if (EnemyFactory* factory = scene.FindComponent<EnemyFactory>(true)) return factory;
    }
    return nullptr;
}

// The upper bound is not drawn: difficulty 1 gives 1 to 19, 2 gives 20 to 49, 3 gives 50 to 199
// and 4 gives 200 to 499. Zero means no draw and is not a level.
int EnemyFactory::DrawLevel(int difficulty) {
    switch (difficulty) {
        case 1:
            return Dice::Rnd(1, 20);
        case 2:
            return Dice::Rnd(20, 50);
        case 3:
            return Dice::Rnd(50, 200);
        case 4:
            return Dice::Rnd(200, 500);
        default:
            return 0;
    }
}

// Difficulty 4 is not reached from a player's level: Mythical players share 3 with Legend. A
// rarity outside the four keeps the current difficulty.
int EnemyFactory::DifficultyForPlayerLevel(int level, int current) {
    switch (RarityConfig::GetRarityTypeByLevel(level)) {
        case RarityConfig::RarityType::Common:
            return 1;
        case RarityConfig::RarityType::Rare:
            return 2;
        case RarityConfig::RarityType::Legend:
        case RarityConfig::RarityType::Mythical:
            return 3;
        default:
            return current;
    }
}

// New NPCs hang under the first root of the factory's own scene, so they share that scene; null
// stops the spawn.
engine::SceneObject* EnemyFactory::Parent() const {
    engine::Scene& scene = Owner().GetScene();
    if (scene.Unloading() || scene.RootCount() == 0) return nullptr;
    return &scene.Root(0);
}

// Offline, creating is open to this client. When connected, the factory's view must belong to it,
// which keeps several clients from each making the same NPC.
bool EnemyFactory::MayCreate() const {
    const engine::RoomService* rooms = Rooms();
    if (!rooms || !rooms->IsConnected()) return true;
    const engine::NetworkView* view = Owner().GetComponent<engine::NetworkView>();
    return hasJoined && rooms->InRoom() && view && view->IsMine();
}

// The text and the zone reference are taken by value, since the caller's own may be gone when the
// coroutine resumes after its wait.
engine::Task<NPC*> EnemyFactory::Create(std::string npcToSpawn, glm::vec2 point, engine::Ref<SpawnZone> spawnZone,
                                        bool zoneRequired) {
    engine::SceneObject* parent = Parent();
    if (!parent) co_return nullptr;
    if (!Online()) {
        try {
            engine::SceneObject& made = engine::Instantiate(npcToSpawn, *parent, point);
            NPC* npc = made.GetComponent<NPC>();
            if (!npc) {
                made.Destroy();
                engine::Log::Error("Failed to instantiate NPC! {} is no NPC", npcToSpawn);
                co_return nullptr;
            }
            npc->Owner().SetPosition(point);
            co_return npc;
        } catch (const std::exception& fault) {
            engine::Log::Error("Failed to instantiate NPC! {}", fault.what());
            co_return nullptr;
        }
    }
    if (!MayCreate()) {
        engine::Log::Warning(
            "{} cannot be spawned: the room is not joined or the factory's network view is missing "
            "or not this client's",
            npcToSpawn);
        co_return nullptr;
    }
    // The quest form's task belongs to its caller, so the factory itself may go during the wait.
    const engine::Ref<EnemyFactory> self{this};
    // Nothing found before this wait can be relied on after it. The self reference turns null when
    // the factory is destroyed and is tested before the first use of a member.
    co_await engine::Milliseconds(kOnlineWaitMs);
    if (!self) co_return nullptr;
    // The room, the mastership, the scene or the zone may have gone during the wait.
    parent = Parent();
    if (!Online() || !MayCreate() || !parent || (zoneRequired && !spawnZone)) {
        engine::Log::Warning(
            "{} is not spawned: the room, the master client's part, the scene or the zone went "
            "during the wait",
            npcToSpawn);
        co_return nullptr;
    }
    engine::RoomService* rooms = Rooms();
    engine::SceneObject* made = rooms->InstantiateRoomObject(TemplateName(npcToSpawn), point);
    NPC* npc = made ? made->GetComponent<NPC>() : nullptr;
    if (!npc) {
        // A room object is taken back through the room service, not by its own Destroy as offline.
        if (made) rooms->Destroy(*made);
        engine::Log::Error("Failed to instantiate NPC! {}", npcToSpawn);
        co_return nullptr;
    }
    made->SetParent(parent);
    made->SetPosition(point);
    co_return npc;
}

// Replaces the level attribute, so formulas built by NPCStats::Init keep following the earlier
// one. WriteLevel then carries the number to the level field, which NPCStats reads when it
// rebuilds, and to the label.
void EnemyFactory::SetLevel(NPC& npc, int level) {
    BaseStats* stats = npc.stats.Get();
    if (!stats) return;
    stats->SetLevel(std::make_shared<StatsSystem::Attribute>("Level", level));
    WriteLevel(npc);
}

void EnemyFactory::WriteLevel(NPC& npc) {
    NPCStats* own = OwnStats(npc);
    if (!own) return;
    own->level = npc.LevelNumber();
    if (engine::UiText* label = own->levelText.Get()) label->SetText(RarityLevelText(own->level, own->Rarity));
}

void EnemyFactory::SendInitOnline(NPC& npc, const std::string& name, SpawnZone* zone, int zoneViewId) {
    engine::NetworkView* view = npc.Owner().GetComponent<engine::NetworkView>();
    if (!view) {
        engine::Log::Error("{} has no network view: \"InitOnline\" is not sent", npc.Owner().Name());
        return;
    }
    // A given zone overrides the id passed in, so the zone forms can pass -1; the quest form has
    // no zone and sends its caller's id as it is.
    if (zone) {
        const engine::NetworkView* zoneView = zone->Owner().GetComponent<engine::NetworkView>();
        if (!zoneView) {
            engine::Log::Error("the spawn zone {} has no network view: \"InitOnline\" is not sent",
                               zone->Owner().Name());
            return;
        }
        zoneViewId = static_cast<int>(zoneView->ViewId());
    }
    // The level is read at this moment, so it must be settled first. The buffered target is meant
    // to reach players who join later as well.
    view->Call("InitOnline", engine::protocol::CallTarget::allBuffered, name, npc.LevelNumber(), zoneViewId);
}

void EnemyFactory::Register(NPC& npc) {
    // The reset needs the states that InitStates made, so this runs at the end of a spawn.
    if (StateMachine* machine = npc._stateMachine.Get()) machine->ResetAll();
    if (NPCContainer* registry = NPCContainer::Instance()) registry->AddNPC(&npc);
}

// ---- zone creatures -----------------------------------------------------------------------------------------

void EnemyFactory::Spawn(const std::string& npcToSpawn, SpawnZone* spawnZone) {
    StartTask(SpawnRoutine(npcToSpawn, spawnZone));
}

engine::Task<> EnemyFactory::SpawnRoutine(std::string npcToSpawn, engine::Ref<SpawnZone> spawnZone) {
    if (npcToSpawn.empty()) {
        engine::Log::Error("npcToSpawn is null!");
        co_return;
    }
    if (!spawnZone) {
        engine::Log::Error("spawnZone is null!");
        co_return;
    }
    const glm::vec2 point = spawnZone->GetRandomPointInSpawnZone();
    if (!Parent()) co_return;
    NPC* npc = co_await Create(npcToSpawn, point, spawnZone, true);
    // The zone is looked up again, since it may have been destroyed while Create waited.
    SpawnZone* zone = spawnZone.Get();
    if (!npc || !zone) co_return;
    const std::vector<glm::vec2> points = PatrolPoints(*zone);
    // Init runs before the level is drawn, so its sight, regeneration and speed formulas stay on
    // the block's starting level when SetLevel puts in another below, until a rebuild in a room.
    if (NPCStats* stats = OwnStats(*npc)) stats->Init("Enemy");
    if (StateMachine* machine = npc->_stateMachine.Get())
        machine->InitStates(points);
    else
        engine::Log::Error("NPC state machine is null! ({})", npc->Owner().Name());
    // A zone difficulty outside 1 to 4 draws 0, and the level from Init stays.
    if (const BaseStats* stats = npc->stats.Get(); stats && stats->IsRandomLevel)
        if (const int level = DrawLevel(zone->difficulty); level > 0) SetLevel(*npc, level);
    if (Online())
        SendInitOnline(*npc, npc->EntityName, zone, -1);
    else
        npc->Initialize(dropManager.Get(), nullptr, nullptr, nullptr, nullptr, zone);
    Register(*npc);
}

// ---- zone faction bots --------------------------------------------------------------------------------------

void EnemyFactory::SpawnBot(const std::string& npcToSpawn, SpawnZone* spawnZone,
                            std::shared_ptr<const Fraction> faction) {
    StartTask(SpawnBotRoutine(npcToSpawn, spawnZone, std::move(faction)));
}

engine::Task<> EnemyFactory::SpawnBotRoutine(std::string npcToSpawn, engine::Ref<SpawnZone> spawnZone,
                                             std::shared_ptr<const Fraction> faction) {
    SpawnZone* zone = spawnZone.Get();
    if (npcToSpawn.empty() || !zone) co_return;
    // The new difficulty is written into the zone, so it stays for later spawns there. A player
    // level in the Rare band, for example, sets it to 2.
    if (zone->IsAutoLeveling)
        if (const Character* character = PlayerFactory::LocalCharacter(); character && character->stats)
            if (const auto level = character->stats->Level())
                zone->difficulty = DifficultyForPlayerLevel(TruncateToInt(level->Value()), zone->difficulty);
    const glm::vec2 point = zone->GetRandomPointInSpawnZone();
    NPC* npc = co_await Create(npcToSpawn, point, spawnZone, true);
    zone = spawnZone.Get();
    if (!npc || !zone) co_return;
    const std::vector<glm::vec2> points = PatrolPoints(*zone);
    NPCStats* stats = OwnStats(*npc);
    if (stats) stats->Init("Enemy");
    if (StateMachine* machine = npc->_stateMachine.Get()) machine->InitStates(points);
    // The faction must be set before the name is looked up, as the name is chosen by the NPC's
    // faction.
    npc->SetFraction(faction);
    const std::string name = NameGetter::GetNpcName(npc->Fraction());
    if (stats) {
        if (stats->IsRandomLevel)
            if (const auto band = BandOf(zone->difficulty)) {
                // A draw of 120 at difficulty 3 gives a Legend bot with a health of 120 + 600 =
                // 720.
                const int level = DrawLevel(zone->difficulty);
                SetLevel(*npc, level);
                stats->Rarity = band->rarity;
                stats->health = static_cast<float>(level) + band->health;
            }
        // The bot's health follows its own figure, and each tick brings back 100.
        StatsSystem::Attribute* levelStat = stats->Level().get();
        auto maximum = std::make_unique<StatsSystem::FormulaStat>(
            [stats] { return stats->health; }, std::initializer_list<StatsSystem::Attribute*>{levelStat});
        auto health =
            std::make_unique<StatsSystem::Requirement>("Health", engine::Color{1, 0, 0, 1}, *maximum, nullptr);
        // The tick method keeps a bare pointer to the need that owns it. Moving the unique_ptr
        // into the block leaves the need where it is, so the pointer stays good as long as the
        // method exists.
        StatsSystem::Requirement* need = health.get();
        health->OnTickMethod = [need] { need->ChangeCurrentValue(kBotHealthTick); };
        health->SetCurrentValue(maximum->Value());
        // SetHealth marks the need as given, so the block's online rebuild leaves this health and
        // its tick alone.
        stats->SetHealth(std::move(maximum), std::move(health));
        // When a level was drawn, SetLevel wrote the label before the band's rarity was set;
        // writing it again shows both.
        WriteLevel(*npc);
    }
    if (Online()) {
        SendInitOnline(*npc, name, zone, -1);
    } else {
        npc->Initialize(dropManager.Get(), nullptr, nullptr, nullptr, nullptr, zone);
        ShowFactionName(*npc, name);
    }
    Register(*npc);
}

// ---- quest NPCs ---------------------------------------------------------------------------------------------

engine::Task<NPC*> EnemyFactory::SpawnBot(std::string npcToSpawn, glm::vec2 spawnPosition, int spawnZoneViewId) {
    // Create also gives null when the factory has gone during the wait, so the test below stands
    // before any use of its members.
    NPC* npc = npcToSpawn.empty() ? nullptr : co_await Create(npcToSpawn, spawnPosition, {}, false);
    if (!npc) {
        engine::Log::Info("Npc is null");
        co_return nullptr;
    }
    npc->Owner().SetPosition(spawnPosition);
    // Every patrol point is the spawn position itself, so a quest NPC is given nowhere else to
    // patrol.
    const std::vector<glm::vec2> points(kPatrolPoints, spawnPosition);
    NPCStats* stats = OwnStats(*npc);
    if (stats) stats->Init("Enemy");
    if (StateMachine* machine = npc->_stateMachine.Get()) machine->InitStates(points);
    npc->SetFraction(npc->Fraction());
    const std::string name = NameGetter::GetNpcName(npc->Fraction());
    // Draws 1 to 18, without regard to any zone's difficulty.
    if (const BaseStats* block = npc->stats.Get(); block && block->IsRandomLevel) SetLevel(*npc, Dice::Rnd(1, 19));
    WriteLevel(*npc);
    ShowFactionName(*npc, name);
    if (Online())
        SendInitOnline(*npc, name, nullptr, spawnZoneViewId);
    else
        npc->Initialize(dropManager.Get(), nullptr, nullptr, nullptr, nullptr, nullptr);
    Register(*npc);
    co_return npc;
}

}  // namespace greyfen
