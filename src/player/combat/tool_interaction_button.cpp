/*
 * Keeps one HUD button in step with the local character's tool. PlayerFactory's creation event
 * leads to Follow, which moves the subscription to that character's tool; the tool's change event
 * then runs ChangeActiveTool, which sets the buttons and the icon and leaves a firearm's count to
 * UpdateTotalAmmoText. That method is also called from outside on a shot, when the count changes
 * but the tool does not.
 */
#include "player/combat/tool_interaction_button.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "model/items/ammo.h"
#include "model/items/detector.h"
#include "model/items/weapon.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/spawn/player_factory.h"
#include "ui/switchboard/ui_global_controller.h"

#include <string>

namespace greyfen {
namespace {

// The battery in the detector comes first, then the detector's own BatteryIcon item. Null when
// neither exists, which SetIcon turns into a disabled picture.
std::shared_ptr<const engine::Sprite> BatteryIcon(const Detector& detector) {
    if (const auto& battery = detector.Battery()) return battery->Icon();
    return detector.BatteryIcon ? detector.BatteryIcon->Icon() : nullptr;
}

}  // namespace

void ToolInteractionButton::Describe(engine::Schema<ToolInteractionButton>& schema) {
    schema.Optional("image", &ToolInteractionButton::image);
    schema.Optional("text", &ToolInteractionButton::text);
}

void ToolInteractionButton::Start() {
    // Subscribing and then checking for an existing local character covers both orders of
    // creation.
    PlayerFactory::OnCharacterCreated.Add(this, &ToolInteractionButton::OnCharacterCreated);
    if (Character* local = PlayerFactory::LocalCharacter()) Follow(local->ActiveTool.Get());
}

// Redraws on enabling, as the count may have changed meanwhile. With no tool followed yet it
// clears the button.
void ToolInteractionButton::OnEnable() { UpdateTotalAmmoText(followed.Get()); }

void ToolInteractionButton::OnDestroy() {
    PlayerFactory::OnCharacterCreated.Remove(this, &ToolInteractionButton::OnCharacterCreated);
    if (ActiveTool* tool = followed.Get())
        tool->OnActiveToolChanged.Remove(this, &ToolInteractionButton::ChangeActiveTool);
}

void ToolInteractionButton::OnCharacterCreated(Character* character) {
    if (character && character == PlayerFactory::LocalCharacter()) Follow(character->ActiveTool.Get());
}

// The old subscription goes before the new one is added, so one tool at most is listened to, even
// when the same tool is followed again. Null just stops following.
void ToolInteractionButton::Follow(ActiveTool* tool) {
    if (ActiveTool* old = followed.Get())
        old->OnActiveToolChanged.Remove(this, &ToolInteractionButton::ChangeActiveTool);
    followed = tool;
    if (tool) tool->OnActiveToolChanged.Add(this, &ToolInteractionButton::ChangeActiveTool);
}

void ToolInteractionButton::SetText(const std::string& value) {
    if (engine::UiText* label = text.Get()) label->SetText(value);
}

void ToolInteractionButton::SetIcon(std::shared_ptr<const engine::Sprite> icon) {
    if (engine::UiImage* picture = image.Get()) {
        // Must come before the move below, which leaves the pointer empty.
        picture->SetEnabled(icon != nullptr);
        picture->SetSprite(std::move(icon));
    }
}

void ToolInteractionButton::UpdateTotalAmmoText(const ActiveTool* activeTool) {
    Weapon* weapon = activeTool ? activeTool->tool.get() : nullptr;
    if (!weapon) {
        SetIcon(nullptr);
        SetText("");
        return;
    }
    if (weapon->WeaponType == WeaponType::Melee) {
        SetText("");
        return;
    }
    if (const auto* detector = dynamic_cast<const Detector*>(weapon)) {
        SetIcon(BatteryIcon(*detector));
        SetText("");
        return;
    }
    SetIcon(weapon->ammoType ? weapon->ammoType->Icon() : nullptr);
    // The cast drops the fraction, so the label reads "30" and not "30.000000".
    SetText(std::to_string(static_cast<long long>(weapon->GetTotalAmount())));
}

// The tool button is switched on first and off again for empty hands and melee. A detector keeps
// it but loses the fire button, melee is the reverse, and a firearm has both. Empty hands leave
// the fire button as it was.
void ToolInteractionButton::ChangeActiveTool() {
    UIGlobalController* controller = UIGlobalController::Instance();
    const ActiveTool* tool = followed.Get();
    Weapon* weapon = tool ? tool->tool.get() : nullptr;
    if (controller) controller->ActivateToolInteractionButton();
    if (!weapon) {
        if (controller) controller->DeactivateToolInteractionButton();
        SetText("");
        return;
    }
    if (const auto* detector = dynamic_cast<const Detector*>(weapon)) {
        SetIcon(BatteryIcon(*detector));
        SetText("");
        if (controller) controller->DeactivateFireButton();
        return;
    }
    SetIcon(weapon->ammoType ? weapon->ammoType->Icon() : nullptr);
    if (weapon->WeaponType == WeaponType::Melee) {
        if (controller) controller->DeactivateToolInteractionButton();
        SetText("");
    } else {
        UpdateTotalAmmoText(tool);
    }
    if (controller) controller->ActivateFireButton();
}

}  // namespace greyfen
