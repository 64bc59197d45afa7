#include "engine/ui/selectable.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"

namespace engine {

void Selectable::OnCreate() {
    if (!targetImage_) targetImage_ = Owner().GetComponent<UiImage>();
    RefreshState();
}

void Selectable::OnEnable() { RefreshState(); }

void Selectable::OnDisable() {
    pressedBy_ = 0;
    RefreshState();
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) pressedBy_ = 0;
    RefreshState();
}

void Selectable::SetTargetImage(UiImage* image) {
    targetImage_ = image;
    normalSpriteKnown_ = false;
    RefreshState();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!interactable_) return;
    ++pressedBy_;
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    if (pressedBy_ > 0) --pressedBy_;
    RefreshState();
}

void Selectable::RefreshState() {
    UiImage* image = targetImage_.Get();
    if (!image) return;
    if (!normalSpriteKnown_) {
        normalSprite_ = image->GetSprite();
        normalSpriteKnown_ = true;
    }
    const std::shared_ptr<const Sprite>* sprite = &normalSprite_;
    if (!interactable_) {
        image->SetStateTint(disabledTint_);
        if (disabledSprite_) sprite = &disabledSprite_;
    } else if (Pressed()) {
        image->SetStateTint(pressedTint_);
        if (pressedSprite_) sprite = &pressedSprite_;
    } else {
        image->SetStateTint(normalTint_);
    }
    // An image whose owner sets its sprite (an item's icon) keeps it where the state has no sprite of its own.
    if (keepsSprite_ && sprite == &normalSprite_) return;
    image->SetSprite(*sprite);
}

}  // namespace engine
