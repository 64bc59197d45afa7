#pragma once

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_image.h"

#include <memory>

namespace engine {

/// A control that a finger presses: it shows its state (normal, pressed, disabled) on its target image by a
/// tint and, where authored, a sprite of that state, and takes no finger while it is not interactable.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    static void Describe(Schema<Selectable>& schema) {
        schema.Optional("interactable", &Selectable::interactable_);
        schema.Optional("targetImage", &Selectable::targetImage_);
        schema.Optional("normalTint", &Selectable::normalTint_);
        schema.Optional("pressedTint", &Selectable::pressedTint_);
        schema.Optional("disabledTint", &Selectable::disabledTint_);
        schema.Optional("pressedSprite", &Selectable::pressedSprite_);
        schema.Optional("disabledSprite", &Selectable::disabledSprite_);
    }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool Pressed() const { return pressedBy_ > 0; }
    void SetTargetImage(UiImage* image);
    /// Interactable, enabled and shown.
    bool Usable() const { return interactable_ && ActiveAndEnabled(); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    Selectable() = default;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void RefreshState();

private:
    bool interactable_ = true;
    Ref<UiImage> targetImage_;
    Color normalTint_ = Color::White();
    Color pressedTint_{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint_{0.78f, 0.78f, 0.78f, 0.5f};
    std::shared_ptr<const Sprite> pressedSprite_;
    std::shared_ptr<const Sprite> disabledSprite_;
    std::shared_ptr<const Sprite> normalSprite_;  ///< what the image showed before a state's sprite
    bool showsStateSprite_ = false;
    int pressedBy_ = 0;  ///< fingers and keys holding it
};

}  // namespace engine
