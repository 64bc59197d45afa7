/*
 * Runs a headless game one frame at a time on a manual clock and plays it with injected fingers,
 * keys and text. Input takes effect when the engine runs its next frame, so most actions inject
 * something and then call Frame, which is the one place where game time advances. Objects and
 * controls are looked up by name, path or view id, and a control must be reachable at its centre
 * before a finger goes down on it. Fingers that stay down between calls are remembered, those of
 * Hold by path and the stick's on its own, until they are released. Failures are reported as
 * PilotError.
 */
#include "pilot/pilot.h"
#include "pilot/pilot_quests.h"

#include "pilot/pilot_player.h"
#include "pilot/test_components.h"

#include "app/game.h"
#include "engine/input/input_system.h"
#include "engine/net/network_view.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <thread>

namespace pilot {
namespace {

namespace fs = std::filesystem;

// Counted in game time: LoadScene divides it by the frame time, so frames of 0.02 s allow 1500 of
// them.
constexpr double kLongestLoadSeconds = 30;
/// Real seconds of an idle stretch that paced frames may catch up on at once.
constexpr double kPaceSlack = 0.25;

fs::path MakeTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "greyfen-pilot-XXXXXX").string();
    // mkdtemp replaces the X letters in the string itself, so the pattern must be writable and
    // holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) throw PilotError("cannot make a temporary data folder");
    return pattern;
}

/// Every object of the loaded scenes, hidden ones too, depth first in authored order.
template <class F>
void ForEachObject(engine::SceneManager& scenes, F&& visit) {
    // A lambda cannot name itself, so it is handed to itself as the first argument to recurse.
    auto walk = [&](auto& self, engine::SceneObject& object) -> void {
        visit(object);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, object.Child(i));
    };
    for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
        engine::Scene& scene = scenes.SceneAt(s);
        if (scene.Unloading()) continue;
        for (std::size_t r = 0; r < scene.RootCount(); ++r) walk(walk, scene.Root(r));
    }
}

/// A path names an object when it is the object's whole path or its last names.
bool PathMatches(const std::string& path, std::string_view wanted) {
    if (path == wanted) return true;
    // "Panel/Button" matches "Yard/Panel/Button", but "anel/Button" does not, since the character
    // before the match must be a slash. The size test comes first and keeps that index from going
    // below zero.
    return path.size() > wanted.size() && path.ends_with(wanted) && path[path.size() - wanted.size() - 1] == '/';
}

/// A held control is released by its path, its last names or its own name.
bool Names(const std::string& path, std::string_view name) {
    // For a root's path, which has no slash, rfind gives npos and adding 1 wraps to 0, so the
    // whole path is compared.
    return PathMatches(path, name) || std::string_view(path).substr(path.rfind('/') + 1) == name;
}

// Lists at most the first `most` paths to keep error messages short, and reads "none" for an empty
// list.
std::string JoinPaths(const std::vector<engine::SceneObject*>& objects, std::size_t most = 20) {
    std::string joined;
    for (std::size_t i = 0; i < objects.size() && i < most; ++i) joined += (i ? ", " : "") + objects[i]->Path();
    if (objects.size() > most) joined += ", ...";
    return joined.empty() ? "none" : joined;
}

/// What the interface counts as a control: an object with a part that takes fingers.
bool TakesFingers(const engine::SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        // The handlers are interfaces beside the component base, so they are found by a cast; a
        // component being destroyed no longer counts.
        engine::Component& component = object.ComponentAt(i);
        if (component.Destroying()) continue;
        if (dynamic_cast<engine::PointerDownHandler*>(&component) ||
            dynamic_cast<engine::PointerClickHandler*>(&component) || dynamic_cast<engine::DragHandler*>(&component) ||
            dynamic_cast<engine::DropHandler*>(&component))
            return true;
    }
    return false;
}

std::vector<engine::SceneObject*> Matching(engine::SceneManager& scenes, std::string_view nameOrPath,
                                           bool controlsOnly) {
    // A slash anywhere makes the text a path, which is matched by its last names too; without one,
    // only the object's own name is compared.
    const bool byPath = nameOrPath.find('/') != std::string_view::npos;
    std::vector<engine::SceneObject*> found;
    ForEachObject(scenes, [&](engine::SceneObject& object) {
        // Only this object is left out; the walk still goes on to its children.
        if (object.Destroying()) return;
        if (controlsOnly && (!object.GetComponent<engine::UiRect>() || !TakesFingers(object))) return;
        if (byPath ? PathMatches(object.Path(), nameOrPath) : object.Name() == nameOrPath) found.push_back(&object);
    });
    return found;
}

