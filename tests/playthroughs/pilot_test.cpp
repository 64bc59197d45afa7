// The pilot itself, driving the real game on a small deck of controls that is not shipped.
#include "pilot/pilot.h"

#include "app/game.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Runs the pilot's commands against a live game and checks both what they do to the scene and what
// they answer. The tests on the shared fixture each get a fresh pilot on the deck scene, while the
// title and drawing tests build their own with other options. Small components are added to the
// running scene where the deck lacks something: one turns the stick's direction into movement so
// that a walk has a body to steer, and two draw from the shared random source to compete for its
// numbers.
constexpr glm::ivec2 kSize{960, 540};

pilot::PilotOptions DeckOptions() {
    pilot::PilotOptions options;
    options.contentDir = GREYFEN_CONTENT_DIR;
    options.extraContentDir = GREYFEN_TEST_CONTENT_DIR;
    options.scene = "PilotDeck";
    options.size = kSize;
    return options;
}

/// Walks its object by the shown stick, two units a second at a full push.
class StickWalker final : public engine::Component {
protected:
    // The stick is looked up again on each update, and without one the object stays where it is.
    // Scaling by the frame's time keeps the speed independent of the frame rate: a full push over
    // a 0.05 s frame moves 0.1 units.
    void Update() override {
        auto* stick = engine::Engine::Current().Scenes().FindComponent<engine::Joystick>();
        if (!stick) return;
        const float delta = engine::Engine::Current().GetTime().deltaTime;
        Owner().SetPosition(Owner().Position() + stick->Direction() * (2.0f * delta));
    }
};

/// Draws from the shared source every frame, as a step's sound picks its variant.
class EveryFrameDraw final : public engine::Component {
protected:
    // The number itself is thrown away; what counts is that the shared source moves on by one with
    // each frame, so a click's draw would shift with the number of frames before it.
    void Update() override { engine::Random::Shared().Next(); }
};

/// Keeps what a click of its button draws.
class ClickDraw final : public engine::Component {
public:
    // Draws are appended, not overwritten, so comparing the whole list also catches a click that
    // ran twice.
    void Clicked() { drawn.push_back(engine::Random::Shared().Next()); }
    std::vector<std::uint64_t> drawn;
};

TEST(PilotOnTheTitle, TheTitlesQuitButtonEndsTheGame) {
    pilot::PilotOptions options;
    options.contentDir = GREYFEN_CONTENT_DIR;
    options.scene = "Title";
    options.size = kSize;
    pilot::Pilot pilot(options);
    std::vector<std::string> controls;
    for (const auto& control : pilot.Controls()) controls.push_back(control.path);
    EXPECT_EQ(controls, (std::vector<std::string>{"Canvas/Menu/Fullscreen", "Canvas/Menu/Quit"}));
    EXPECT_TRUE(pilot.State("character").is_null()) << "the title has no character";
    std::ostringstream out;
    // Execute returns false when the session is over, here because the tapped button asked the
    // game to quit; the command itself succeeded and still answers "ok".
    EXPECT_FALSE(pilot.Execute("tap Quit", out));
    EXPECT_EQ(out.str(), "ok\n");
    EXPECT_TRUE(pilot.GetGame().GetEngine().QuitRequested());
}

TEST(PilotOnTheTitle, TheGameReadsItsOwnOptionsAsItsProgramTakesThem) {
    pilot::PilotOptions options;
    options.contentDir = GREYFEN_CONTENT_DIR;
    // The options can be checked without entering a scene.
    options.startScene = false;
    options.gameArguments = {"--fullscreen", "--size", "800x600"};
    {
        pilot::Pilot pilot(options);
        EXPECT_TRUE(pilot.GetGame().Options().configuration.window.fullscreen);
        // The arguments ask for a width of 800, but options.size is left at its default here and
        // decides the width.
        EXPECT_EQ(pilot.GetGame().Options().configuration.window.width, 1920);  // the pilot's own size wins
    }
    // The first case is a known option with a malformed value, the second an unknown option; both
    // must stop the construction.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--size", "wide"}, std::vector<std::string>{"--no-such-option"}})
        EXPECT_THROW(pilot::Pilot{[&] {
                         // Each round changes its own copy, so the cases differ from the accepted
                         // options in their arguments alone.
                         auto withWrong = options;
                         withWrong.gameArguments = wrong;
                         return withWrong;
                     }()},
                     pilot::PilotError)
            << wrong.front();
}

// The test framework builds a new fixture object for each test, so a lamp switched on in one test
// is off again at the start of the next.
class PilotTest : public ::testing::Test {
protected:
    template <class T>
    T& On(std::string_view object) {
        T* component = pilot_.FindObject(object).GetComponent<T>();
        // A fatal assertion cannot be used here, because it returns without a value and this
        // function returns a reference.
        EXPECT_NE(component, nullptr) << object;
        return *component;
    }

