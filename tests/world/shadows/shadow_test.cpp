/*
 * Checks how sprite shadows follow the game clock and the stored setting. The two static formulas,
 * from hour to sun direction and from direction to shadow offset, are checked alone first; then a
 * scene joins a clock, a controller and casters. The controller takes the hour from the clock and
 * writes the direction into the material it shares with the shadows, whose offsets shift with it.
 * There is one controller at a time, reached through Instance(), and the settings toggle stores
 * nothing without it.
 */
#include "world/shadows/shadow_controller.h"

#include "core/popups/popup_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/toggle.h"
#include "support/save_folder.h"
#include "world/time/digital_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace greyfen {
namespace {

TEST(SunDirection, FollowsTheHourInFiveSteps) {
    // A band lasts until just before the next one starts: 12.9 is still -0.5 and 13 is already
    // 0.5. The morning edge differs, since 9 itself still gives 0 and the -1 is seen from 9.5.
    const std::pair<float, float> cases[] = {
        {0, 0},     {9, 0},     {9.5f, -1}, {10, -1}, {11, -0.5f}, {12, -0.5f}, {12.9f, -0.5f},
        {13, 0.5f}, {14, 0.5f}, {15, 1},    {18, 1},  {18.9f, 1},  {19, 0},     {23, 0},
    };
    for (const auto& [hours, direction] : cases)
        EXPECT_FLOAT_EQ(ShadowController::SunDirectionAt(hours), direction) << "at " << hours;
}

TEST(ShadowPlacing, LeansByTheSunAndDropsByAQuarterOfTheHeight) {
    struct Case {
        float d, t, scale, heightCoef;
        glm::vec2 offset;
    };
    // The first case in numbers: 78 / 39 is 2, over 4.5 is 0.444, times 1.05 is 0.467, and its
    // cube is 0.1016; the drop is 78 / 100 / 4 = 0.195. The cube keeps the sign, so a negative
    // direction gives a negative x. The fourth case gives 0.9 * 0.222 - 0.1 = 0.1, cubed 0.001. In
    // the last, direction 0 gives no lean even though t is 0.3.
    const Case cases[] = {
        {1, 0, 1, 1, {std::pow(1.05f * (78 / 39.0f / 4.5f), 3.0f), -0.195f}},  // about 0.1016
        {-1, 0, 1, 1, {-std::pow(1.05f * (78 / 39.0f / 4.5f), 3.0f), -0.195f}},
        {-0.5f, 0, 1, 1, {std::pow(-0.9f * (78 / 39.0f / 4.5f), 3.0f), -0.195f}},  // the factor is 0.9 at a half
        {0.5f, 0.1f, 2, 2, {std::pow(0.9f * (78 / 78.0f / 4.5f) - 0.1f, 3.0f), -0.39f}},
        {0, 0.3f, 1, 1, {0, -0.195f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 offset = ShadowCaster::OffsetFor(78, 100, c.scale, c.heightCoef, c.d, c.t);
        EXPECT_NEAR(offset.x, c.offset.x, 1e-5f) << "direction " << c.d;
        EXPECT_NEAR(offset.y, c.offset.y, 1e-5f) << "direction " << c.d;
    }
    // The literal value guards against a mistake shared by the formula in the table and the code.
    EXPECT_NEAR(ShadowCaster::OffsetFor(78, 100, 1, 1, 1, 0).x, 0.1016f, 1e-4f);
}

/// A scene with the clock, the controller (with a material of its own) and one caster whose sprite is 78
/// pixels high at 100 pixels a unit, at (2, 3).
class ShadowsTest : public testing_support::SaveFolder, public testing_support::ShippedContentTest {
protected:
    ShadowsTest() {
        engine_.ProjectContext().Bind(settings);
        clock = &scene_->CreateObject("Clock").AddComponent<DigitalClock>();
        material = std::make_shared<engine::Material>();
        material->SetFloat("_Direction", 0);
        material->SetFloat("_Height", 0);
    }

    // The object stays inactive until its fields are set, so the controller first becomes active
    // with its material, prefab and clock in place.
    ShadowController& MakeController(const std::string& name = "Shadows") {
        engine::SceneObject& object = scene_->CreateObject(name);
        object.SetActive(false);
        auto& made = object.AddComponent<ShadowController>();
        made.ShadowMaterial = material;
        made.ShadowPrefab = "templates/world/visuals/shadow.json";
        made.digitalClock = clock;
        object.SetActive(true);
        return made;
    }

    ShadowCaster& MakeCaster(glm::vec2 at) {
        engine::SceneObject& object = scene_->CreateObject("Tree");
        object.SetPosition(at);
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = "tree";
        sprite->rect = {0, 0, 20, 78};
        sprite->pixelsPerUnit = 100;
        object.AddComponent<engine::SpriteRenderer>().SetSprite(sprite);
        return object.AddComponent<ShadowCaster>();
    }

    bool Shown(const ShadowCaster& caster) const { return caster.shadow && caster.shadow->Owner().ActiveInHierarchy(); }

    DigitalClock* clock = nullptr;
    std::shared_ptr<engine::Material> material;
};

TEST_F(ShadowsTest, TheSunTurnsOnceTheClockIsSetAndEveryCasterFollowsIt) {
    ShadowController& controller = MakeController();
    ShadowCaster& caster = MakeCaster({2, 3});
    // Writing the hour directly does not mark the time as set, unlike SetTime below, so the
    // direction stays 0 although 16 would give 1.
    clock->CurrentHours = 16;
    Advance(0.3);
    ASSERT_TRUE(caster.shadow);
    const engine::SceneObject& shadow = caster.shadow->Owner();
    EXPECT_EQ(shadow.Parent(), &caster.Owner());
    EXPECT_EQ(caster.shadow->SpriteRenderer->GetSprite(),
              caster.Owner().GetComponent<engine::SpriteRenderer>()->GetSprite());
    EXPECT_EQ(caster.shadow->SpriteRenderer->SharedMaterial(), material) << "not the controller's material";
    EXPECT_EQ(controller.Shadows.size(), 1u);
    // No time yet: the direction stays as the material had it.
    EXPECT_FLOAT_EQ(material->GetFloat("_Direction"), 0);
    EXPECT_NEAR(shadow.Position().x, 2, 1e-5f);
    EXPECT_NEAR(shadow.Position().y, 3 - 0.195f, 1e-5f);

    clock->SetTime(16, 0, 0);
    Advance(0.1);
    EXPECT_FLOAT_EQ(material->GetFloat("_Direction"), 1);
    EXPECT_NEAR(shadow.Position().x, 2.1016f, 1e-4f);

    // Once a scene: the clock running on into the evening turns nothing.
    clock->SetTime(20, 0, 0);
    // At 20 the direction would be 0; it stays 1 because the sun has already been turned.
    Advance(0.2);
    EXPECT_FLOAT_EQ(material->GetFloat("_Direction"), 1);
}

TEST_F(ShadowsTest, TogglingHidesAndShowsEveryShadowAndThoseMadeLaterFollow) {
    ShadowController& controller = MakeController();
    ShadowCaster& first = MakeCaster({0, 0});
    Frame();
    EXPECT_FALSE(Shown(first)) << "made while shadows are off, it starts hidden";
    controller.ToggleShadows(true);
    EXPECT_TRUE(controller.AreShadowsEnabled);
    EXPECT_TRUE(Shown(first));
    ShadowCaster& second = MakeCaster({4, 0});
    Frame();
    EXPECT_TRUE(Shown(second));
    controller.ToggleShadows(false);
    EXPECT_FALSE(Shown(first));
    EXPECT_FALSE(Shown(second));
}

TEST_F(ShadowsTest, ASecondControllerGivesWayToTheFirst) {
    ShadowController& first = MakeController();
    MakeController("Again");
    Frame();
    EXPECT_EQ(ShadowController::Instance(), &first);
}

TEST_F(ShadowsTest, TheSettingStartsOffStoresEachChangeAndDoesNothingWithoutAController) {
    engine::SceneObject& object = scene_->CreateObject("ShadowToggle");
    object.SetActive(false);
    auto& toggle = object.AddComponent<engine::Toggle>();
    object.AddComponent<ShadowActivator>();
    object.SetActive(true);
    toggle.SetIsOn(true);
    EXPECT_FALSE(settings.HasKey(ShadowActivator::kKey)) << "no controller: nothing is stored";

    ShadowController& controller = MakeController();
    // The toggle takes its state when its object becomes active, so the object is switched off and
    // on again now that a controller exists. That opening alone already stores 0; the default of
    // -1 tells a stored 0 from no entry.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(toggle.IsOn()) << "absent means off";
    EXPECT_EQ(settings.GetInt(ShadowActivator::kKey, -1), 0);
    toggle.SetIsOn(true);
    EXPECT_TRUE(controller.AreShadowsEnabled);
    EXPECT_EQ(settings.GetInt(ShadowActivator::kKey, -1), 1);
}

TEST_F(ShadowsTest, AStoredChoiceHoldsFromTheStartBeforeTheSettingsAreOpened) {
    // No ShadowActivator is made here, so the stored choice has to take effect without one.
    settings.SetInt(ShadowActivator::kKey, 1);
    ShadowController& controller = MakeController();
    ShadowCaster& caster = MakeCaster({0, 0});
    Frame();
    EXPECT_TRUE(controller.AreShadowsEnabled);
    EXPECT_TRUE(Shown(caster));
}

}  // namespace
}  // namespace greyfen