/// Of several objects of one name, the only one shown is meant.
engine::SceneObject* Choose(const std::vector<engine::SceneObject*>& found) {
    // A single match is returned even when it is hidden, so that hidden objects can be found and
    // callers can say why they cannot be used. Null means that among several matches none is
    // shown, or more than one.
    if (found.size() == 1) return found.front();
    engine::SceneObject* shown = nullptr;
    for (engine::SceneObject* object : found) {
        if (!object->ActiveInHierarchy()) continue;
        if (shown) return nullptr;
        shown = object;
    }
    return shown;
}

/// "view:ID" is the object of the network view with that id, "view:ID/PATH" a descendant of it: the views of two
/// players' characters share their names.
engine::SceneObject* ByView(engine::SceneManager& scenes, std::string_view nameOrPath) {
    constexpr std::string_view kPrefix = "view:";
    // The caller has already checked the prefix; removing it from a shorter text would be
    // undefined.
    nameOrPath.remove_prefix(kPrefix.size());
    const auto slash = nameOrPath.find('/');
    // Without a slash the length is npos, so the whole rest is the number.
    const std::string_view number = nameOrPath.substr(0, slash);
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), id);
    // The end must be reached as well, or "view:12x" would pass as 12. An empty number is an error
    // of from_chars itself.
    if (error != std::errc() || end != number.data() + number.size())
        throw PilotError("no view id in view:" + std::string(number));
    engine::SceneObject* found = nullptr;
    ForEachObject(scenes, [&](engine::SceneObject& object) {
        // The walk cannot be stopped early, so once the first match is found the remaining objects
        // are passed over.
        if (found || object.Destroying()) return;
        if (const auto* view = object.GetComponent<engine::NetworkView>(); view && view->ViewId() == id)
            found = &object;
    });
    if (!found || slash == std::string_view::npos) return found;
    return found->Find(nameOrPath.substr(slash + 1));
}

}  // namespace

// Reads "x,y" with optional spaces around each number. An empty result means that the text is not
// a point, and callers then take it as a name. "3, -1.5" gives (3, -1.5), while "1,2,3" fails
// because the second part "2,3" is not read to its end.
std::optional<glm::vec2> ParsePoint(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view part) -> std::optional<float> {
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        float value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars accepts "inf" and "nan" as numbers, so they are refused here.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || !std::isfinite(value))
            return std::nullopt;
        return value;
    };
    const auto x = number(text.substr(0, comma));
    const auto y = number(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return glm::vec2(*x, *y);
}

// Joins lines with "; " and drops a break at the very end: "a\r\nb\n" becomes "a; b". In a "\r\n"
// pair the first character is skipped, so the pair counts as one break.
std::string OneLine(std::string_view text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n' || text[i] == '\r') {
            if (i + 1 < text.size()) line += "; ";
        } else {
            line += text[i];
        }
    }
    return line;
}

