/*
 * Shows a text over an NPC or prop for a set time, with one display routine at a time.
 * PlayDialogue starts Show, which puts the text up, waits and hides it; the trigger feeds it a
 * localized greeting when a Character enters.
 */
#include "quests/dialogue/dialogue_bubble_npc.h"

#include "core/text/localize.h"
#include "engine/assets/asset_store.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "player/character/character.h"
#include "quests/dialogue/bubble_text.h"

namespace greyfen {

void DialogueBubbleNPC::Describe(engine::Schema<DialogueBubbleNPC>& schema) {
    schema.Optional("dialogueBubble", &DialogueBubbleNPC::dialogueBubble);
    schema.Optional("bubbleText", &DialogueBubbleNPC::bubbleText);
}

void DialogueBubbleNPC::Inject(engine::Container& context) { assets_ = context.TryResolve<engine::AssetStore>(); }

void DialogueBubbleNPC::OnDisable() {
    // Show may not reach its own Hide once the object is disabled, so the text is taken down here.
    display_ = {};
    Hide();
}

void DialogueBubbleNPC::PlayDialogue(const std::string& text, float duration) {
    // Without this stop, the earlier routine's Hide would cut the new text short: a 4 second text
    // replaced after 3 would hide its successor after 1.
    if (display_.Running()) StopRoutine(display_);
    display_ = StartRoutine(Show(text, duration));
}

engine::Routine DialogueBubbleNPC::Show(std::string text, float seconds) {
    bubble_text::ShowText(dialogueBubble.Get(), bubbleText.Get(), assets_, text);
    // Zero or negative seconds skip the wait, so the text is hidden at once.
    if (seconds > 0) co_await engine::Seconds(seconds);
    Hide();
}

void DialogueBubbleNPC::Hide() { bubble_text::HideText(dialogueBubble.Get(), bubbleText.Get()); }

void BubbleDialogueTrigger::Describe(engine::Schema<BubbleDialogueTrigger>& schema) {
    schema.Optional("connectedBubbleDialogue", &BubbleDialogueTrigger::connectedBubbleDialogue);
}

void BubbleDialogueTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().GetComponent<Character>()) return;
    if (auto* bubble = connectedBubbleDialogue.Get()) bubble->PlayDialogue(L::Localize(kGreeting), kSeconds);
}

}  // namespace greyfen
