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
    // The old image gets back what it showed before a state's sprite.
    if (UiImage* old = targetImage_.Get(); old && showsStateSprite_) old->SetSprite(normalSprite_);
    showsStateSprite_ = false;
    targetImage_ = image;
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
    const std::shared_ptr<const Sprite>* stateSprite = nullptr;
    if (!interactable_) {
        image->SetStateTint(disabledTint_);
        if (disabledSprite_) stateSprite = &disabledSprite_;
    } else if (Pressed()) {
        image->SetStateTint(pressedTint_);
        if (pressedSprite_) stateSprite = &pressedSprite_;
    } else {
        image->SetStateTint(normalTint_);
    }
    // Only a state with a sprite of its own swaps the image's sprite; whatever the image shows otherwise (an
    // icon that its owner changes as it likes) is its own and comes back when the state ends.
    if (stateSprite) {
        if (!showsStateSprite_) normalSprite_ = image->GetSprite();
        showsStateSprite_ = true;
        image->SetSprite(*stateSprite);
    } else if (showsStateSprite_) {
        showsStateSprite_ = false;
        image->SetSprite(normalSprite_);
    }
}

}  // namespace engine
