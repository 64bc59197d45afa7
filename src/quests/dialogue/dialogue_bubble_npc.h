#pragma once

#include "engine/physics/contact_listeners.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class AssetStore;
class UiRect;
class UiText;
}  // namespace engine

namespace greyfen {

/// The speech bubble of an NPC or a prop, driven by scene code (a greeting trigger, the bar's door): it shows
/// a text for a while, replacing any text still shown. Local to this client.
class DialogueBubbleNPC final : public engine::Component {
public:
    static void Describe(engine::Schema<DialogueBubbleNPC>& schema);

    engine::Ref<engine::UiRect> dialogueBubble;
    engine::Ref<engine::UiText> bubbleText;

    void PlayDialogue(const std::string& text, float duration);

protected:
    void Inject(engine::Container& context) override;
    void OnDisable() override;

private:
    engine::Routine Show(std::string text, float seconds);
    void Hide();

    engine::RoutineHandle display_;
    engine::AssetStore* assets_ = nullptr;
};

/// A trigger area that makes its NPC greet every character walking into it.
class BubbleDialogueTrigger final : public engine::Component, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<BubbleDialogueTrigger>& schema);

    /// The greeting's text key and how long it shows.
    static constexpr const char* kGreeting = "JEvents.PassBy";
    static constexpr float kSeconds = 4;

    engine::Ref<DialogueBubbleNPC> connectedBubbleDialogue;

    void OnTriggerEnter(engine::Collider& other) override;
};

/// Marks the doll of a dialogue; it has no behaviour.
class DialogueDoll final : public engine::Component {
public:
    static void Describe(engine::Schema<DialogueDoll>&) {}
};

}  // namespace greyfen
