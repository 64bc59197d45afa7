// The small visuals of the shipped camp, by real input: shadows lean one way in the morning and the other in the
// afternoon, they are on at first, the PDA's settings switch them and the choice is remembered; the big tent by the
// camp fades while the character stands behind it and comes back when it walks away; a bush sways when the character
// walks into it; the mist over the southern lowland drifts, a far water tower is switched off until the character walks
// toward it, and the camp's painted board is drawn.
#include "pilot/showcase/needs_showcase.h"
#include "playthroughs/date_page.h"
#include "playthroughs/playthrough_start.h"

#include "app/game.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/settings_store.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "world/shadows/shadow_controller.h"
#include "world/time/game_time.h"
#include "world/visuals/scroll.h"
#include "world/visuals/skew_quad.h"
#include "world/visuals/world_motions.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <limits>
#include <string>

namespace {

using greyfen::ShadowController;
using playthrough::DatePage;

class ArtifactRunVisuals : public playthrough::FreshStart {
protected:
    ArtifactRunVisuals() : FreshStart("visuals") {}

    /// The game in the first camp, its clock set from the page's date (three hours on).
    pilot::PilotOptions At(const DatePage& page) const {
        pilot::PilotOptions options = Options();
        options.size = playthrough::kPictureSize;  // its pictures are kept to be looked at
        options.scene = "Title";
        options.gameArguments = {"--date-page", page.Address()};
        return options;
    }

    /// Waits for the clock and the sun; the sun's direction in the shared material.
    static float Sun(pilot::Pilot& pilot) {
        EXPECT_TRUE(WaitFor(
            pilot, [] { return greyfen::GameTime::DateTime.time_since_epoch().count() != 0; }, 10));
        pilot.Wait(0.5);
        const ShadowController* controller = ShadowController::Instance();
        EXPECT_TRUE(controller && controller->ShadowMaterial);
        return controller && controller->ShadowMaterial ? controller->ShadowMaterial->GetFloat("_Direction") : 0;
    }

    /// How many shadows the sector's casters made, and how many of them the setting shows (a far prop switched
    /// off takes its shadow with it).
    static std::pair<int, int> Shadows() {
        int made = 0, shown = 0;
        if (const ShadowController* controller = ShadowController::Instance())
            for (const auto& shadow : controller->Shadows)
                if (const greyfen::Shadow* alive = shadow.Get()) {
                    ++made;
                    shown += alive->Owner().ActiveSelf() ? 1 : 0;
                }
        return {made, shown};
    }

    /// How far the top of the first shadow stands right of its foot, in world units.
    static float Lean() {
        const ShadowController* controller = ShadowController::Instance();
        for (const auto& shadow : controller ? controller->Shadows : std::vector<engine::Ref<greyfen::Shadow>>{})
            if (const greyfen::Shadow* alive = shadow.Get())
                if (const auto corners = alive->SpriteRenderer->WorldCorners())
                    return (*corners)[3].x - (*corners)[0].x;
        return std::numeric_limits<float>::quiet_NaN();
    }

    static void SwitchShadows(pilot::Pilot& pilot) {
        pilot.Tap("InventoryButton");
        pilot.Tap("Tabs/Settings");
        pilot.Tap("WorldSettings/Shadows");
        pilot.Key("Escape");
        pilot.Frames(2);
    }

