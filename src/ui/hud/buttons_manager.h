#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>

namespace engine {
class Button;
class Container;
struct Sprite;
}  // namespace engine

namespace greyfen {

class Character;
class IconButton;
class IInteractable;
class InteractionObserve;
class ITarget;
class PlayerFactory;
class UIGlobalController;

/// Keeps the interaction buttons in step with what the local character can use: the main button uses the
/// target (or, with none, the tool in hand), the second one runs an adjustable target's second action, and
/// the run button gives way while something usable is near.
class ButtonsManager : public engine::Component {
public:
    static void Describe(engine::Schema<ButtonsManager>& schema);

    /// The injection point: resets the buttons as for "no target" and follows every spawn of the local
    /// character from now on.
    void Init(PlayerFactory* factory, engine::Container* container, UIGlobalController* uIGlobalController);
    /// Rebinds the buttons to a new target (none: the tool in hand).
    void InteractionStateUpdate(ITarget* target);
    void SetCharacter(Character* value);
    Character* GetCharacter() const;

    engine::Ref<IconButton> interactionButton;
    engine::Ref<engine::Button> runButton;
    engine::Ref<IconButton> secondInteractionButton;
    std::shared_ptr<const engine::Sprite> defaultInteractionSprite;
    std::shared_ptr<const engine::Sprite> adjustmentIcon;

    /// What the main button does while nothing is targeted: the active tool adds its use here.
    engine::Event<> OnUseActiveEvent;

    engine::Ref<UIGlobalController> UIglobalController;
    engine::Ref<Character> character;
    engine::Ref<PlayerFactory> playerFactory;

protected:
    void Inject(engine::Container& container) override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCharacterCreated(Character* created);
    void Unobserve();
    void NoTarget();
    void UseActive();
    void UseTarget();
    void SecondOfTarget();
    void RaiseInteraction();

    engine::Ref<InteractionObserve> _interactionObserve;
    /// The target that the buttons are bound to.
    engine::Ref<IInteractable> target_;
};

}  // namespace greyfen
