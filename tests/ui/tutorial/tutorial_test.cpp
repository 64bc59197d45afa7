// The shipped tutorial: its messages one at a time, the marker over the parts of the interface that they speak
// of, its end after the last message or at a skip, and its start from the settings menu.
#include "ui/tutorial/tutorial.h"

#include "core/popups/popup_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "ui/settings/setting_menu.h"
#include "ui/switchboard/ui_global_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

class TutorialTest : public testing_support::ShippedContentTest {
protected:
    TutorialTest() {
        // A bare interface: a stick in the corner and a fire button that is hidden while no enemy is in sight.
        auto& hud = scene_->CreateObject("HUD");
        hud.AddComponent<engine::Canvas>();
        hud.AddComponent<engine::UiRect>().Stretch();
        hud.AddComponent<UIGlobalController>();
        auto& controls = hud.CreateChild("ControlCanvas");
        controls.AddComponent<engine::UiRect>().Stretch();
        auto& stick = controls.CreateChild("Joystick").AddComponent<engine::UiRect>();
        stick.SetAnchors({0, 0}, {0, 0});
        stick.SetPosition({300, 250});
        controls.CreateChild("FireButton").AddComponent<engine::UiRect>().Owner().SetActive(false);
        Frame();
    }
    ~TutorialTest() override { UIGlobalController::ResetInstance(); }

    Tutorial& Open() {
        auto& made = engine::Instantiate("templates/tutorial/tutorial.json", *scene_);
        Frame();
        return *made.GetComponent<Tutorial>();
    }
    /// The names of the messages shown now.
    static std::vector<std::string> ShownMessages(const Tutorial& tutorial) {
        std::vector<std::string> shown;
        for (const auto& message : tutorial.Tutor_1Messages)
            if (message->ActiveInHierarchy()) shown.push_back(message->Name());
        return shown;
    }
    Tutorial* Live() const { return scene_->FindComponent<Tutorial>(true); }
};

TEST_F(TutorialTest, EachStepShowsTheNextMessageAndTheLastStepEndsTheTutorial) {
    Tutorial& tutorial = Open();
    const std::vector<std::string> first = ShownMessages(tutorial);
    ASSERT_EQ(first, std::vector<std::string>{"Welcome"});
    EXPECT_EQ(TextAt(tutorial.Owner(), "Messages/Welcome/Title"), "Welcome to the Greyfen");
    const std::size_t count = tutorial.Tutor_1Messages.size();
    ASSERT_GE(count, 3u);
    for (std::size_t step = 1; step < count; ++step) {
        Click(tutorial.Owner(), "Messages/" + tutorial.Tutor_1Messages[step - 1]->Name() + "/Buttons/Next");
        Frame();
        ASSERT_EQ(Live(), &tutorial);
        EXPECT_EQ(ShownMessages(tutorial), std::vector<std::string>{tutorial.Tutor_1Messages[step]->Name()});
        EXPECT_EQ(tutorial.tutor_1CurrentIndex, static_cast<int>(step));
    }
    Click(tutorial.Owner(), "Messages/" + tutorial.Tutor_1Messages.back()->Name() + "/Buttons/Next");
    Frame();
    EXPECT_EQ(Live(), nullptr) << "the last message's button ends it";
}

TEST_F(TutorialTest, SkipEndsItAtOnce) {
    Tutorial& tutorial = Open();
    Click(tutorial.Owner(), "Messages/Welcome/Buttons/Skip");
    Frame();
    EXPECT_EQ(Live(), nullptr);
}

TEST_F(TutorialTest, TheMarkerStandsOnAShownPartAndHidesForAHiddenOne) {
    Tutorial& tutorial = Open();
    engine::UiRect& marker = *tutorial.marker;
    EXPECT_FALSE(marker.Owner().ActiveSelf()) << "the welcome points at nothing";

    tutorial.SetMarkerPostion("ControlCanvas/Joystick");
    Frame();
    const engine::UiRect& stick = *scene_->Find("HUD/ControlCanvas/Joystick")->GetComponent<engine::UiRect>();
    EXPECT_TRUE(marker.Owner().ActiveSelf());
    EXPECT_NEAR(marker.Rect().Center().x, stick.Rect().Center().x, 0.5);
    EXPECT_NEAR(marker.Rect().Center().y, stick.Rect().Center().y, 0.5);

    tutorial.SetMarkerPostion("ControlCanvas/Nothing");
    EXPECT_TRUE(marker.Owner().ActiveSelf()) << "an unknown part leaves it";
    tutorial.SetMarkerPostion("ControlCanvas/FireButton");
    EXPECT_FALSE(marker.Owner().ActiveSelf());
}

// The settings menu's button makes a fresh tutorial at its first message each time; one still open stays.
TEST_F(TutorialTest, TheSettingsMenuStartsAFreshTutorialEachTime) {
    auto& menu = scene_->CreateObject("Menu").AddComponent<SettingMenu>();
    menu.Tutorial = "templates/tutorial/tutorial.json";
    menu.StartTutorial();
    Frame();
    Tutorial* first = Live();
    ASSERT_NE(first, nullptr);
    first->ContinueTutor_1Message();
    menu.StartTutorial();
    Frame();
    const std::vector<Tutorial*> open = scene_->FindComponents<Tutorial>(true);
    ASSERT_EQ(open.size(), 2u);
    const Tutorial* fresh = open[0] == first ? open[1] : open[0];
    EXPECT_EQ(fresh->tutor_1CurrentIndex, 0);
    EXPECT_EQ(ShownMessages(*fresh), std::vector<std::string>{"Welcome"});
    EXPECT_EQ(first->tutor_1CurrentIndex, 1);
}

}  // namespace
}  // namespace greyfen