Pilot::Pilot(PilotOptions options) : options_(std::move(options)), clock_(std::make_unique<engine::ManualClock>()) {
    // Written as a negated comparison so that NaN is refused as well, since every comparison with
    // it is false.
    if (!(options_.frameSeconds > 0) || !std::isfinite(options_.frameSeconds))
        throw PilotError("the frame time must be a positive number of seconds");
    if (options_.size.x <= 0 || options_.size.y <= 0) throw PilotError("the screen size must be positive");
    if (options_.drawEvery < 1) throw PilotError("draw every: the count of frames must be 1 or more");
    if (!(options_.pace >= 0) || !std::isfinite(options_.pace))
        throw PilotError("pace: the game seconds a real second must be zero or more");
    greyfen::GameOptions game;
    try {
        greyfen::ApplyGameArguments(options_.gameArguments, game);
    } catch (const std::exception& error) {
        throw PilotError(error.what());
    }
    fs::path dataDir = options_.dataDir;
    // ownDataDir_ is set only for a folder made here, which is what keeps the clean-up from
    // deleting a folder that the caller gave.
    if (dataDir.empty()) dataDir = ownDataDir_ = MakeTemporaryFolder();

    game.configuration.contentDir = options_.contentDir;
    game.configuration.dataDir = dataDir;
    game.configuration.window.width = options_.size.x;
    game.configuration.window.height = options_.size.y;
    game.headless = true;
    // The game gets a plain pointer while the pilot keeps ownership, so clock_ must outlive game_.
    game.clock = clock_.get();
    game.seed = options_.seed;
    if (!options_.scene.empty()) game.firstScene = options_.scene;
    game.extraContentDir = options_.extraContentDir;
    game.openSoundDevice = false;
    game.configuration.firstRunTour = options_.firstRunTour;
    // Added before the game is made, so errors logged during its construction are kept too. Only
    // the latest error is held, and LoadScene uses it as its message.
    logListener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::error) lastError_ = line;
    });
    try {
        RegisterTestComponents();  // so that test scenes load here as in the playthroughs
        game_ = std::make_unique<greyfen::Game>(std::move(game));
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the listener,
        // which holds this pilot's address, and the folder are removed by hand.
        engine::Log::RemoveListener(logListener_);
        if (!ownDataDir_.empty()) fs::remove_all(ownDataDir_);
        throw;
    }
    game_->Input().SetWindowSize(options_.size);
    AddBotQueries();
    AddStandardQueries();
    AddOnlineQueries();
    AddItemQueries();
    AddNpcQueries();
    AddAnomalyQueries();
    AddQuestQueries(*this);
    AddQuestHudQueries();
    AddTestQueries(*this);
    if (options_.startScene) LoadScene(game_->Options().firstScene);
}

Pilot::~Pilot() {
    // The game goes first, while its clock, the log listener and the data folder still exist.
    game_.reset();
    engine::Log::RemoveListener(logListener_);
    std::error_code error;
    // With an error code remove_all reports failure without throwing, which matters because an
    // exception leaving a destructor ends the program.
    if (!ownDataDir_.empty()) fs::remove_all(ownDataDir_, error);
}

// Sleeps until the real time at which the next frame is due. With frames of 0.02 s and a pace of
// 2, one falls due every 0.01 s. A pace of zero runs frames as fast as they go.
void Pilot::KeepPace() {
    if (options_.pace <= 0) return;
    using Clock = std::chrono::steady_clock;
    const auto span = [](double seconds) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    const auto now = Clock::now();
    // The due time moves on from the previous due time, not from now, so a slow frame is made up
    // by the next ones. After a long idle stretch it is first pulled up to 0.25 s ago: at 0.01 s a
    // frame, about 25 frames then run without sleeping, however long the wait was.
    paceDue_ = std::max(paceDue_, now - span(kPaceSlack)) + span(options_.frameSeconds / options_.pace);
    if (paceDue_ > now) std::this_thread::sleep_until(paceDue_);
}

void Pilot::Frame() {
    // The count is raised after the test, so the first frame is drawn; with drawEvery 3, frames 0,
    // 3 and 6 are.
    const bool drawn = framesRun_++ % options_.drawEvery == 0;
    KeepPace();
    // The clock does not move by itself, so it must advance before the engine's frame for that
    // frame to see time pass.
    clock_->Advance(options_.frameSeconds);
    game_->Render().SetDrawing(drawn);
    game_->GetEngine().Frame();
    // Drawing is off only during a skipped frame, so that a call between frames, such as the Draw
    // in Shot, finds it on.
    game_->Render().SetDrawing(true);
    lastDrawn_ = drawn;
}

void Pilot::Frames(int count) {
    if (count < 0) throw PilotError("frames: the count cannot be negative");
    for (int i = 0; i < count; ++i) Frame();
}

void Pilot::Wait(double seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) throw PilotError("wait: the time must be zero or more seconds");
    // Rounds up to whole frames: 0.05 s at 0.02 s a frame is 2.5, so 3 frames run. The small
    // subtraction keeps a rounding error, such as 3.0000000000000004, from adding a fourth, and a
    // wait of zero still gives no frame.
    Frames(static_cast<int>(std::ceil(seconds / options_.frameSeconds - 1e-9)));
}

void Pilot::Pause() {
    game_->Input().InjectWindow(engine::WindowChange::minimised);
    Frame();
}

