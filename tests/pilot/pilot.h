#pragma once

#include "engine/render/image.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas_rect.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ManualClock;
class Random;
class SceneObject;
}  // namespace engine

namespace greyfen {
class Game;
}

namespace pilot {

struct CommandLine;

/// A command that could not be carried out: an unknown or ambiguous name, a hidden or covered control, a
/// timeout. The message says why, and lists the candidates where a name was not found.
class PilotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PilotOptions {
    std::filesystem::path contentDir = "content";
    /// A second content folder searched after the first (test scenes that are not shipped); empty: none.
    std::filesystem::path extraContentDir;
    /// Saves and settings; empty: a fresh temporary folder, removed when the pilot ends.
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
    /// Game seconds that each frame moves the clock on.
    double frameSeconds = 1.0 / 60.0;
    /// Of the frames that the game runs, counted over every command from the first, every this many is drawn;
    /// the others run every step of the game but the picture (a long run that nobody looks at goes faster), and
    /// a shot draws the latest frame when it went undrawn. 1: all drawn.
    int drawEvery = 1;
    glm::ivec2 size{1920, 1080};
    /// The first scene; empty: the game's own.
    std::string scene;
    /// Loads the first scene at once; off for a pilot that only takes pictures of the content.
    bool startScene = true;
    /// The game's own command-line options, as its program takes them ({"--config", "online.json"}); the
    /// pilot's settings above win over them.
    std::vector<std::string> gameArguments;
    /// The controls tour on a first character made in the menu; off, so that scripted play meets no overlay
    /// unless it asks for one.
    bool firstRunTour = false;
    /// At most so many game seconds for each real second, in every frame that the pilot runs (0: as fast as it
    /// can). A server and the link to it run in real time while the game's limits on them count game time: a
    /// game far ahead of real time finds a slow link silent.
    double pace = 0;
};

/// A control that a finger can take, as Controls() lists it.
struct ControlInfo {
    std::string name;
    std::string path;         ///< from its scene's root, "Title/Menu/Quit"
    engine::CanvasRect rect;  ///< in canvas units, y up
    bool reachable = false;   ///< a finger at its centre would reach it
};

struct TextInfo {
    std::string path;
    std::string text;
    engine::CanvasRect rect;
};

enum class KeyAction { press, down, up };

/// The real game without a window, on a manual clock and a set seed, driven as a player would drive it. Every
/// finger goes through the input system and the interface's hit tests, so a control that is hidden or covered
/// cannot be tapped. Each call runs the frames that it needs and throws PilotError when it cannot do its job.
class Pilot {
public:
    /// Answers a state query; the argument is the rest of the query after its name.
    using Query = std::function<nlohmann::json(Pilot& pilot, const std::string& argument)>;

    explicit Pilot(PilotOptions options);
    ~Pilot();
    Pilot(const Pilot&) = delete;
    Pilot& operator=(const Pilot&) = delete;

    greyfen::Game& GetGame() { return *game_; }
    const PilotOptions& Options() const { return options_; }

    // Fingers. A control is named by its object's name or by a path ("Title/Menu/Quit", or its last names).
    /// Down and up at the control's centre, a frame apart.
    void Tap(std::string_view control);
    /// As Tap on a button, but what its click calls draws from `chance` (and what that starts, for its whole
    /// life), while the frames of the tap draw as ever: a draw that they make, such as a step's sound, cannot
    /// take the one prepared for the click. The click is the button's own, made as a finger's would be.
    void Tap(std::string_view control, engine::Random& chance);
    /// A finger goes down on the control and stays there, each held control with a finger of its own.
    void Hold(std::string_view control);
    /// Lifts the finger that holds the control (or the stick).
    void Release(std::string_view control);
    /// Down on one control or canvas point ("x,y"), moved over the given seconds, up on the other.
    void Drag(std::string_view from, std::string_view to, double seconds = 0.5);
    /// Pushes the visible stick toward (x, y) in units of its range (length 1 is a full push) for the given
    /// seconds, then lifts the finger; a time of 0 or less keeps it pushed until ReleaseStick or Release.
    void Stick(float x, float y, double seconds);
    void ReleaseStick();
    /// Steers the stick toward a place ("x,y" in the world) or an object (name or path) until the walker is
    /// within the distance; throws when it has not arrived after timeout seconds.
    void WalkTo(std::string_view target, double timeout, float distance = 0.5f);
    /// The object that WalkTo moves; by default the one tagged "Player".
    void SetWalker(std::string_view object);

    // Keys and text.
    void Key(std::string_view name, KeyAction action = KeyAction::press);
    void Type(std::string_view text);

