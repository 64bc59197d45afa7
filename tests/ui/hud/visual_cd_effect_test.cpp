/*
 * Follows a timed booster from the moment its HUD element is switched on until the booster returns
 * to 0 and the element's object is destroyed. Activation starts the countdown, so the fixture
 * keeps the object inactive while it sets the fill and text. The boosters component is created
 * first, and its static instance is reset after each test.
 */
#include "ui/hud/visual_cd_effect.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "player/stats/exp_boosters.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class VisualCDEffectTest : public testing_support::EngineTest {
protected:
    VisualCDEffectTest() {
        boosters_ = &scene_->CreateObject("Boosters").AddComponent<ExpBoosters>();
        auto& object = scene_->CreateObject("Vigour");
        object.SetActive(false);
        element_ = &object.AddComponent<VisualCDEffect>();
        fill_ = &object.CreateChild("CD").AddComponent<engine::UiImage>();
        text_ = &object.CreateChild("Text").AddComponent<engine::UiText>();
        element_->CD = fill_;
        element_->Text = text_;
    }
    ~VisualCDEffectTest() override { ExpBoosters::ResetInstance(); }

    ExpBoosters* boosters_ = nullptr;
    VisualCDEffect* element_ = nullptr;
    engine::UiImage* fill_ = nullptr;
    engine::UiText* text_ = nullptr;
};

TEST_F(VisualCDEffectTest, TheBoosterRunsTwentyMinutesShownMinuteByMinuteAndThenGoesWithItsElement) {
    // The Ref turns false once the object is destroyed, so the end can be checked without touching
    // the fixture's raw pointers.
    const engine::Ref<engine::SceneObject> object = element_->Owner();
    object->SetActive(true);
    // The first step is taken at once: 20 minutes less one.
    EXPECT_EQ(boosters_->VigourBooster, 10);
    EXPECT_EQ(text_->Text(), "19");
    EXPECT_FLOAT_EQ(fill_->FillAmount(), 19.0f / 20.0f);

    Advance(59);
    EXPECT_EQ(text_->Text(), "19");
    Advance(2);
    EXPECT_EQ(text_->Text(), "18");
    EXPECT_FLOAT_EQ(fill_->FillAmount(), 18.0f / 20.0f);

    // 61 seconds have passed, and 1080 more make 1141, just after the last step at 1140. The next
    // 60 reach 1201, past the end at 1200.
    Advance(18 * 60);  // the twentieth step shows 0 and waits its minute
    EXPECT_EQ(text_->Text(), "0");
    EXPECT_EQ(boosters_->VigourBooster, 10);
    EXPECT_TRUE(object);
    Advance(60);
    EXPECT_EQ(boosters_->VigourBooster, 0);
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace greyfen