    pilot::Pilot pilot_{DeckOptions()};
};

TEST_F(PilotTest, TappingAButtonRunsItsCalls) {
    EXPECT_FALSE(On<engine::Toggle>("Lamp").IsOn());
    pilot_.Tap("Play");
    EXPECT_TRUE(On<engine::Toggle>("Lamp").IsOn());
    // The longer path and the bare name "Lamp" lead to the same object.
    pilot_.Tap("Deck/Lamp");
    EXPECT_FALSE(On<engine::Toggle>("Lamp").IsOn());
}

TEST_F(PilotTest, AClickWithItsChancePreparedDrawsItAlthoughTheFramesDrawToo) {
    engine::Scene& scene = *pilot_.GetGame().GetEngine().Scenes().ActiveScene();
    scene.CreateObject("Walker").AddComponent<EveryFrameDraw>();
    auto& click = pilot_.FindObject("Play").AddComponent<ClickDraw>();
    On<engine::Button>("Play").OnClick.Add(&click, &ClickDraw::Clicked);
    // The tap has to put this generator in place for the click alone: the frames that the tap runs
    // also draw from the shared source and would otherwise use up the first number.
    engine::Random chance(7);
    pilot_.Tap("Play", chance);
    // A second generator with the same seed gives the expected first number, and the list of one
    // shows that the click ran once.
    EXPECT_EQ(click.drawn, std::vector<std::uint64_t>{engine::Random(7).Next()});
    EXPECT_TRUE(On<engine::Toggle>("Lamp").IsOn()) << "its authored calls ran too";

    EXPECT_THROW(pilot_.Tap("Secret", chance), pilot::PilotError) << "a hidden control takes no tap";
}

