/*
 * Exercises the camera button that glides the lens between a near and a far size, and the rule
 * that takes the far size from weapon range and see distance. The fixture builds one changer on a
 * rig with a lens and an icon, on top of the character fixture that supplies the stats and the
 * hands. The cases flip the view or change the limits, then advance time past the glide before
 * reading the final size. The changer is also a static instance, so the fixture has to clear it.
 */
#include "world/camera/camera_view_changer.h"

#include "core/events/global_events.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "model/items/stats_character_fixture.h"
#include "model/items/weapon.h"
#include "model/stats/formula_stat.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class CameraViewChangerTest : public testing_support::StatsCharacterTest {
protected:
    CameraViewChangerTest() {
        auto& rig = scene_->CreateObject("Camera");
        // Lens, icon and both sprites are assigned while the rig is inactive, so the changer
        // starts up with its references filled.
        rig.SetActive(false);
        lens = &rig.AddComponent<engine::Camera>();
        icon = &rig.AddComponent<engine::UiImage>();
        zoom = &rig.AddComponent<CameraViewChanger>();
        zoom->camera = lens;
        zoom->cameraButtonIcon = icon;
        zoom->minIcon = nearIcon;
        zoom->maxIcon = farIcon;
        rig.SetActive(true);
        Advance(1);
        // The record exists for the weapon case, where its WeaponRange of 10 enters the far size.
        content.Write("items/rifle.json", R"({"type": "MainWeapon", "id": "rifle", "itemName": "Rifle",
            "Type": "Automatic", "BaseWeight": 3, "BaseSellPrice": 100, "BaseBuyPrice": 300, "hitPercent": 70,
            "BaseHandling": 50, "WeaponRange": 10})");
    }
    // The static instance would outlive this test. A changer that finds another one in place
    // removes itself, as the last case shows, so the next fixture needs the slot empty.
    ~CameraViewChangerTest() override { CameraViewChanger::SetInstance(nullptr); }

    float Size() const { return lens->OrthographicSize(); }

    std::shared_ptr<const engine::Sprite> nearIcon = std::make_shared<engine::Sprite>();
    std::shared_ptr<const engine::Sprite> farIcon = std::make_shared<engine::Sprite>();
    engine::Camera* lens = nullptr;
    engine::UiImage* icon = nullptr;
    CameraViewChanger* zoom = nullptr;
};

TEST_F(CameraViewChangerTest, TheButtonGlidesBetweenNearAndFarWithAQuadraticEaseIn) {
    EXPECT_EQ(CameraViewChanger::Instance(), zoom);
    EXPECT_TRUE(zoom->IsMin());
    EXPECT_FLOAT_EQ(Size(), 10);
    EXPECT_EQ(icon->GetSprite(), nearIcon);

    zoom->ChangeOrto();
    EXPECT_FALSE(zoom->IsMin());
    EXPECT_EQ(icon->GetSprite(), farIcon);
    // A glide takes half a second: 0.25 / 0.5 = 0.5, squared 0.25, and 10 + 0.25 x 10 = 12.5. The
    // tolerance leaves room for a frame more or less.
    Advance(0.25);
    // Half the time covers a quarter of the way from 10 to 20.
    EXPECT_NEAR(Size(), 12.5, 0.4);
    EXPECT_TRUE(zoom->IsAnimated());
    Advance(0.3);
    EXPECT_FLOAT_EQ(Size(), 20);
    EXPECT_FALSE(zoom->IsAnimated());

    // Flipping back in the middle of a glide starts from where the lens stands.
    zoom->ChangeOrto();
    Advance(0.1);
    zoom->ChangeOrto();
    // Three flips starting from the far view end in the near one, so the last glide has to finish
    // at 10.
    zoom->ChangeOrto();
    Advance(0.6);
    EXPECT_TRUE(zoom->IsMin());
    EXPECT_FLOAT_EQ(Size(), 10);
}

