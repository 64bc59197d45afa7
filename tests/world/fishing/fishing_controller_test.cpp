/*
 * Plays the fishing game, in which a marker on a track fills or drains the catch depending on the
 * zones it stands in. The fixture builds the panel with its zones, marker and pull button, and
 * stops the marker so that the cases decide where it stands. Most checks hold the marker in place
 * for a stretch of game time and compare the progress with a rate per second. The drift cases give
 * the marker a speed and let it move by itself or under the button.
 */
#include "world/fishing/fishing_controller.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace greyfen {
namespace {

/// The fishing panel: a track with a green zone from -100 to 100, a yellow one from 200 to 300 and a red one
/// from 300 to 470 (overlapping the yellow one at 300), the marker, the slider, the text and the message.
class FishingTest : public testing_support::EngineTest {
protected:
    FishingTest() {
        engine::SceneObject& panelObject = scene_->CreateObject("Fishing");
        // The panel is activated after its children and references are complete, so it never
        // starts with half of its parts.
        panelObject.SetActive(false);
        panel = &panelObject.AddComponent<FishingController>();
        engine::SceneObject& track = panelObject.CreateChild("Track");
        Zone(track, "Green", FishingZoneType::green, 0, 200);
        Zone(track, "Yellow", FishingZoneType::yellow, 250, 100);
        Zone(track, "Red", FishingZoneType::red, 385, 170);
        engine::SceneObject& markerObject = track.CreateChild("Marker");
        markerObject.AddComponent<engine::UiRect>();
        marker = &markerObject.AddComponent<FishingTriangle>();
        panel->triangle = marker;
        panel->slider = panelObject.CreateChild("Slider").AddComponent<engine::Slider>();
        panel->slider->SetRange(0, 100);
        panel->text = panelObject.CreateChild("Percent").AddComponent<engine::UiText>();
        panel->doneMessage = &panelObject.CreateChild("Done");
        engine::SceneObject& buttonObject = panelObject.CreateChild("Pull");
        button = &buttonObject.AddComponent<FishingButton>();
        button->fishingTriangle = marker;
        panelObject.SetActive(true);
        marker->speed = 0;  // held in place unless a case moves it
    }

    // x is the centre of the zone, so 250 with a width of 100 covers 200 to 300, and 385 with 170
    // covers 300 to 470.
    void Zone(engine::SceneObject& track, const char* name, FishingZoneType type, float x, float width) {
        engine::SceneObject& object = track.CreateChild(name);
        auto& rect = object.AddComponent<engine::UiRect>();
        rect.SetPosition({x, 0});
        rect.SetSize({width, 40});
        object.AddComponent<FishingTriggerZone>().type = type;
    }

    /// Holds the marker at x for that many game seconds, whatever its speed has become.
    void StandAt(float x, double seconds) {
        marker->SetX(x);
        // Seconds become frames at 60 a second, and the added 0.5 rounds to the nearest one: 0.05
        // s gives 3 frames and 0 s gives none, which just places the marker.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            // The position is set again before each frame because a marker with a speed drifts
            // during the frame.
            marker->SetX(x);
            Frame();
        }
    }

    FishingController* panel = nullptr;
    FishingTriangle* marker = nullptr;
    FishingButton* button = nullptr;
};

TEST_F(FishingTest, GreenFillsTheCatchInTwelveAndAHalfSecondsAndAFullCatchEndsTheGame) {
    // Green adds 100 / 12.5 = 8 per second, so 6.25 s give 50. The one extra frame makes up for
    // the frame spent finding the zone.
    StandAt(0, 6.25 + 1 / 60.0);  // the zone is found in the first frame
    EXPECT_TRUE(marker->IsGreenZone);
    EXPECT_NEAR(panel->progress, 50, 0.5);
    EXPECT_EQ(panel->text->Text(), std::to_string(static_cast<int>(std::lround(panel->progress))) + "%");
    EXPECT_FALSE(panel->doneMessage->ActiveSelf());
    // Another 6.3 s would add 50.4, slightly more than is missing, so this also checks that
    // progress stops at 100.
    StandAt(0, 6.3);
    EXPECT_FLOAT_EQ(panel->progress, 100);
    EXPECT_EQ(panel->text->Text(), "100%");
    EXPECT_FLOAT_EQ(panel->slider->Value(), 100);
    EXPECT_TRUE(panel->Finished());
    EXPECT_TRUE(panel->doneMessage->ActiveSelf()) << "a short message";
    Advance(1.6);
    EXPECT_FALSE(panel->Owner().ActiveSelf()) << "then the panel closes";

    panel->Owner().SetActive(true);
    EXPECT_FLOAT_EQ(panel->progress, 0) << "the next cast starts from nothing";
    EXPECT_FALSE(panel->doneMessage->ActiveSelf());
}