void Pilot::Resume() {
    game_->Input().InjectWindow(engine::WindowChange::restored);
    Frame();
}

void Pilot::LoadScene(std::string_view name) {
    // Cleared so that a failure below reports an error from this load and not an older one.
    lastError_.clear();
    auto load = game_->GetEngine().Scenes().Load(std::string(name));
    const int most = static_cast<int>(kLongestLoadSeconds / options_.frameSeconds);
    // Loading is given frames to progress in, and the limit keeps a load that never finishes from
    // hanging the pilot.
    for (int i = 0; i < most && !load->Done(); ++i) Frame();
    if (!load->Done()) throw PilotError("scene " + std::string(name) + " did not finish loading");
    if (load->Failed())
        throw PilotError(lastError_.empty() ? "scene " + std::string(name) + " failed to load" : lastError_);
    Frame();  // its components start
}

engine::SceneObject& Pilot::FindObject(std::string_view nameOrPath) {
    if (nameOrPath.empty()) throw PilotError("no object named");
    // View ids are handled before names because "view:7/Body" also holds a slash and would
    // otherwise be matched as a path.
    if (nameOrPath.rfind("view:", 0) == 0) {
        if (engine::SceneObject* object = ByView(game_->GetEngine().Scenes(), nameOrPath)) return *object;
        throw PilotError("no object " + std::string(nameOrPath));
    }
    const auto found = Matching(game_->GetEngine().Scenes(), nameOrPath, false);
    if (found.empty()) throw PilotError("no object " + std::string(nameOrPath));
    if (engine::SceneObject* object = Choose(found)) return *object;
    // Reached when several objects match and not exactly one of them is shown; the message lists
    // their paths so that a longer one can be chosen.
    throw PilotError(std::string(nameOrPath) + " is ambiguous: " + JoinPaths(found));
}

engine::SceneObject& Pilot::FindControl(std::string_view name) {
    if (name.empty()) throw PilotError("no control named");
    game_->Ui().Layout();
    const auto found = Matching(game_->GetEngine().Scenes(), name, true);
    if (found.empty())
        throw PilotError("no control " + std::string(name) +
                         "; the visible controls: " + JoinPaths(game_->Ui().VisibleControls()));
    if (engine::SceneObject* control = Choose(found)) return *control;
    throw PilotError("control " + std::string(name) + " is ambiguous: " + JoinPaths(found));
}

glm::vec2 Pilot::ReachablePoint(engine::SceneObject& control) {
    engine::UiSystem& ui = game_->Ui();
    ui.Layout();
    const std::string path = control.Path();
    if (!control.ActiveInHierarchy()) throw PilotError(path + " is hidden");
    const auto point = ui.WindowPointOf(control);
    if (!point) throw PilotError(path + " is not on a screen canvas");
    const engine::SceneObject* hit = ui.Raycast(*point);
    // The topmost hit may be a part of the control, such as a label on a button, so its parents
    // are followed up to the control. If they never lead there, something else covers it.
    for (const engine::SceneObject* object = hit; object; object = object->Parent())
        if (object == &control) return *point;
    if (!hit) throw PilotError(path + " takes no finger at its centre");
    throw PilotError(path + " is covered by " + hit->Path());
}

glm::vec2 Pilot::PointOf(std::string_view controlOrPoint, bool mustReach) {
    // A point is tried first, so text like "3,4" is never looked up as a control. It is given in
    // canvas units and converted to the window's, which the injected fingers use.
    if (const auto canvasPoint = ParsePoint(controlOrPoint)) return game_->Input().Scale().ToWindow(*canvasPoint);
    engine::SceneObject& control = FindControl(controlOrPoint);
    // A drag must begin where the control takes the finger, but its target only needs a place on
    // the screen.
    if (mustReach) return ReachablePoint(control);
    game_->Ui().Layout();
    const auto point = game_->Ui().WindowPointOf(control);
    if (!point) throw PilotError(control.Path() + " is not shown on a screen canvas");
    return *point;
}

void Pilot::Tap(std::string_view name) {
    engine::SceneObject& control = FindControl(name);
    const glm::vec2 point = ReachablePoint(control);
    const auto finger = NewFinger();
    // Down and up are injected before separate frames, so the interface sees a press in one frame
    // and the release in the next. Both carry the same finger id and point.
    game_->Input().InjectFingerDown(finger, point);
    Frame();
    game_->Input().InjectFingerUp(finger, point);
    Frame();
}