TEST_F(CameraViewChangerTest, NewLimitsGlideToTheSelectedViewWithoutChangingIt) {
    lens->SetOrthographicSize(14);  // wherever the lens stands
    // The near view is selected, so a new far limit must send the lens from 14 back to 10 and not
    // towards 40.
    zoom->SetMax(40);
    EXPECT_TRUE(zoom->IsMin());
    EXPECT_EQ(icon->GetSprite(), nearIcon);
    EXPECT_TRUE(zoom->IsMin());
    Advance(0.6);
    EXPECT_FLOAT_EQ(Size(), 10);
    zoom->ChangeOrto();
    Advance(0.6);
    EXPECT_FLOAT_EQ(Size(), 40);

    // The shelter's sizes, then the defaults again, in the far view and in the near one.
    zoom->SetMin(7.5f);
    zoom->SetMax(12);
    Advance(0.6);
    EXPECT_FLOAT_EQ(Size(), 12);
    zoom->SetToDefault();
    Advance(0.6);
    EXPECT_FLOAT_EQ(zoom->minOrtoSize, 10);
    EXPECT_FLOAT_EQ(zoom->maxOrtoSize, 20);
    EXPECT_FLOAT_EQ(Size(), 20);
    EXPECT_EQ(icon->GetSprite(), farIcon);
}

TEST_F(CameraViewChangerTest, TheFarSizeFollowsTheWeaponInHandsAndTheSeeDistance) {
    struct Case {
        float range, see, expected;
    };
    // The formula is (range + see) x 2.5 - 7 with the third argument as a floor. 10 and 5 give
    // 30.5, while 2 and 3 give 5.5 and 0 and 0 give -7, both raised to 20.
    for (const Case& each : {Case{10, 5, 30.5f}, Case{2, 3, 20}, Case{0, 0, 20}})
        EXPECT_FLOAT_EQ(CameraViewChanger::FarSizeFor(each.range, each.see, 20), each.expected)
            << each.range << " + " << each.see;

    // A far size of 33 matches no result of the formula here, so reading 20 proves that the call
    // wrote it.
    zoom->maxOrtoSize = 33;
    zoom->SetOrtoSizeByWeapon();
    EXPECT_FLOAT_EQ(zoom->maxOrtoSize, 20);  // empty hands

    tool->SetItem(content.Copy<Weapon>("items/rifle.json"));
    const float see = stats->SeeDistance()->Value();
    GlobalEvents::SendOnCanShoot();  // shooting is possible again: the far size is taken anew
    EXPECT_FLOAT_EQ(zoom->maxOrtoSize, std::max((10 + see) * 2.5f - 7, 20.0f));
    zoom->ChangeOrto();
    Advance(0.6);
    EXPECT_FLOAT_EQ(Size(), zoom->maxOrtoSize);
    tool->SetItem(nullptr);
}

TEST_F(CameraViewChangerTest, ASecondChangerRemovesItselfAndOneWithoutACameraOnlyKeepsTheFlag) {
    auto& other = scene_->CreateObject("Other camera");
    auto& second = other.AddComponent<CameraViewChanger>();
    // The second changer is gone after this frame, so its reference must not be used from here on.
    Frame();
    EXPECT_EQ(CameraViewChanger::Instance(), zoom);
    EXPECT_EQ(other.GetComponent<CameraViewChanger>(), nullptr);
    (void)second;

    // Without a lens the flag and the icon still flip, but no glide starts and the old lens keeps
    // its size of 10.
    zoom->camera = nullptr;
    zoom->ChangeOrto();
    EXPECT_FALSE(zoom->IsMin());
    EXPECT_EQ(icon->GetSprite(), farIcon);
    Advance(0.6);
    EXPECT_FLOAT_EQ(Size(), 10);
    EXPECT_FALSE(zoom->IsAnimated());
}

}  // namespace
}  // namespace greyfen