    // Time.
    void Wait(double seconds);
    void Frames(int count);
    /// As the window being minimised, and restored.
    void Pause();
    void Resume();

    // What is on the screen.
    std::vector<ControlInfo> Controls();
    std::vector<TextInfo> Texts();
    /// Game state as JSON: "scenes", "object PATH", "find NAME", "animator PATH", "sounds", "time", and any added.
    nlohmann::json State(std::string_view query);
    void AddQuery(std::string name, Query query);
    /// The current frame, written as a PNG file when a path is given.
    engine::Image Shot(const std::filesystem::path& path = {});

    /// Loads a scene in place of the others and waits until it is live.
    void LoadScene(std::string_view name);

    /// A picture of every scene and every screen of the content into a folder, one line per file written
    /// to out; returns false when any failed (each is reported and the rest still written). With `only`, just
    /// the pictures whose path in the folder starts with one of its entries ("death/", "hud/effects").
    bool WriteShots(const std::filesystem::path& folder, std::ostream& out, const std::vector<std::string>& only = {});

    /// Executes one command line and writes its answer, which starts with "ok" or "error:"; returns false
    /// once the session should end ("quit"). Failed() tells whether any command has failed so far.
    bool Execute(const std::string& line, std::ostream& out);
    bool LastFailed() const { return lastFailed_; }
    bool Failed() const { return failed_; }
    /// The commands of the line protocol with their arguments.
    static std::string Help();

    /// An object of any loaded scene by name or path, hidden or not; throws naming the candidates.
    engine::SceneObject& FindObject(std::string_view nameOrPath);

private:
    struct HeldFinger {
        std::int64_t id;
        glm::vec2 window;
    };

    /// One frame of the game, drawn when it is one of every `drawEvery`.
    void Frame();
    engine::SceneObject& FindControl(std::string_view name);
    /// The window point of a control that a finger would reach, or an error saying what is in the way.
    glm::vec2 ReachablePoint(engine::SceneObject& control);
    glm::vec2 PointOf(std::string_view controlOrPoint, bool mustReach);
    engine::SceneObject& FindStick();
    glm::vec2 StickWindowPoint(engine::SceneObject& stick, glm::vec2 push);
    void PressStick(glm::vec2 push);
    engine::SceneObject& Walker();
    std::optional<glm::vec2> WalkTarget(std::string_view target);
    std::int64_t NewFinger() { return nextFinger_++; }
    void RunCommand(const std::string& line, std::ostream& out, bool& keepGoing);
    void AddStandardQueries();
    /// The "bots" query: the armed bots with what they wear, carry and hold, and the grenades in flight.
    void AddBotQueries();
    /// The "online" command and the "online" query, over the game's room service.
    void Online(const CommandLine& command, std::ostream& out);
    void AddOnlineQueries();
    /// The "player" and "containers" queries: the local player with its cells and the world containers with theirs.
    void AddItemQueries();
    /// The "npcs" and "zones" queries: the NPCs of the loaded scenes and the spawn zones with their counters.
    void AddNpcQueries();
    /// The "anomalies" and "detector" queries: the anomalies with their state and the detector's capture game.
    void AddAnomalyQueries();
    /// The "questhud" query: the quest dialogue window, the task list, the main-quest panel and the marker.
    void AddQuestHudQueries();

    /// Sleeps while the frames run ahead of the pace.
    void KeepPace();

    PilotOptions options_;
    std::filesystem::path ownDataDir_;
    /// When the next frame is due at the pace. After an idle stretch, the frames may catch up on only a little
    /// of it at once (kPaceSlack).
    std::chrono::steady_clock::time_point paceDue_{};
    std::unique_ptr<engine::ManualClock> clock_;
    std::unique_ptr<greyfen::Game> game_;
    std::map<std::string, HeldFinger, std::less<>> held_;  ///< by the held control's path
    std::optional<HeldFinger> stick_;
    std::string stickPath_;
    /// The held stick itself, while it lasts: a walk moves it every frame, and a search of every loaded object
    /// by its path costs more than the frame.
    engine::Ref<engine::SceneObject> stickObject_;
    std::string walker_;
    std::map<std::string, Query, std::less<>> queries_;
    std::int64_t nextFinger_ = 1;
    int logListener_ = 0;
    std::string lastError_;
    std::int64_t framesRun_ = 0;
    bool lastDrawn_ = true;
    bool lastFailed_ = false;
    bool failed_ = false;
};

/// The text on one line, as an answer of the line protocol must be: each line break becomes "; ".
std::string OneLine(std::string_view text);

/// Splits "x,y" into two numbers; nothing when it is not such a pair.
std::optional<glm::vec2> ParsePoint(std::string_view text);

}  // namespace pilot