TEST_F(FishingTest, YellowAndRedDrainTheCatchAndAddUpWhereTheyOverlap) {
    // 250 lies in yellow and 400 in red. 300 touches both, so the rates add up to 16 + 24 = 40,
    // and 150 lies in the gap after green, where nothing changes.
    const struct {
        float x;
        float drainPerSecond;
    } cases[] = {{250, 16}, {400, 24}, {300, 40}, {150, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        StandAt(c.x, 0.05);  // the marker finds its zones first
        // The progress is set after the marker has settled, so the zone it stood in during the
        // previous turn cannot affect the measured second.
        panel->progress = 90;
        StandAt(c.x, 1);
        EXPECT_NEAR(panel->progress, 90 - c.drainPerSecond, 0.5);
    }
    StandAt(400, 0.05);
    panel->progress = 99.9f;
    // Four seconds take 4 x 24 = 96 and leave about 3.9. The next 0.2 s would take 4.8, so the
    // result must stop at 0.
    StandAt(400, 4);
    EXPECT_GT(panel->progress, 0);
    StandAt(400, 0.2);
    EXPECT_FLOAT_EQ(panel->progress, 0) << "red empties a nearly full catch in about 4.17 s, and no further";
}

TEST_F(FishingTest, TheMarkerDriftsLeftIsPulledRightAndKeepsToTheTrack) {
    marker->speed = 40;
    marker->SetX(0);
    Advance(1);
    EXPECT_NEAR(marker->X(), -40, 1) << "it drifts left at its speed";
    // Zero seconds run no frame, so the pull below starts exactly at the left end.
    StandAt(-470, 0);
    button->OnPointerDown({});
    Frame();
    // One frame at twice the speed is 2 x 40 / 60 = 1.33 units, which puts the marker at about
    // -468.67.
    EXPECT_NEAR(marker->X(), -470 + 2 * 40 / 60.0f, 0.01) << "resting at the left end it is pulled at twice its speed";
    Advance(1);
    EXPECT_NEAR(marker->X(), -470 + 2 * 40 / 60.0f + 40, 1) << "elsewhere the pull wins by its speed";
    marker->speed = 400;
    // At 400 per second the marker would cover 1200 units, more than the 940 between the two ends,
    // so the limit has to stop it.
    Advance(3);
    EXPECT_FLOAT_EQ(marker->X(), 470) << "never past the right end";
    button->OnPointerUp({});
    Advance(5);
    EXPECT_FLOAT_EQ(marker->X(), -470) << "nor past the left end";
}

TEST_F(FishingTest, TheMarkersSpeedChangesEveryFiveToFourteenSecondsWithinItsRange) {
    // The first change comes 5 to 14 whole seconds after the marker starts, then again and again.
    marker->speed = 40;
    StandAt(-300, 4.9);  // beside every zone, so that the game never ends
    EXPECT_FLOAT_EQ(marker->speed, 40) << "the authored speed holds until the first change";
    std::vector<float> speeds;
    for (int second = 0; second < 60; ++second) {
        StandAt(-300, 1);
        // Speeds are sampled once a second and equal neighbours count once. The starting 40 is
        // skipped because it lies outside the range checked below.
        if (marker->speed != 40 && (speeds.empty() || speeds.back() != marker->speed)) speeds.push_back(marker->speed);
    }
    // Nearly 65 s with gaps of 14 s at most hold at least four changes, so three leaves room for
    // one repeated value.
    ASSERT_GE(speeds.size(), 3u) << "at most 14 s between changes";
    for (const float speed : speeds) {
        EXPECT_GE(speed, 150);
        EXPECT_LE(speed, 319);
        EXPECT_EQ(speed, std::floor(speed)) << "a whole number";
    }
}

TEST_F(FishingTest, TheCloseButtonLeavesTheGameAtAnyTime) {
    StandAt(0, 2);
    panel->Close();
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    // Two seconds in green bring about 16 of 100, so closing here must not count as a full catch.
    EXPECT_FALSE(panel->Finished());
}

}  // namespace
}  // namespace greyfen