    template <class T>
    static T* Nearest(glm::vec2 point) {
        T* best = nullptr;
        float distance = std::numeric_limits<float>::max();
        for (T* found : Scenes().FindComponents<T>(true))
            if (const float d = glm::distance(found->Owner().Position(), point); d < distance) {
                distance = d;
                best = found;
            }
        return best;
    }
};

TEST_F(ArtifactRunVisuals, ShadowsLeanWithTheHourAndTheSettingSwitchesThemAndIsRemembered) {
    {
        DatePage morning("Thu, 31 Dec 2026 07:00:00 GMT");  // 10:00 on the clock
        pilot::Pilot pilot(At(morning));
        pilot::EnterCamp(pilot);
        EXPECT_FLOAT_EQ(Sun(pilot), -1);
        const auto [made, shown] = Shadows();
        EXPECT_GT(made, 20) << "the sector's trees, tents and towers cast shadows";
        EXPECT_EQ(shown, made) << "on, on a fresh device";
        EXPECT_LT(Lean(), -0.5f) << "in the morning they lean to the left";
        pilot.Shot(testing::TempDir() + "visuals_morning.png");
        SwitchShadows(pilot);
        EXPECT_EQ(Shadows().second, 0);
    }
    DatePage afternoon("Thu, 31 Dec 2026 13:00:00 GMT");  // 16:00
    pilot::Pilot pilot(At(afternoon));
    pilot::EnterCamp(pilot);
    EXPECT_FLOAT_EQ(Sun(pilot), 1);
    const auto [made, shown] = Shadows();
    EXPECT_EQ(shown, 0) << "the choice was remembered";
    pilot.Wait(2);
    EXPECT_EQ(Shadows().second, 0) << "also once the stored settings are applied, two seconds in";
    SwitchShadows(pilot);
    EXPECT_EQ(Shadows().second, made);
    EXPECT_GT(Lean(), 0.5f) << "in the afternoon they lean to the right";
    EXPECT_EQ(pilot.GetGame().Settings().GetInt(greyfen::ShadowActivator::kKey, -1), 1);
}

TEST_F(ArtifactRunVisuals, TheTentFadesBehindAndComesBackAndABushSwaysWhenWalkedInto) {
    DatePage noon("Thu, 31 Dec 2026 09:00:00 GMT");
    pilot::Pilot pilot(At(noon));
    pilot::EnterCamp(pilot);
    auto* tent = Nearest<greyfen::TransparencyObject>({112.5f, -74.5f});
    ASSERT_TRUE(tent);
    const auto* tentSprite = tent->Owner().GetComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(tent->isTransparent);

    // Round the tent's east end and in behind it.
    pilot.WalkTo("118.5,-70.5", 20, 0.5f);
    pilot.WalkTo("112.5,-71.5", 20, 0.4f);
    pilot.Frames(2);
    EXPECT_TRUE(tent->isTransparent);
    EXPECT_NEAR(tentSprite->GetColor().a, 125.0f / 255, 1e-3f);
    pilot.Shot(testing::TempDir() + "visuals_behind_tent.png");
    pilot.WalkTo("118.5,-70.5", 20, 0.5f);
    pilot.WalkTo("120,-80", 20, 0.5f);
    EXPECT_FALSE(tent->isTransparent);
    EXPECT_FLOAT_EQ(tentSprite->GetColor().a, 1);

    // East to the small bush by the camp, and on into it.
    auto* bush = Nearest<greyfen::ObjectShake>({130.6f, -76.8f});
    ASSERT_TRUE(bush);
    EXPECT_FALSE(bush->IsShaking());
    const glm::vec2 at = bush->Owner().Position();
    // North of the notice board that stands between the fire and the bush, then up to the bush.
    pilot.WalkTo("126,-75.8", 20, 0.5f);
    pilot.WalkTo(std::to_string(at.x - 1.6f) + "," + std::to_string(at.y + 0.3f), 20, 0.4f);
    EXPECT_FALSE(bush->IsShaking());
    pilot.Stick(1, 0, 0);
    EXPECT_TRUE(WaitFor(
        pilot, [&] { return bush->IsShaking(); }, 3));
    pilot.ReleaseStick();
    pilot.Wait(1);
    EXPECT_FALSE(bush->IsShaking()) << "calm again half a second later";
}

TEST_F(ArtifactRunVisuals, TheMistDriftsAFarTowerComesBackOnTheWayToItAndTheCampBoardIsDrawn) {
    DatePage noon("Thu, 31 Dec 2026 09:00:00 GMT");
    pilot::Pilot pilot(At(noon));
    pilot::EnterCamp(pilot);

    // The lowland mist's picture runs sideways, slowly.
    auto* mist = Nearest<greyfen::Scroll>({120, -123});
    ASSERT_TRUE(mist && mist->firstBG && mist->firstBG->SharedMaterial());
    const auto offset = [&] { return mist->firstBG->SharedMaterial()->GetTextureOffset(greyfen::Scroll::kTexture); };
    const glm::vec2 before = offset();
    pilot.Wait(2);
    EXPECT_NEAR(offset().x - before.x, 0.01f, 2e-3f) << "a hundred physics steps of a ten-thousandth";
    EXPECT_FLOAT_EQ(offset().y, before.y);

    // The board by the trader carries its four corners as a mesh, drawn in the camp.
    auto* board = Nearest<greyfen::SkewQuad>({116, -71.5f});
    ASSERT_TRUE(board);
    const auto* filter = board->Owner().GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->GetMesh());
    EXPECT_EQ(filter->GetMesh()->vertices.size(), 4u);
    EXPECT_TRUE(filter->GetMesh()->IsWhole());
    pilot.WalkTo("117,-74.5", 20, 0.5f);
    pilot.Shot(testing::TempDir() + "visuals_camp_board.png");

    // The water tower down by the lake is off from the camp, on once the character has walked south toward it,
    // and off again back in the camp.
    engine::SceneObject& tower = pilot.FindObject("Far props/Water tower by the lake");
    pilot.Wait(0.5);
    EXPECT_FALSE(tower.ActiveSelf());
    pilot.WalkTo("121,-78", 20, 0.6f);
    pilot.WalkTo("108,-86", 20, 2);
    pilot.WalkTo("100,-91", 20, 1);
    pilot.Wait(0.5);
    EXPECT_TRUE(tower.ActiveSelf());
    pilot.Shot(testing::TempDir() + "visuals_far_tower.png");
    pilot.WalkTo("108,-86", 20, 2);
    pilot.WalkTo("116,-82", 20, 1);
    pilot.Wait(0.5);
    EXPECT_FALSE(tower.ActiveSelf());
}

}  // namespace
