/*
 * Makes one button of a group stand out when pressed. Each button records its colours and local
 * position at creation, and every press works from these recorded values, so repeated presses
 * neither fade an image further nor add up the shift. The pressed button first resets and fades
 * the listed members and switches the objects, then restores and moves itself last, which lets it
 * stand in its own list.
 */
#include "ui/windows/btn_group.h"

#include "core/sound/sound_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scheduler.h"
#include "engine/ui/ui_image.h"

namespace greyfen {

void BtnGroup::Describe(engine::Schema<BtnGroup>& schema) {
    schema.Optional("enableByDefault", &BtnGroup::enableByDefault);
    schema.Optional("btnsGroup", &BtnGroup::btnsGroup);
    schema.Optional("disableObjects", &BtnGroup::disableObjects);
    schema.Optional("enableObjects", &BtnGroup::enableObjects);
    schema.Optional("posX", &BtnGroup::posX);
    schema.Optional("sound", &BtnGroup::sound);
    schema.Action("PressButton", &BtnGroup::PressButton);
}

void BtnGroup::OnCreate() {
    image_ = Owner().GetComponent<engine::UiImage>();
    if (Owner().ChildCount() > 0) childImage_ = Owner().Child(0).GetComponent<engine::UiImage>();
    if (image_) imageColor_ = image_->GetColor();
    if (childImage_) childColor_ = childImage_->GetColor();
    position_ = Owner().LocalPosition();
}

void BtnGroup::OnEnable() {
    // Runs at each showing, so a default button presses itself again whenever it is enabled.
    if (enableByDefault) StartRoutine(PressSoon());
}

engine::Routine BtnGroup::PressSoon() {
    co_await engine::Seconds(0.02);
    PressButton();
}

void BtnGroup::Restore() {
    if (image_) image_->SetColor(imageColor_);
    if (childImage_) childImage_->SetColor(childColor_);
    Owner().SetLocalPosition(position_);
}

void BtnGroup::Fade() {
    if (image_) image_->SetColor(imageColor_.WithAlpha(0.5f));
    if (childImage_) childImage_->SetColor(childColor_.WithAlpha(0.5f));
}

void BtnGroup::PressButton() {
    for (const auto& member : btnsGroup)
        if (member) {
            // Fade changes colours only; Restore is what takes back the shift of the member
            // pressed before.
            member->Restore();
            member->Fade();
        }
    for (const auto& object : disableObjects)
        if (object) object->SetActive(false);
    for (const auto& object : enableObjects)
        if (object) object->SetActive(true);
    Restore();
    const glm::vec2 world = Owner().Position();
    // With posX 10, a button resting at world x 200 stands at 210 after one press or five, since
    // Restore has just undone the earlier shift.
    Owner().SetPosition({world.x + posX, world.y});
    if (!sound.empty()) SoundManager::PlaySoundNotSync(sound);
}

}  // namespace greyfen
