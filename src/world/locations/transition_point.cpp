/*
 * Moves a character to the shelter within one scene while a panel hides the jump. Use checks the
 * quest, the shared lock and the connection, then starts a timed coroutine that fades in, moves
 * and fades out. The static isPressed locks all entrances; running_ marks the instance that holds
 * the lock, so that an idle entrance does not release it when destroyed.
 */
#include "world/locations/transition_point.h"

#include "core/popups/messenger.h"
#include "core/text/localize.h"
#include "engine/animation/sequence.h"
#include "engine/animation/tween_system.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "player/character/character.h"

namespace greyfen {

void TransitionPoint::Start() {
    if (travel::Connected()) Destroy();
}

void TransitionPoint::OnDestroy() {
    // A transition cut short (the scene left mid-way) would keep every entrance shut for the rest of the run.
    if (running_) isPressed = false;
    running_ = false;
    if (engine::Engine::Exists()) engine::TweenSystem::Of().Kill(*this);
}

void TransitionPoint::Use(Character* sender) {
    // The test for an unset function comes first, as calling an empty std::function throws.
    if (!IsQuestFinished || !IsQuestFinished(kShelterQuest)) {
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowInfoMessage(L::Localize("DescWords.Attention"), L::Localize("MainQuest.NoShelterKeyYet"));
        return;
    }
    if (isPressed || travel::Connected() || !sender) return;
    isPressed = true;
    running_ = true;
    StartTask(Transition(&sender->Owner()));
}

void TransitionPoint::FadePanel(float to) {
    if (!loadingPanel) return;
    engine::Ref<engine::UiImage> panel = loadingPanel;
    if (to > 0) panel->Owner().SetActive(true);
    auto& tweens = engine::TweenSystem::Of();
    auto& sequence = tweens.NewSequence(*this);
    if (to <= 0) sequence.AppendInterval(waitTimeAfterLoad);
    sequence.Append(tweens.To<float>(
        *this, [panel] { return panel ? panel->GetColor().a : 0.0f; },
        [panel](const float& alpha) {
            if (!panel) return;
            engine::Color color = panel->GetColor();
            color.a = alpha;
            panel->SetColor(color);
        },
        to, animationDuration));
}

engine::Task<> TransitionPoint::Transition(engine::Ref<engine::SceneObject> character) {
    // With the defaults a half is 1.5 s: the panel is opaque at 1 s, the move comes at 1.5 s, the
    // fade-out runs from 3.1 s to 4.1 s and the lock opens at 4.5 s. An animationDuration longer
    // than a half would let the jump show.
    const float half = transitionDuration / 2;
    FadePanel(1);
    co_await engine::Seconds(half);
    // Either object may have gone during the wait.
    if (character && shelterLocation) character->SetPosition(shelterLocation->Position());
    co_await engine::Seconds(half);
    FadePanel(0);
    co_await engine::Seconds(half);
    isPressed = false;
    running_ = false;
}

}  // namespace greyfen