// Clicks the button directly instead of through a finger, so that the given random source is in
// force for the click alone and not for the frames around it. The same conditions are asked of the
// button as for a finger.
void Pilot::Tap(std::string_view name, engine::Random& chance) {
    engine::SceneObject& control = FindControl(name);
    // Called only for its checks; the point itself is not needed.
    ReachablePoint(control);
    auto* button = control.GetComponent<engine::Button>();
    if (!button) throw PilotError(control.Path() + " is not a button");
    Frame();  // where the finger would be down
    // Asked after the frame, since that frame may have changed whether the button can be used.
    if (!button->Usable()) throw PilotError(control.Path() + " takes no click");
    {
        engine::Random::Scope prepared(chance);
        button->Click();
    }
    Frame();
}

void Pilot::Hold(std::string_view name) {
    engine::SceneObject& control = FindControl(name);
    const std::string path = control.Path();
    // The path is the key in held_, so a control can be held by one finger at a time.
    if (held_.contains(path)) throw PilotError(path + " is held already");
    const glm::vec2 point = ReachablePoint(control);
    const HeldFinger finger{NewFinger(), point};
    game_->Input().InjectFingerDown(finger.id, point);
    held_.emplace(path, finger);
    Frame();
}

void Pilot::Release(std::string_view name) {
    if (stick_ && Names(stickPath_, name)) {
        ReleaseStick();
        return;
    }
    // Works from the stored path, finger and point and never looks the object up, so a finger can
    // be lifted even after its control has gone.
    const auto held =
        std::find_if(held_.begin(), held_.end(), [&](const auto& entry) { return Names(entry.first, name); });
    if (held == held_.end()) throw PilotError("no finger holds " + std::string(name));
    game_->Input().InjectFingerUp(held->second.id, held->second.window);
    held_.erase(held);
    Frame();
}

void Pilot::Drag(std::string_view from, std::string_view to, double seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) throw PilotError("drag: the time must be zero or more seconds");
    // Both ends are resolved before the finger goes down, so a wrong name throws without leaving a
    // finger on the screen.
    const glm::vec2 start = PointOf(from, true);
    const glm::vec2 end = PointOf(to, false);
    const auto finger = NewFinger();
    engine::InputSystem& input = game_->Input();
    input.InjectFingerDown(finger, start);
    Frame();
    // One move a frame: 0.1 s at 0.02 s a frame gives 5. At least two are made, so a drag of zero
    // seconds still passes the halfway point before it reaches the end.
    const int steps = std::max(2, static_cast<int>(std::lround(seconds / options_.frameSeconds)));
    for (int step = 1; step <= steps; ++step) {
        input.InjectFingerMove(finger, start + (end - start) * (static_cast<float>(step) / steps));
        Frame();
    }
    input.InjectFingerUp(finger, end);
    Frame();
}

engine::SceneObject& Pilot::FindStick() {
    engine::UiSystem& ui = game_->Ui();
    ui.Layout();
    std::vector<engine::SceneObject*> sticks;
    // Only visible controls are searched, so a hidden stick neither counts nor makes the choice
    // ambiguous.
    for (engine::SceneObject* control : ui.VisibleControls())
        if (control->GetComponent<engine::Joystick>()) sticks.push_back(control);
    if (sticks.empty()) throw PilotError("no stick is shown");
    if (sticks.size() > 1) throw PilotError("more than one stick is shown: " + JoinPaths(sticks));
    return *sticks.front();
}

glm::vec2 Pilot::StickWindowPoint(engine::SceneObject& stick, glm::vec2 push) {
    const auto* joystick = stick.GetComponent<engine::Joystick>();
    const auto* rect = stick.GetComponent<engine::UiRect>();
    const auto* canvas = stick.GetComponentInParent<engine::Canvas>();
    if (!joystick || !rect || !canvas) throw PilotError(stick.Path() + " is not a stick on a canvas");
    // The push is a fraction of the stick's range: (1, 0) with range 50 and scale 2 lies 100
    // canvas units right of the centre. Longer pushes are not shortened here.
    return canvas->CanvasToWindow(rect->Rect().Center() + push * joystick->Range() * rect->Scale());
}