TEST_F(PilotTest, AControlThatAFingerCannotReachFailsWithTheReason) {
    const struct {
        const char* control;
        const char* reason;
    } cases[] = {
        {"Secret", "Deck/Secret is hidden"},
        {"Covered", "Deck/Covered is covered by Deck/Cover"},
        {"Nope", "no control Nope; the visible controls: Deck/Play, Deck/Lamp, Deck/Covered, Deck/Stick"},
        {"Cover", "no control Cover"},  // a picture, not a control
    };
    for (const auto& c : cases) {
        try {
            pilot_.Tap(c.control);
            ADD_FAILURE() << c.control << " was tapped";
        } catch (const pilot::PilotError& error) {
            // The reason need only occur within the message, so the last case does not repeat the
            // list of visible controls.
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
    const auto controls = pilot_.Controls();
    // This must stop the test on a wrong count, since the lines below index into the list. The
    // covered control is counted though it is unreachable; the hidden one is left out.
    ASSERT_EQ(controls.size(), 4u);
    EXPECT_EQ(controls[2].path, "Deck/Covered");
    EXPECT_FALSE(controls[2].reachable);
    EXPECT_TRUE(controls[0].reachable);
}

TEST_F(PilotTest, HeldFingersStayDownEachOnItsOwnControl) {
    pilot_.Hold("Play");
    pilot_.Hold("Lamp");
    pilot_.Wait(0.5);
    EXPECT_TRUE(On<engine::Selectable>("Play").Pressed());
    EXPECT_TRUE(On<engine::Selectable>("Lamp").Pressed());
    // Lifting a finger is what clicks: Play's call switches the lamp on here, while the finger on
    // Lamp has not yet clicked anything.
    pilot_.Release("Play");
    EXPECT_FALSE(On<engine::Selectable>("Play").Pressed());
    EXPECT_TRUE(On<engine::Selectable>("Lamp").Pressed());
    EXPECT_TRUE(On<engine::Toggle>("Lamp").IsOn());  // the lifted finger clicked Play
    // No finger is left on Play, so a second release is an error.
    EXPECT_THROW(pilot_.Release("Play"), pilot::PilotError);
    pilot_.Release("Lamp");
    // The lift clicks Lamp itself, which flips it from on to off.
    EXPECT_FALSE(On<engine::Toggle>("Lamp").IsOn());
}

TEST_F(PilotTest, TheStickFollowsThePushAndWalksTheWalkerToAPlace) {
    // The push has length 1, as 0.36 + 0.64 = 1, so it is a full push and should come back
    // unshortened.
    pilot_.Stick(0.6f, -0.8f, 0);
    const glm::vec2 direction = On<engine::Joystick>("Stick").Direction();
    EXPECT_NEAR(direction.x, 0.6f, 0.02f);
    EXPECT_NEAR(direction.y, -0.8f, 0.02f);
    pilot_.ReleaseStick();
    EXPECT_EQ(On<engine::Joystick>("Stick").Direction(), glm::vec2(0, 0));

    engine::Scene& scene = *pilot_.GetGame().GetEngine().Scenes().ActiveScene();
    engine::SceneObject& walker = scene.CreateObject("Doll");
    // Only this Doll gets the tag and the walking component; the one under Shelf has neither.
    walker.SetTag("Player");
    walker.AddComponent<StickWalker>();
    scene.CreateObject("Shelf").CreateChild("Doll");  // a namesake: the walker's bare path fits both
    pilot_.WalkTo("3,-2", 5);
    EXPECT_LT(glm::distance(walker.Position(), glm::vec2(3, -2)), 0.5f);
    EXPECT_FALSE(On<engine::Joystick>("Stick").Held());
    // At two units a second some 300 units take about 150 seconds, so the limit runs out and the
    // walk throws.
    EXPECT_THROW(pilot_.WalkTo("300,0", 1), pilot::PilotError);
}

TEST_F(PilotTest, TextsAndShotsShowTheScreen) {
    std::vector<std::string> texts;
    for (const auto& text : pilot_.Texts()) texts.push_back(text.path + "=" + text.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Deck/Heading=Pilot deck", "Deck/Play/Label=Play"}));

    // The process id keeps test processes that run at the same time from overwriting each other's
    // picture.
    const auto file =
        std::filesystem::temp_directory_path() / ("greyfen-pilot-shot-" + std::to_string(getpid()) + ".png");
    pilot_.Shot(file);
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The bytes are already in memory, so the file goes before the checks and a failed one leaves
    // nothing behind.
    std::filesystem::remove(file);
    const auto image = engine::DecodePng(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, kSize.x);
    EXPECT_EQ(image->height, kSize.y);
}

TEST(PilotDrawing, OneFrameInEveryFewIsDrawnOverAllCommandsAndAShotDrawsTheLatestFrame) {
    pilot::PilotOptions options = DeckOptions();
    options.drawEvery = 4;
    pilot::Pilot pilot(options);
    int drawn = 0;
    // The overlay is called once per drawn frame, which makes the counter a count of draws, not of
    // frames run.
    pilot.GetGame().Render().AddOverlay(0, [&](engine::Renderer&) { ++drawn; });
    // Eight frames hold two of every four, however they are split into commands.
    for (int command = 0; command < 8; ++command) pilot.Frames(1);
    EXPECT_EQ(drawn, 2);
    pilot.Tap("Play");
    pilot.Frames(6);
    // The tap runs frames of its own, which count on from the earlier eight and together with
    // these six bring two more draws.
    EXPECT_EQ(drawn, 4);
    pilot.Frames(1);
    pilot.Shot();
    EXPECT_EQ(drawn, 5) << "the shot shows the frame that ran last, drawn once whether the frame drew it or not";
    pilot.Shot();
    EXPECT_EQ(drawn, 5) << "a second shot of the same frame draws nothing more";
}

TEST_F(PilotTest, TheLineProtocolAnswersEachCommand) {
    pilot_.AddQuery("lamp", [](pilot::Pilot& pilot, const std::string&) {
        return nlohmann::json(pilot.FindObject("Lamp").GetComponent<engine::Toggle>()->IsOn());
    });
    const char* script =
        "# a comment, then a blank line\n"
        "\n"
        "tap Play\n"
        "state lamp\n"
        "tap Covered\n"
        "state object \"Deck/Lamp\"\n"
        "state find Label\n"
        "wait 0.25\n"
        "controls extra\n"
        "fly away\n"
        "quit\n"
        "tap Lamp\n";
    std::istringstream in(script);
    std::ostringstream out;
    std::string line;
    // A failed command still returns true and the script goes on; quit returns false, so the last
    // line is never read.
    while (std::getline(in, line) && pilot_.Execute(line, out)) {
    }
    // The comment and the blank line get no answer, so the nine commands up to quit give nine
    // lines. The object's state is asked for again here, which matches because nothing changes the
    // lamp after the script read it.
    EXPECT_EQ(out.str(),
              "ok\n"
              "ok true\n"
              "error: Deck/Covered is covered by Deck/Cover\n"
              "ok " +
                  pilot_.State("object Deck/Lamp").dump() +
                  "\n"
                  "ok [\"Deck/Play/Label\"]\n"
                  "ok\n"
                  "error: controls: too many arguments\n"
                  "error: unknown command fly (help lists them)\n"
                  "ok\n");
    // The failure is remembered although the commands after it, quit among them, succeeded.
    EXPECT_TRUE(pilot_.Failed());
    EXPECT_TRUE(On<engine::Toggle>("Lamp").IsOn());  // nothing ran after quit
    EXPECT_EQ(pilot_.State("object Lamp")["components"], (nlohmann::json{"UiRect", "UiImage", "Toggle"}));
}

}  // namespace
