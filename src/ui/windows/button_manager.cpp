/*
 * Marks the pressed button of a group by colour and label strength. The three press actions share
 * Press and differ in the label alphas, in how a label is found and in how the sound is played.
 * Start has to read the resting colour before any press, because a press paints that colour onto
 * the other images.
 */
#include "ui/windows/button_manager.h"

#include "core/sound/sound_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace greyfen {
namespace {

/// The text of the first child, or the first text among all children.
engine::UiText* LabelOf(const engine::SceneObject& button, bool anywhere) {
    // The wide search takes the children in order, so a text nested deep under the first child
    // wins over one under the second. The narrow search looks at the first child object alone.
    if (anywhere) {
        for (std::size_t i = 0; i < button.ChildCount(); ++i)
            if (auto* text = button.Child(i).GetComponentInChildren<engine::UiText>(true)) return text;
        return nullptr;
    }
    return button.ChildCount() > 0 ? button.Child(0).GetComponent<engine::UiText>() : nullptr;
}

void SetAlpha(engine::UiText* text, float alpha) {
    if (text) text->SetColor(text->GetColor().WithAlpha(alpha));
}

}  // namespace

void ButtonManager::Describe(engine::Schema<ButtonManager>& schema) {
    schema.Optional("enabledByDeafault", &ButtonManager::enabledByDeafault);
    schema.Optional("audioname", &ButtonManager::audioname);
    schema.Optional("pressedColor", &ButtonManager::pressedColor);
    schema.Optional("img", &ButtonManager::img);
    schema.Optional("enableObjs", &ButtonManager::enableObjs);
    schema.Optional("disableObjs", &ButtonManager::disableObjs);
    schema.Action("PressButton", &ButtonManager::PressButton);
    schema.Action("PressButton1", &ButtonManager::PressButton1);
    schema.Action("PressButton2", &ButtonManager::PressButton2);
}

void ButtonManager::Start() {
    image_ = Owner().GetComponent<engine::UiImage>();
    // Read before the default press below, which overwrites the image with pressedColor; read
    // afterwards, the pressed colour would become the resting one.
    if (image_) standartColor = image_->GetColor();
    if (enabledByDeafault) PressButton();
}

void ButtonManager::SwitchObjects() {
    for (const auto& object : enableObjs)
        if (object) object->SetActive(true);
    // Disabling comes second, so an object in both lists ends up inactive.
    for (const auto& object : disableObjs)
        if (object) object->SetActive(false);
}

void ButtonManager::Press(float othersAlpha, OwnLabel own, bool firstTextAnywhere) {
    for (const auto& other : img) {
        if (!other) continue;
        // The others take this button's resting colour, not one of their own, so a group is
        // expected to share one.
        other->SetColor(standartColor);
        SetAlpha(LabelOf(other->Owner(), firstTextAnywhere), othersAlpha);
    }
    SwitchObjects();
    // Painted after the loop, so the pressed colour holds even if the own image is listed in img.
    if (image_) image_->SetColor(pressedColor);
    if (own != OwnLabel::unchanged) SetAlpha(LabelOf(Owner(), firstTextAnywhere), own == OwnLabel::faded ? 0.4f : 1);
}

void ButtonManager::PressButton() {
    Press(1, OwnLabel::faded, false);
    SoundManager::PlaySoundNotSync(audioname);
}

void ButtonManager::PressButton2() {
    Press(1, OwnLabel::unchanged, false);
    SoundManager::PlaySoundNotSync(audioname);
}

void ButtonManager::PressButton1() {
    Press(0.4f, OwnLabel::full, true);
    SoundManager::PlaySound(audioname);
}

}  // namespace greyfen