// Puts a finger on the stick, or moves the one already there. The last move is only injected, so
// the caller must run a frame for it to count.
void Pilot::PressStick(glm::vec2 push) {
    if (!std::isfinite(push.x) || !std::isfinite(push.y)) throw PilotError("stick: the push must be numbers");
    engine::InputSystem& input = game_->Input();
    if (stick_) {
        engine::SceneObject* stick = stickObject_.Get();
        // The reference is preferred; the path is used only once the object is gone, in case
        // another one has taken its place.
        if (!stick || stick->Destroying()) {
            try {
                stick = &FindObject(stickPath_);
            } catch (const PilotError&) {
                stick_.reset();
                throw PilotError("the stick that was held is gone");
            }
            stickObject_ = engine::Ref<engine::SceneObject>(*stick);
        }
        stick_->window = StickWindowPoint(*stick, push);
        input.InjectFingerMove(stick_->id, stick_->window);
        return;
    }
    engine::SceneObject& stick = FindStick();
    const glm::vec2 centre = ReachablePoint(stick);
    stick_ = HeldFinger{NewFinger(), centre};
    stickPath_ = stick.Path();
    stickObject_ = engine::Ref<engine::SceneObject>(stick);
    input.InjectFingerDown(stick_->id, centre);
    // The press at the centre gets a frame of its own, so that the push arrives afterwards as a
    // drag from there.
    Frame();
    stick_->window = StickWindowPoint(stick, push);
    input.InjectFingerMove(stick_->id, stick_->window);
}

void Pilot::Stick(float x, float y, double seconds) {
    if (!std::isfinite(seconds)) throw PilotError("stick: the time must be a number of seconds");
    PressStick({x, y});
    Frame();
    // Zero or negative seconds leave the stick pushed until ReleaseStick or a later call.
    if (seconds <= 0) return;
    // The frame above is part of the time: 0.1 s at 0.02 s a frame is that one and 4 more.
    Wait(std::max(0.0, seconds - options_.frameSeconds));
    ReleaseStick();
}

void Pilot::ReleaseStick() {
    if (!stick_) throw PilotError("no finger holds the stick");
    game_->Input().InjectFingerUp(stick_->id, stick_->window);
    stick_.reset();
    stickPath_.clear();
    stickObject_ = {};
    Frame();
}

// Looks the object up at once, so a wrong name fails here. Only the path is kept, and Walker
// resolves it afresh on each call.
void Pilot::SetWalker(std::string_view object) { walker_ = FindObject(object).Path(); }

engine::SceneObject& Pilot::Walker() {
    if (!walker_.empty()) return FindObject(walker_);
    std::vector<engine::SceneObject*> players;
    ForEachObject(game_->GetEngine().Scenes(), [&](engine::SceneObject& object) {
        // Hidden characters and those being destroyed are left out, so they cannot make the choice
        // ambiguous.
        if (object.Tag() == "Player" && object.ActiveInHierarchy() && !object.Destroying()) players.push_back(&object);
    });
    if (players.empty()) throw PilotError("no object is tagged Player; name the walker");
    if (players.size() > 1) {
        // In a room every player's character is tagged so; the local player's own is the one that the stick moves.
        const greyfen::Character* local = greyfen::PlayerFactory::LocalCharacter();
        for (engine::SceneObject* player : players)
            if (local && player == &local->Owner()) return *player;
        throw PilotError("more than one object is tagged Player: " + JoinPaths(players));
    }
    return *players.front();
}

