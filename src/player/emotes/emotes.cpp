/*
 * Plays an emote on the local character: a public method hands its trigger name to Play, which
 * closes the choice panel and starts the Emote routine. The routine hides the controls and raises
 * a flag on the character's PlayerAnimation, waits kDuration seconds, then undoes both. OnDisable
 * does the same undoing for an emote cut short.
 */
#include "player/emotes/emotes.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "player/animation/player_animation.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

namespace greyfen {
namespace {

PlayerAnimation* LocalAnimation() {
    Character* local = PlayerFactory::LocalCharacter();
    return local ? local->PlayerAnimation.Get() : nullptr;
}

}  // namespace

void Emotes::PlayHiEmote() { Play("Hi"); }
void Emotes::PlayCheers() { Play("Cheers"); }
void Emotes::PlaySorrow() { Play("Tragedy"); }

void Emotes::ToggleEmotesPanel() {
    if (auto* panel = emotesPanel.Get()) panel->SetActive(!panel->ActiveSelf());
}

void Emotes::Play(std::string trigger) {
    if (auto* panel = emotesPanel.Get()) panel->SetActive(false);
    const PlayerAnimation* animation = LocalAnimation();
    // Emote raises this same flag, so a choice made 1 s into a 2 s emote is dropped, not queued.
    if (animation && animation->IsUninterrubtableAnimationPlaying) return;
    StartRoutine(Emote(std::move(trigger)));
}

void Emotes::ShowControls(bool shown) {
    if (auto* stick = joystick.Get()) stick->SetActive(shown);
    if (auto* exit = exitButton.Get()) exit->SetActive(shown);
}

engine::Routine Emotes::Emote(std::string trigger) {
    PlayerAnimation* animation = LocalAnimation();
    engine::Animator* animator = animation ? animation->GetAnimator() : nullptr;
    // Everything is checked before anything is hidden, so leaving here needs no undoing.
    if (!joystick || !exitButton || !animation || !animator) co_return;
    ShowControls(false);
    animation->IsUninterrubtableAnimationPlaying = true;
    animator->SetTrigger(trigger);
    co_await engine::Seconds(kDuration);
    ShowControls(true);
    // Looked up afresh, since the character may have gone or been replaced during the wait and the
    // earlier pointer with it.
    if (auto* still = LocalAnimation()) still->IsUninterrubtableAnimationPlaying = false;
}

void Emotes::OnDisable() {
    ShowControls(true);
    if (auto* animation = LocalAnimation()) animation->IsUninterrubtableAnimationPlaying = false;
}

void Emotes::Describe(engine::Schema<Emotes>& schema) {
    schema.Optional("joystick", &Emotes::joystick);
    schema.Optional("exitButton", &Emotes::exitButton);
    schema.Optional("emotesPanel", &Emotes::emotesPanel);
    schema.Action("ToggleEmotesPanel", &Emotes::ToggleEmotesPanel);
    schema.Action("PlayHiEmote", &Emotes::PlayHiEmote);
    schema.Action("PlayCheers", &Emotes::PlayCheers);
    schema.Action("PlaySorrow", &Emotes::PlaySorrow);
}

}  // namespace greyfen
