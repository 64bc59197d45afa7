#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class AssetStore;
class NetworkView;
class UiRect;
class UiText;
struct CallInfo;
}  // namespace engine

namespace greyfen {

/// The speech bubble over a player character: whatever is said through GlobalEvents::OnSay shows in it for a
/// few seconds. Offline it shows here at once; in a room the owner of the character sends the text to every
/// player, itself included, and the copies of the others' characters stay silent.
class DialogueBubble final : public engine::Component {
public:
    static void Describe(engine::Schema<DialogueBubble>& schema);

    engine::Ref<engine::UiRect> dialogueBubble;
    engine::Ref<engine::UiText> bubbleText;
    /// The longest text shown before it is cut.
    int maxCharacters = 100;
    /// The character's network identity, found on this object or above it at start.
    engine::Ref<engine::NetworkView> netView;

    /// Listener of OnSay while enabled: cuts the text and shows it (offline) or sends it (online, owner).
    void PlayDialogue(const std::string& text, float duration);
    /// The remote call "SyncDialogue": the text, cut again, for the duration's whole seconds; a new text
    /// replaces the one shown and its timer.
    void SyncDialogue(const std::string& text, float duration);

    /// The wait of a received duration in whole seconds: a negative, non-finite or too large one is 0.
    static int ReceivedSeconds(float duration);

protected:
    void Inject(engine::Container& context) override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void SyncDialogueFromOwner(const std::string& text, float duration, const engine::CallInfo& info);
    engine::Routine Show(std::string text, float seconds);
    void Hide();

    engine::RoutineHandle display_;
    engine::AssetStore* assets_ = nullptr;
};

}  // namespace greyfen