void Pilot::WalkTo(std::string_view target, double timeout, float distance) {
    if (!(timeout > 0) || !std::isfinite(timeout)) throw PilotError("walk: the timeout must be a positive time");
    if (!(distance >= 0) || !std::isfinite(distance)) throw PilotError("walk: the distance must be zero or more");
    const auto place = ParsePoint(target);
    // Held by reference, not by path: a root's path is its bare name, which other objects may share.
    const engine::Ref<engine::SceneObject> targetObject =
        place ? engine::Ref<engine::SceneObject>() : engine::Ref<engine::SceneObject>(FindObject(target));
    const engine::Ref<engine::SceneObject> walker(Walker());
    const std::string walkerPath = walker->Path();
    auto alive = [&](const engine::Ref<engine::SceneObject>& object, std::string_view what) -> engine::SceneObject& {
        if (!object || object->Destroying()) throw PilotError("walk: the " + std::string(what) + " is gone");
        return *object;
    };
    // Read anew every frame, so a moving target is followed.
    auto targetPoint = [&] { return place ? *place : alive(targetObject, "target").Position(); };
    // A stick that was already held stays held when the walk ends; one pressed by the walk is
    // released.
    const bool heldBefore = stick_.has_value();
    const int most = static_cast<int>(std::ceil(timeout / options_.frameSeconds));
    // Runs one more check than frames, so the position after the last frame still counts: 1 s at
    // 0.02 s a frame is 50 frames and 51 checks.
    for (int frame = 0; frame <= most; ++frame) {
        const glm::vec2 offset = targetPoint() - alive(walker, "walker").Position();
        // Also covers a walker already in place, which then touches no stick. Since a zero offset
        // always returns here, normalize below never divides by zero.
        if (glm::length(offset) <= distance) {
            if (stick_ && !heldBefore) ReleaseStick();
            return;
        }
        if (frame == most) break;
        PressStick(glm::normalize(offset));
        Frame();
    }
    const glm::vec2 at = alive(walker, "walker").Position();
    if (stick_ && !heldBefore) ReleaseStick();
    throw PilotError("walk: " + walkerPath + " did not reach " + std::string(target) + " in " +
                     std::to_string(timeout) + " s; it stands at " + std::to_string(at.x) + "," + std::to_string(at.y));
}

// An action that is neither up nor down presses the key for one frame and releases it in the next;
// the other two do just their half.
void Pilot::Key(std::string_view name, KeyAction action) {
    if (name.empty()) throw PilotError("key: no key named");
    engine::InputSystem& input = game_->Input();
    if (action != KeyAction::up) {
        input.InjectKey(name, true);
        Frame();
    }
    if (action != KeyAction::down) {
        input.InjectKey(name, false);
        Frame();
    }
}

void Pilot::Type(std::string_view text) {
    game_->Input().InjectText(text);
    Frame();
}

// Names, paths and rectangles are copied out, so the list stays valid when later frames destroy
// the objects.
std::vector<ControlInfo> Pilot::Controls() {
    engine::UiSystem& ui = game_->Ui();
    ui.Layout();
    std::vector<ControlInfo> controls;
    for (engine::SceneObject* control : ui.VisibleControls()) {
        ControlInfo info{control->Name(), control->Path(), {}, ui.Reachable(*control)};
        if (const auto* rect = control->GetComponentInParent<engine::UiRect>()) info.rect = rect->Rect();
        controls.push_back(std::move(info));
    }
    return controls;
}

std::vector<TextInfo> Pilot::Texts() {
    engine::UiSystem& ui = game_->Ui();
    ui.Layout();
    std::vector<TextInfo> texts;
    for (engine::UiText* text : ui.VisibleTexts()) {
        TextInfo info{text->Owner().Path(), text->Text(), {}};
        if (const auto* rect = text->Owner().GetComponentInParent<engine::UiRect>()) info.rect = rect->Rect();
        texts.push_back(std::move(info));
    }
    return texts;
}

engine::Image Pilot::Shot(const fs::path& path) {
    // Before the first frame there is nothing to show, so one is run; this is the only case in
    // which a shot moves the game on.
    if (game_->GetEngine().GetTime().frameCount == 0) Frame();
    // Draws the current state without running a frame, so the picture is up to date and game time
    // stands still.
    if (!lastDrawn_) {  // the picture of the frame that ran last, which went undrawn
        game_->Render().Draw();
        lastDrawn_ = true;
    }
    engine::Image image = game_->Render().Capture();
    if (image.width == 0) throw PilotError("shot: no frame has been drawn");
    // An empty path asks for the image alone and writes no file.
    if (path.empty()) return image;
    const auto png = engine::EncodePng(image);
    if (path.has_parent_path()) {
        std::error_code error;
        // A failure is not reported here, since the file then cannot be opened and the check at
        // the end throws.
        fs::create_directories(path.parent_path(), error);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffered bytes, so it must come before the check, or a write that fails
    // at that point would go unnoticed.
    file.close();
    if (png.empty() || !file) throw PilotError("shot: cannot write " + path.string());
    return image;
}

}  // namespace pilot
