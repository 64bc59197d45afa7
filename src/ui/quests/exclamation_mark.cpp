/*
 * Keeps the quest sign and its mini-map icon on the target of the current main step. Quest changes
 * and scene loads start a delayed Move, which hides the marker, works out the target from nothing
 * and shows it again if one is found. A place is set once, while an NPC is remembered in target_
 * and followed by LateUpdate as long as tracking_ is set. If the wanted NPC is not found, a
 * delayed retry calls Move again.
 */
#include "ui/quests/exclamation_mark.h"

#include "core/events/global_events.h"
#include "core/events/quest_events.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "npc/npc.h"
#include "quests/main_quests/main_quest_manager.h"
#include "quests/main_quests/steps/find_npc_quest_step.h"
#include "quests/main_quests/steps/kill_npc_quest_step.h"
#include "quests/main_quests/steps/talk_to_npc_quest_step.h"
#include "quests/main_quests/steps/visit_location_quest_step.h"

#include <string>

namespace greyfen {
namespace {

// The entity name of the NPC that the step is about, or empty.
std::string NpcOf(const QuestStep& step) {
    // The step's concrete type decides which field names the NPC. Other step types give an empty
    // name, on which Move leaves the marker hidden.
    if (const auto* talk = dynamic_cast<const TalkToNpcQuestStep*>(&step))
        return QuestStep::EntityNameOf(talk->NpcToTalkTo);
    if (const auto* find = dynamic_cast<const FindNpcQuestStep*>(&step))
        return QuestStep::EntityNameOf(find->NpcToFind);
    if (const auto* kill = dynamic_cast<const KillNpcQuestStep*>(&step))
        return QuestStep::EntityNameOf(kill->npcToKill);
    return {};
}

}  // namespace

void ExclamationMark::Describe(engine::Schema<ExclamationMark>& schema) {
    schema.Optional("spriteRenderer", &ExclamationMark::spriteRenderer);
    schema.Optional("minimapIcon", &ExclamationMark::minimapIcon);
}

void ExclamationMark::OnCreate() {
    GlobalEvents::QuestEvents().OnQuestStateChanged.Add(this, &ExclamationMark::OnQuestStateChanged);
    if (engine::Engine::Exists())
        engine::Engine::Current().Scenes().OnSceneLoaded.Add(this, &ExclamationMark::OnSceneLoaded);
    Show(false);
}

void ExclamationMark::OnDestroy() {
    GlobalEvents::QuestEvents().OnQuestStateChanged.Remove(this, &ExclamationMark::OnQuestStateChanged);
    if (engine::Engine::Exists())
        engine::Engine::Current().Scenes().OnSceneLoaded.Remove(this, &ExclamationMark::OnSceneLoaded);
}

// Events close together each start their own task. That does no harm to the result, because every
// Move starts over from the state it finds.
void ExclamationMark::OnQuestStateChanged(MainQuest*) { StartTask(MoveLater()); }

void ExclamationMark::OnSceneLoaded(engine::Scene&) { StartTask(MoveLater()); }

engine::Task<> ExclamationMark::MoveLater() {
    co_await engine::Milliseconds(kMoveDelayMs);
    Move();
}

engine::Task<> ExclamationMark::LookAgainLater() {
    co_await engine::Milliseconds(kLookAgainMs);
    // Cleared before Move, so that Move can plan the next look if the NPC is still missing;
    // cleared after it, the flag would stop the retries after the first.
    lookingAgain_ = false;
    Move();
}

void ExclamationMark::Move() {
    // Hidden and forgotten first, so that every early return below leaves no marker at an old
    // target.
    Show(false);
    target_.Reset();
    tracking_ = false;
    const MainQuestManager* manager = MainQuestManager::Instance();
    const QuestStep* step = manager ? manager->GetCurrentMainStepInChildren() : nullptr;
    if (!step || step->IsFinished) return;
    if (const auto* visit = dynamic_cast<const VisitLocationQuestStep*>(step)) {
        // The place lies in the step's sector: elsewhere its point means nothing.
        const engine::Scene* sector =
            visit->sector.empty() ? nullptr : engine::Engine::Current().Scenes().Find(visit->sector);
        // A step without a sector name is placed at once. With one, the marker stays hidden while
        // that scene is not loaded or is on its way out; the next scene load tries again.
        if (!visit->sector.empty() && (!sector || sector->Unloading())) return;
        Show(true);
        PlaceAt(visit->markPoint, visit->markPoint);
        return;
    }
    const std::string wanted = NpcOf(*step);
    if (wanted.empty()) return;
    for (NPC* npc : engine::Engine::Current().Scenes().FindComponents<NPC>()) {
        if (npc->IsDead || npc->EntityName != wanted) continue;
        target_ = npc;  // with several, the last one keeps the sign
    }
    if (NPC* npc = target_.Get()) {
        tracking_ = true;
        Show(true);
        // The sign stands above the NPC and the icon on it: for an NPC at (10, 4), the sign goes
        // to (10, 10) and the icon to (10, 4).
        PlaceAt(npc->GetPosition() + glm::vec2(0, kHeightOverNpc), npc->GetPosition());
    } else if (!lookingAgain_) {
        // The flag allows one pending retry at a time; without it, each event during the wait
        // would start another chain of looks.
        lookingAgain_ = true;
        StartTask(LookAgainLater());
    }
}

void ExclamationMark::LateUpdate() {
    // Not set for a place to visit, so a marker put at a fixed point stays where Move left it.
    if (!tracking_) return;
    const NPC* npc = target_.Get();
    if (!npc || npc->IsDead) {
        // Its NPC went (it died, or its scene closed): the sign goes with it until the next move.
        tracking_ = false;
        target_.Reset();
        Show(false);
        return;
    }
    PlaceAt(npc->GetPosition() + glm::vec2(0, kHeightOverNpc), npc->GetPosition());
}

bool ExclamationMark::Shown() const {
    const engine::SpriteRenderer* sign = spriteRenderer.Get();
    return sign && sign->Owner().ActiveInHierarchy();
}

void ExclamationMark::Show(bool shown) {
    for (engine::SpriteRenderer* sprite : {spriteRenderer.Get(), minimapIcon.Get()})
        if (sprite) sprite->Owner().SetActive(shown);
}

void ExclamationMark::PlaceAt(glm::vec2 sign, glm::vec2 icon) {
    if (engine::SpriteRenderer* mark = spriteRenderer.Get()) mark->Owner().SetPosition(sign);
    if (engine::SpriteRenderer* mapIcon = minimapIcon.Get()) mapIcon->Owner().SetPosition(icon);
}

}  // namespace greyfen
