/*
 * Checks that the line of running effects is written when its object is activated and then renewed
 * on a timer, so an effect added in between shows up at the next renewal.
 */
#include "ui/character_window/attributes_panel.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "player/effects/my_effect_panel.h"
#include "player/needs/needs_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace greyfen {
namespace {

using AttributesPanelTest = testing_support::NeedsTest;

TEST_F(AttributesPanelTest, TheEffectsLineNamesEachRunningEffectAndIsRebuiltEveryFiveSecondsWhileShown) {
    panel->AddEffectByEffectType(EffectType::Vigour, 60);
    auto& object = scene_->CreateObject("ActiveEffects");
    // Hidden while it is built, so the text and both colours are in place before the activation
    // that writes the first line.
    object.SetActive(false);
    auto& line = object.AddComponent<AttributesPanel>();
    line.text = object.AddComponent<engine::UiText>();
    line.fxTextColor = engine::Color{1, 0.8f, 0.2f, 1};
    line.alphaGreyColor = engine::Color{1, 1, 1, 0.5f};
    object.SetActive(true);  // the first line at once
    const std::string head = "<color=yellow>DescWords.ActiveEffects:</color> ";
    // Colours become hex bytes with the fraction cut off: 0.8 x 255 = 204 = CC, and 0.5 x 255 =
    // 127.5 gives 7F, not 80.
    const std::string vigour =
        "<color=#FFCC33FF>DescWords.Vigour</color><color=#FFFFFF7F>(+10% DescWords.ExpShort)</color>,";
    const std::string bleed = "<color=#FFCC33FF>DescWords.Bleed</color>,";
    EXPECT_EQ(line.text->Text(), head + vigour);

    panel->AddEffectByEffectType(EffectType::Bleed, 30);
    // 4 s is short of the five; 4 + 1.1 = 5.1 s is past them.
    Advance(4);
    EXPECT_EQ(line.text->Text(), head + vigour);
    Advance(1.1);
    EXPECT_EQ(line.text->Text(), head + vigour + bleed);

    panel->DeactivateEffectByEffectType(EffectType::Vigour);
    object.SetActive(false);
    object.SetActive(true);  // opened again: rebuilt at once
    EXPECT_EQ(line.text->Text(), head + bleed);
}

}  // namespace
}  // namespace greyfen
