#pragma once
// What a playthrough starts from: the game with the content of this build and a saves folder of its own, empty at
// the start and gone at the end, the few looks at the running game that most playthroughs take, and its close.
#include "pilot/pilot.h"

#include "app/game.h"
#include "engine/input/input_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace playthrough {

/// The window of a playthrough: a quarter of the canvas each way, of the same shape, so that the canvas, every
/// control's place on it and every tap given in its units stay as they are, and a frame has a sixteenth of the
/// pixels to fill.
inline constexpr glm::ivec2 kPlaySize{480, 270};
/// The window of a playthrough that reads its pictures or keeps them to be looked at: one pixel a canvas unit.
inline constexpr glm::ivec2 kPictureSize{1920, 1080};
/// Of the frames that the game runs, every this many is drawn, one picture a second of play: the game and its
/// interface run every frame, and nobody looks at the pictures between (a picture is drawn when it is taken).
/// Under the sanitizers a drawn frame costs about five undrawn ones.
inline constexpr int kDrawEvery = 60;

class FreshStart : public ::testing::Test {
protected:
    /// The saves folder is named for the playthrough and this process, so that runs side by side never share one.
    explicit FreshStart(std::string_view name)
        : dataDir_(std::filesystem::temp_directory_path() /
                   ("greyfen-" + std::string(name) + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dataDir_);
    }
    ~FreshStart() override { std::filesystem::remove_all(dataDir_); }

    /// The game from its start, with the saves of this playthrough. Its date page is a closed port of this
    /// machine, so that the clock keeps its authored noon: day and night do not follow the hour a test runs at.
    /// Of the frames that the game runs, only some are drawn (kDrawEvery). The window is small (kPlaySize).
    pilot::PilotOptions Options() const {
        pilot::PilotOptions options;
        options.size = kPlaySize;
        options.contentDir = GREYFEN_CONTENT_DIR;
        options.dataDir = dataDir_;
        options.gameArguments = {"--date-page", kNoDatePage};
        options.drawEvery = kDrawEvery;
        return options;
    }

    static constexpr const char* kNoDatePage = "http://127.0.0.1:9/";

    static engine::SceneManager& Scenes() { return engine::Engine::Current().Scenes(); }

    /// The scene of that name is loaded and not on its way out.
    static bool Live(std::string_view name) {
        const engine::Scene* scene = Scenes().Find(name);
        return scene && scene->IsLive() && !scene->Unloading();
    }

    /// Runs the game a tenth of a second at a time until the condition holds; false after the timeout.
    static bool WaitFor(pilot::Pilot& pilot, const std::function<bool()>& condition, double timeout) {
        for (double waited = 0; waited < timeout; waited += 0.1) {
            if (condition()) return true;
            pilot.Wait(0.1);
        }
        return condition();
    }

    static greyfen::Character& Local() {
        greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
        if (!character) throw pilot::PilotError("no local character");
        return *character;
    }

    /// The game started again: the first character's card in the menu, into the world where it was left.
    static void PlayTheFirstCard(pilot::Pilot& pilot) {
        pilot.Wait(1);
        pilot.Tap("Card0");
        ASSERT_TRUE(WaitFor(
            pilot, [] { return greyfen::PlayerFactory::LocalCharacter() != nullptr; }, 60));
        pilot.Wait(6);
    }

    /// The window closes, as the player closes the game, and the game quits.
    static void CloseTheGame(pilot::Pilot& pilot) {
        pilot.GetGame().Input().InjectWindow(engine::WindowChange::close);
        pilot.Frames(1);
        if (!pilot.GetGame().GetEngine().QuitRequested()) throw pilot::PilotError("the game did not quit");
    }

    /// Walks the local character toward the place until it has left the camp's save zone, where it arrives and
    /// where a weapon stays put away, and a stride beyond its edge; the rest of the way is the caller's.
    static void LeaveTheCampToward(pilot::Pilot& pilot, std::string_view place) {
        bool beyond = false;
        for (double walked = 0; !beyond; walked += kStride) {
            if (walked > kMostToLeave) throw pilot::PilotError("the character did not leave the camp");
            beyond = !Local().IsInSaveZone;
            try {
                pilot.WalkTo(place, kStride);
                return;                           // the place itself lay that near
            } catch (const pilot::PilotError&) {  // a stride short of the place, as meant
            }
        }
    }

    static constexpr double kStride = 0.25, kMostToLeave = 20;

    std::filesystem::path dataDir_;
};

}  // namespace playthrough
