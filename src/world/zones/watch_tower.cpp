/*
 * Moves the driven character up a tower and down again, and lifts bots that touch its trigger. Use
 * chooses the direction by isInTower, which belongs to the tower and not to the character. Climb
 * and ClimbDown mirror each other step by step, so a change to one needs its reverse in the other.
 */
#include "world/zones/watch_tower.h"

#include "engine/nav/nav_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "model/stats/formula_stat.h"
#include "npc/bots/npc_bot.h"
#include "player/animation/player_animation.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "world/camera/camera_view_changer.h"
#include "world/zones/save_zone.h"

#include <stdexcept>

namespace greyfen {
namespace {

void MoveTo(Character& character, const engine::SceneObject* point) {
    // Without a point the character stays where it is, but the rest of the climb still takes
    // place.
    if (!point) return;
    character.Owner().SetPosition(point->Position());
}

void SetOnWood(Character& character, bool onWood) {
    if (PlayerAnimation* animation = character.PlayerAnimation.Get()) animation->IsOnWood = onWood;
}

}  // namespace

void WatchTower::Describe(engine::Schema<WatchTower>& schema) {
    schema.Optional("interactionType", &WatchTower::interactionType);
    schema.Optional("interactIcon", &WatchTower::interactIcon);
    schema.Optional("NotInterractable", &WatchTower::notInterractable);
    schema.Optional("inTowerPosition", &WatchTower::inTowerPosition);
    schema.Optional("exitPoint", &WatchTower::exitPoint);
    schema.Optional("colliders", &WatchTower::colliders);
}

void WatchTower::Start() {
    obstacle_ = Owner().GetComponent<engine::NavObstacle>();
    // One modifier is made per tower and kept, so that ClimbDown can take off the very one that
    // Climb added. Before Start has run there is none, and both skip the see distance.
    towerStatModifier =
        std::make_shared<StatsSystem::StatModifier>(kSeeDistanceBonus, StatsSystem::StatModType::Flat, 1);
    towerStatModifier->CurrentValue = kSeeDistanceBonus;
}

void WatchTower::Use(Character* sender) {
    // Only the character that this client drives climbs here; its own client moves any other.
    if (!sender || !sender->IsMine()) return;
    if (!isInTower)
        Climb(*sender);
    else
        ClimbDown(*sender);
}

void WatchTower::Climb(Character& sender) {
    engine::Log::Debug("Tower2");
    if (engine::NavObstacle* obstacle = obstacle_.Get()) obstacle->SetEnabled(true);
    isInTower = true;
    MoveTo(sender, inTowerPosition.Get());
    // Out of reach for everyone in the room, not only on this client.
    SaveZone::SetTargetable(sender, false);
    if (PlayerStats* stats = sender.Stats(); stats && stats->SeeDistance() && towerStatModifier)
        stats->SeeDistance()->AddModifier(towerStatModifier);
    // Comes after the modifier, so that whatever listens to the tool event finds the see distance
    // already changed.
    ToolChanged();
    SetOnWood(sender, true);
    ActivateColliders();
}

void WatchTower::ClimbDown(Character& sender) {
    engine::Log::Debug("Tower1");
    if (engine::NavObstacle* obstacle = obstacle_.Get()) obstacle->SetEnabled(false);
    isInTower = false;
    MoveTo(sender, exitPoint.Get());
    SaveZone::SetTargetable(sender, true);
    if (PlayerStats* stats = sender.Stats(); stats && stats->SeeDistance() && towerStatModifier)
        stats->SeeDistance()->RemoveModifier(*towerStatModifier);
    ToolChanged();
    SetOnWood(sender, false);
    DeactivateColliders();
}

void WatchTower::ToolChanged() {
    // No tool has changed: the event is raised by hand to make its listeners run again.
    if (ActiveTool* tool = ActiveTool::Singleton()) tool->OnActiveToolChanged.Raise();
    if (CameraViewChanger* camera = CameraViewChanger::Instance()) camera->SetOrtoSizeByWeapon();
}

// Throws rather than doing nothing, so a caller must not offer a second action on a tower.
void WatchTower::SecondAction() { throw std::logic_error("a watch tower has no second action"); }

void WatchTower::ActivateColliders() {
    if (engine::SceneObject* top = colliders.Get()) top->SetActive(true);
}

void WatchTower::DeactivateColliders() {
    if (engine::SceneObject* top = colliders.Get()) top->SetActive(false);
}

void WatchTower::OnTriggerEnter(engine::Collider& other) {
    // The collider may sit on a child of the bot, so the parents are searched too, and the bot's
    // own object is moved rather than the collider's.
    NPCBot* bot = other.Owner().GetComponentInParent<NPCBot>();
    engine::SceneObject* top = inTowerPosition.Get();
    if (!bot || !top) return;
    // This does not depend on isInTower: a bot goes up whether or not a character is there.
    bot->Owner().SetPosition(top->Position());
}

}  // namespace greyfen
