#include "quests/dialogue/dialogue_bubble.h"

#include "core/events/global_events.h"
#include "engine/assets/asset_store.h"
#include "engine/net/call_senders.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "quests/dialogue/bubble_text.h"

#include <cmath>
#include <limits>

namespace greyfen {
namespace {

bool InRoom() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom();
}

/// The longest wait a received duration may ask for: its milliseconds must fit a 32-bit count.
constexpr double kLongestSeconds = std::numeric_limits<std::int32_t>::max() / 1000.0;

}  // namespace

void DialogueBubble::Describe(engine::Schema<DialogueBubble>& schema) {
    schema.Optional("dialogueBubble", &DialogueBubble::dialogueBubble);
    schema.Optional("bubbleText", &DialogueBubble::bubbleText);
    schema.Optional("maxCharacters", &DialogueBubble::maxCharacters);
    schema.Remote("SyncDialogue", &DialogueBubble::SyncDialogueFromOwner);
}

void DialogueBubble::Inject(engine::Container& context) { assets_ = context.TryResolve<engine::AssetStore>(); }

void DialogueBubble::OnEnable() { GlobalEvents::OnSay.Add(this, &DialogueBubble::PlayDialogue); }

void DialogueBubble::Start() {
    if (!netView) netView = Owner().GetComponentInParent<engine::NetworkView>();
}

void DialogueBubble::OnDisable() {
    GlobalEvents::OnSay.Remove(this, &DialogueBubble::PlayDialogue);
    // The display ends with the object: its bubble must not stand shown when the object comes back.
    display_ = {};
    Hide();
}

void DialogueBubble::PlayDialogue(const std::string& text, float duration) {
    std::string cut = bubble_text::Cut(text, maxCharacters);
    if (!InRoom()) {
        if (display_.Running()) StopRoutine(display_);
        display_ = StartRoutine(Show(std::move(cut), duration));
        return;
    }
    // In a room only the local character's bubble speaks; the others hear it from their owners. A copy's
    // bubble keeps what its owner sent: stopping its display here would leave that text shown for good.
    if (!netView) netView = Owner().GetComponentInParent<engine::NetworkView>();
    if (!netView || !netView->IsMine()) return;
    netView->Call("SyncDialogue", engine::protocol::CallTarget::all, cut, duration);
}

int DialogueBubble::ReceivedSeconds(float duration) {
    if (!std::isfinite(duration) || duration < 0 || duration > kLongestSeconds) return 0;
    return static_cast<int>(duration);
}

void DialogueBubble::SyncDialogue(const std::string& text, float duration) {
    // A peer's text is cut here too, and a new one ends the earlier one's timer, as offline.
    if (display_.Running()) StopRoutine(display_);
    display_ = StartRoutine(Show(bubble_text::Cut(text, maxCharacters), static_cast<float>(ReceivedSeconds(duration))));
}

void DialogueBubble::SyncDialogueFromOwner(const std::string& text, float duration, const engine::CallInfo& info) {
    // Only the character's owner, or the room's master that drives one whose owner is away, speaks for it.
    if (engine::SentByController(info)) SyncDialogue(text, duration);
}

engine::Routine DialogueBubble::Show(std::string text, float seconds) {
    if (bubbleText) bubbleText->SetLiteral(true);
    bubble_text::ShowText(dialogueBubble.Get(), bubbleText.Get(), assets_, text);
    if (seconds > 0) co_await engine::Seconds(seconds);
    Hide();
}

void DialogueBubble::Hide() { bubble_text::HideText(dialogueBubble.Get(), bubbleText.Get()); }

}  // namespace greyfen
