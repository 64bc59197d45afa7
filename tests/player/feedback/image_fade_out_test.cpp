/*
 * Checks the flash of a damage image, which jumps to a start alpha and then falls at 1.8 a second
 * until it is invisible. The fixture's image begins with alpha 0, so nothing fades until a test
 * calls StartFadeOut. The tests then read the alpha at chosen times, restart a running fade, and
 * hide and show the object to see when a fade begins again.
 */
#include "player/feedback/image_fade_out.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class ImageFadeOutTest : public testing_support::EngineTest {
protected:
    ImageFadeOutTest() {
        auto& object = scene_->CreateObject("DamageImage");
        image_ = &object.AddComponent<engine::UiImage>();
        image_->SetColor(engine::Color{0.8f, 0.05f, 0.05f, 0});
        fade_ = &object.AddComponent<ImageFadeOut>();
        Frame();
    }

    float Alpha() const { return image_->GetColor().a; }

    engine::UiImage* image_ = nullptr;
    ImageFadeOut* fade_ = nullptr;
};

TEST_F(ImageFadeOutTest, AHitFlashesAtSixTenthsAndFadesToNothingInAThirdOfASecondKeepingTheColour) {
    EXPECT_EQ(fade_->image.Get(), image_);  // its own image
    EXPECT_FALSE(fade_->Fading());
    fade_->StartFadeOut();
    EXPECT_FLOAT_EQ(Alpha(), ImageFadeOut::kStartAlpha);
    Advance(0.2);
    // 0.6 - 0.36 leaves 0.24 after 0.2 s. The whole fade takes 0.6 / 1.8, a third of a second, so
    // 0.4 s is past its end.
    EXPECT_NEAR(Alpha(), 0.6f - 1.8f * 0.2f, 0.04f);
    Advance(0.2);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(fade_->Fading());
    const engine::Color color = image_->GetColor();
    EXPECT_FLOAT_EQ(color.r, 0.8f);
    EXPECT_FLOAT_EQ(color.g, 0.05f);
}

TEST_F(ImageFadeOutTest, ASecondHitRestartsTheFlashWithASingleFade) {
    fade_->StartFadeOut();
    Advance(0.15);
    // The alpha has dropped to about 0.33 by now, so the return to the start value is a real jump.
    fade_->StartFadeOut();
    EXPECT_FLOAT_EQ(Alpha(), ImageFadeOut::kStartAlpha);
    // Two fades would take the alpha down twice as fast.
    Advance(0.1);
    // One fade gives 0.42 here, two together would give 0.24, far outside the tolerance.
    EXPECT_NEAR(Alpha(), 0.6f - 1.8f * 0.1f, 0.04f);
    Advance(0.3);
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(ImageFadeOutTest, ShownAgainWhileVisibleItFadesOutAndHiddenItStaysQuiet) {
    fade_->StartFadeOut();
    fade_->Owner().SetActive(false);  // the fade ends with the object, half way
    EXPECT_GT(Alpha(), 0);
    fade_->StartFadeOut();  // nothing runs on a hidden image
    EXPECT_FALSE(fade_->Fading());
    // The alpha left over from the interrupted fade is above 0, so showing the object starts a new
    // fade with no call to StartFadeOut.
    fade_->Owner().SetActive(true);
    EXPECT_TRUE(fade_->Fading());
    Advance(0.4);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    fade_->Owner().SetActive(false);
    fade_->Owner().SetActive(true);
    EXPECT_FALSE(fade_->Fading());  // invisible: nothing to fade
}

}  // namespace
}  // namespace greyfen
