/*
 * Checks how the main camera's culling margin and a separate culling camera's size follow the
 * shadow switch, with the extension under test joining the two. The fixture wires both cameras and
 * the shadow controller once. Each case then changes a setting and runs a frame before it reads
 * the cameras.
 */
#include "world/camera/camera_frustrum_culling_extension.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"
#include "world/shadows/shadow_controller.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class CullingExtensionTest : public testing_support::EngineTest {
protected:
    CullingExtensionTest() {
        shadows = &scene_->CreateObject("Shadows").AddComponent<ShadowController>();
        auto& cullingObject = scene_->CreateObject("CullingCamera");
        culling = &cullingObject.AddComponent<engine::Camera>();
        auto& mainObject = scene_->CreateObject("MainCamera");
        // The object stays inactive until its extension holds both references, so the extension
        // first becomes active with them in place.
        mainObject.SetActive(false);
        main = &mainObject.AddComponent<engine::Camera>();
        main->SetOrthographicSize(12);
        main->SetScreenSize({1600, 800});
        extension = &mainObject.AddComponent<CameraFrustrumCullingExtension>();
        extension->cullingCamera = culling;
        extension->shadowController = shadows;
        mainObject.SetActive(true);
        Frame();
    }

    ShadowController* shadows = nullptr;
    engine::Camera* culling = nullptr;
    engine::Camera* main = nullptr;
    CameraFrustrumCullingExtension* extension = nullptr;
};

TEST_F(CullingExtensionTest, TheCullingCameraIsSwitchedOffAndTheViewCullsTightWithoutShadows) {
    EXPECT_EQ(extension->MainCamera(), main);
    EXPECT_FALSE(culling->Owner().ActiveSelf());
    // A margin of 3 is set by hand so that the 0 read below has to come from the extension.
    main->SetCullingMargin(3);
    Frame();
    EXPECT_FLOAT_EQ(main->CullingMargin(), 0);
}

TEST_F(CullingExtensionTest, WithShadowsOnThingsUpToFiveUnitsBeyondTheViewAreStillDrawn) {
    shadows->AreShadowsEnabled = true;
    Frame();
    // The main camera's size of 12 plus the 5 units gives 17.
    EXPECT_FLOAT_EQ(culling->OrthographicSize(), 17);
    // Five units up and down, ten to the sides of a view twice as wide as high: one margin covers both.
    EXPECT_FLOAT_EQ(main->CullingMargin(), 10);

    main->SetOrthographicSize(20);  // zoomed out: the culling camera follows
    Frame();
    EXPECT_FLOAT_EQ(culling->OrthographicSize(), 25);

    shadows->AreShadowsEnabled = false;
    Frame();
    EXPECT_FLOAT_EQ(main->CullingMargin(), 0);
}

}  // namespace
}  // namespace greyfen
