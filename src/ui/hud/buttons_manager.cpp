/*
 * Binds the interaction buttons to whatever the current character's observer targets. A spawn
 * leads to OnCharacterCreated, which moves the subscription to the new observer; from then on a
 * target change reaches InteractionStateUpdate, which binds the buttons to the target or falls
 * back to NoTarget. Clicks run small methods that read target_ at the moment of the press, so
 * target_ and the click handlers have to change together. The two interaction buttons are shown
 * and hidden through UIGlobalController when there is one, and otherwise directly on their
 * objects.
 */
#include "ui/hud/buttons_manager.h"

#include "core/events/global_events.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/targets/interaction_observe.h"
#include "ui/hud/icon_button.h"
#include "ui/switchboard/ui_global_controller.h"
#include "world/targets/i_interactable.h"
#include "world/targets/interaction_type.h"

namespace greyfen {

void ButtonsManager::Describe(engine::Schema<ButtonsManager>& schema) {
    schema.Optional("interactionButton", &ButtonsManager::interactionButton);
    schema.Optional("runButton", &ButtonsManager::runButton);
    schema.Optional("secondInteractionButton", &ButtonsManager::secondInteractionButton);
    schema.Optional("defaultInteractionSprite", &ButtonsManager::defaultInteractionSprite);
    schema.Optional("adjustmentIcon", &ButtonsManager::adjustmentIcon);
}

void ButtonsManager::Inject(engine::Container& container) {
    Init(container.TryResolve<PlayerFactory>(), &container, container.TryResolve<UIGlobalController>());
}

void ButtonsManager::Init(PlayerFactory* factory, engine::Container*, UIGlobalController* uIGlobalController) {
    playerFactory = factory;
    UIglobalController = uIGlobalController;
    // Has to follow the assignment of UIglobalController, which NoTarget uses to choose how the
    // buttons are hidden.
    NoTarget();
    // Every spawn of the local character rebinds the buttons, a room guest's too (whose spawn raises no
    // OnCharacterCreated), so that they never use a removed character or miss the new observer.
    PlayerFactory::OnCharacterSpawned.Remove(this, &ButtonsManager::OnCharacterCreated);
    // The removal just before keeps a repeated Init from subscribing twice.
    PlayerFactory::OnCharacterSpawned.Add(this, &ButtonsManager::OnCharacterCreated);
}

void ButtonsManager::Start() {
    // Catches a character that spawned before Init subscribed; one that is already bound is left
    // alone.
    if (Character* local = PlayerFactory::LocalCharacter(); local && !character) OnCharacterCreated(local);
}

void ButtonsManager::OnDestroy() {
    // Both subscriptions name this object, so they are dropped before it goes.
    Unobserve();
    PlayerFactory::OnCharacterSpawned.Remove(this, &ButtonsManager::OnCharacterCreated);
}

void ButtonsManager::SetCharacter(Character* value) { character = value; }

Character* ButtonsManager::GetCharacter() const { return character.Get(); }

void ButtonsManager::OnCharacterCreated(Character* created) {
    if (!created) return;
    // Lets go of the old observer even if the new character turns out to have none; otherwise a
    // former character's targets would still drive the buttons.
    Unobserve();
    InteractionObserve* observer = created->interactionObserve.Get();
    if (!observer) observer = created->Owner().GetComponentInChildren<InteractionObserve>(true);
    if (observer) {
        observer->OnCurrentTargetChanged.Add(this, &ButtonsManager::InteractionStateUpdate);
        _interactionObserve = observer;
    }
    character = created;
}

void ButtonsManager::Unobserve() {
    // With no observer held, this only clears the reference, so it may be called at any time.
    if (InteractionObserve* observer = _interactionObserve.Get())
        observer->OnCurrentTargetChanged.Remove(this, &ButtonsManager::InteractionStateUpdate);
    _interactionObserve = nullptr;
}

namespace {

// Switches the whole object that owns the component, not just the component; null is ignored.
void ShowObject(engine::Component* component, bool shown) {
    if (component) component->Owner().SetActive(shown);
}

}  // namespace

void ButtonsManager::NoTarget() {
    target_ = nullptr;
    if (UIGlobalController* board = UIglobalController.Get())
        board->DeactivateInteractionButton();
    else
        ShowObject(interactionButton.Get(), false);
    if (IconButton* main = interactionButton.Get()) {
        if (main->icon) main->icon->SetSprite(defaultInteractionSprite);
        if (main->button) {
            // Drops the handlers of the former target first, so that a press now raises only the
            // active tool's use.
            main->button->OnClick.Clear();
            main->button->OnClick.Add(this, &ButtonsManager::UseActive);
        }
    }
    if (UIGlobalController* board = UIglobalController.Get())
        board->ToggleSecondInteractionButton(false);
    else
        ShowObject(secondInteractionButton.Get(), false);
    ShowObject(runButton.Get(), true);
}

void ButtonsManager::UseActive() {
    if (!OnUseActiveEvent.Empty()) OnUseActiveEvent.Raise();
}

void ButtonsManager::InteractionStateUpdate(ITarget* target) {
    // Losing the target is handled before the running check below, so it resets the buttons even
    // while the character runs.
    if (!target) {
        NoTarget();
        return;
    }
    auto* interactable = dynamic_cast<IInteractable*>(target);
    // A target that is not an IInteractable leaves the present binding as it is.
    if (!interactable) return;
    if (Character* owner = character.Get()) {
        // While the character runs the buttons stay as they are.
        if (const engine::Animator* animator = owner->animator.Get(); animator && animator->GetBool("IsRunning"))
            return;
    }
    ShowObject(runButton.Get(), false);
    if (interactable->NotInterractable()) return;

    // Set before the handlers are bound, since UseTarget and SecondOfTarget take no argument and
    // find their target here.
    target_ = interactable;
    // Only adjustment targets get the second button; for other types it is hidden, so that it does
    // not linger from an earlier adjustable target.
    if (interactable->InteractionType() == InteractionType::adjustment) {
        if (UIGlobalController* board = UIglobalController.Get())
            board->ToggleSecondInteractionButton(true);
        else
            ShowObject(secondInteractionButton.Get(), true);
        if (IconButton* second = secondInteractionButton.Get()) {
            if (second->button) {
                // Without the clearing, handlers would pile up: after two adjustable targets in a
                // row, one press would call SecondAction twice.
                second->button->OnClick.Clear();
                second->button->OnClick.Add(this, &ButtonsManager::SecondOfTarget);
            }
            if (second->icon) second->icon->SetSprite(adjustmentIcon);
        }
    } else {
        if (UIGlobalController* board = UIglobalController.Get())
            board->ToggleSecondInteractionButton(false);
        else
            ShowObject(secondInteractionButton.Get(), false);
    }

    if (UIGlobalController* board = UIglobalController.Get())
        board->ActivetaInteractionButton();
    else
        ShowObject(interactionButton.Get(), true);
    if (IconButton* main = interactionButton.Get()) {
        if (main->button) main->button->OnClick.Clear();
        if (main->icon) main->icon->SetSprite(interactable->InteractIcon());
        if (main->button) {
            // One press does two things: it uses the target and announces the press through
            // GlobalEvents.
            main->button->OnClick.Add(this, &ButtonsManager::UseTarget);
            main->button->OnClick.Add(this, &ButtonsManager::RaiseInteraction);
        }
    }
}

void ButtonsManager::UseTarget() {
    // Does nothing once target_ is empty. The character is the one bound at the moment of the
    // press, and may be null.
    if (IInteractable* target = target_.Get()) target->Use(character.Get());
}

void ButtonsManager::SecondOfTarget() {
    if (IInteractable* target = target_.Get()) target->SecondAction();
}

void ButtonsManager::RaiseInteraction() { GlobalEvents::SendOnInteractionButtonDown(); }

}  // namespace greyfen
