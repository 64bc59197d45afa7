/*
 * Collects input from SDL events, the Inject methods and SIGTERM in one queue, and turns it into
 * per-frame state. Each call of Input clears what the last one gathered, polls the window, then
 * passes each queued item to the Handle overload for its type. Held keys and fingers persist
 * between calls, while presses, releases, text, finger events and wheel steps last until the next.
 * Injected input takes the same path as real events, so it obeys the same rules.
 */
#include "engine/input/input_system.h"

#include "engine/services/log.h"

#include <SDL.h>

#include <atomic>
#include <cctype>
#include <cmath>
#include <csignal>

namespace engine {
namespace {

// The signal handler does no more than set this flag, as very little is allowed inside one; the
// next Input call turns it into a close.
std::atomic<bool> terminateAsked{false};
struct sigaction previousTerm {};
int installedSystems = 0;

extern "C" void OnTerminate(int) { terminateAsked.store(true); }

void InstallTerminateHandler() {
    if (installedSystems++ > 0) return;
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &previousTerm);
}

void RemoveTerminateHandler() {
    if (--installedSystems > 0) return;
    sigaction(SIGTERM, &previousTerm, nullptr);
}

bool Finite(glm::vec2 point) { return std::isfinite(point.x) && std::isfinite(point.y); }

/// One window event in the engine's terms, or nothing when it is of no interest.
std::optional<InputSystem::Raw> Translate(const SDL_Event& event, glm::ivec2 windowSize) {
    using Kind = FingerEvent::Kind;
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return InputSystem::WindowInput{WindowChange::close, {}};
        // Going to the background takes the same path as minimising, so it pauses the engine, and
        // coming back undoes that.
        case SDL_APP_WILLENTERBACKGROUND:
            return InputSystem::WindowInput{WindowChange::minimised, {}};
        case SDL_APP_DIDENTERFOREGROUND:
            return InputSystem::WindowInput{WindowChange::restored, {}};
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    return InputSystem::WindowInput{WindowChange::minimised, {}};
                // A minimised window can come back maximised, so both count as restored.
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    return InputSystem::WindowInput{WindowChange::restored, {}};
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return InputSystem::WindowInput{WindowChange::focusLost, {}};
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return InputSystem::WindowInput{WindowChange::focusGained, {}};
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    return InputSystem::WindowInput{WindowChange::resized, {event.window.data1, event.window.data2}};
                default:
                    return std::nullopt;
            }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes mouse events out of touches; taking them would count such a touch
            // twice. Buttons other than the left one are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return InputSystem::FingerInput{event.type == SDL_MOUSEBUTTONDOWN ? Kind::down : Kind::up,
                                            kMouseFinger,
                                            {float(event.button.x), float(event.button.y)}};
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return InputSystem::FingerInput{Kind::move, kMouseFinger, {float(event.motion.x), float(event.motion.y)}};
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            // A flipped wheel reports the opposite sign, so its 1.5 is turned into -1.5 to match
            // an ordinary one.
            const float steps = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            return InputSystem::WheelInput{steps};
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case: a touch made up from the mouse, which already arrives as
            // kMouseFinger.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            const Kind kind = event.type == SDL_FINGERDOWN ? Kind::down
                              : event.type == SDL_FINGERUP ? Kind::up
                                                           : Kind::move;
            // Ids are unique per touch device; the device keeps fingers of two screens apart.
            const FingerId id = (static_cast<FingerId>(event.tfinger.touchId) << 20) ^ event.tfinger.fingerId;
            // SDL gives touch positions as shares of the window, so 0.5 in a window 800 wide
            // becomes 400. An id that happens to equal kMouseFinger is moved down by one, because
            // Handle treats the mouse differently from touches.
            return InputSystem::FingerInput{
                kind,
                id == kMouseFinger ? id - 1 : id,
                {event.tfinger.x * float(windowSize.x), event.tfinger.y * float(windowSize.y)}};
        }
        case SDL_MULTIGESTURE:
            // The change of the fingers' spread, as a share of the window: about ten wheel steps across it.
            return InputSystem::WheelInput{event.mgesture.dDist * 10.0f};
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) return std::nullopt;
            return InputSystem::KeyInput{SDL_GetKeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN};
        case SDL_TEXTINPUT:
            return InputSystem::TextInput{event.text.text};
        default:
            return std::nullopt;
    }
}

}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) { InstallTerminateHandler(); }

InputSystem::~InputSystem() { RemoveTerminateHandler(); }

std::string InputSystem::NormalKeyName(std::string_view name) {
    std::string normal(name);
    // The cast matters: tolower is undefined for most negative values, which bytes above 127
    // become where char is signed.
    for (char& c : normal) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return normal;
}

void InputSystem::InjectFingerDown(FingerId id, glm::vec2 windowPoint) {
    Queue(FingerInput{FingerEvent::Kind::down, id, windowPoint});
}
void InputSystem::InjectFingerMove(FingerId id, glm::vec2 windowPoint) {
    Queue(FingerInput{FingerEvent::Kind::move, id, windowPoint});
}
void InputSystem::InjectFingerUp(FingerId id, glm::vec2 windowPoint) {
    Queue(FingerInput{FingerEvent::Kind::up, id, windowPoint});
}
// Lifts the finger where it last was; the final flag makes Handle ignore the empty point.
void InputSystem::InjectFingerUp(FingerId id) { Queue(FingerInput{FingerEvent::Kind::up, id, {}, true}); }
void InputSystem::InjectKey(std::string_view name, bool down) { Queue(KeyInput{std::string(name), down}); }
void InputSystem::InjectText(std::string_view utf8) { Queue(TextInput{std::string(utf8)}); }
void InputSystem::InjectWheel(float steps) { Queue(WheelInput{steps}); }
void InputSystem::InjectWindow(WindowChange change, glm::ivec2 size) { Queue(WindowInput{change, size}); }

// A size with a zero or negative side is ignored and the last usable one kept, as touch positions
// are scaled by it.
void InputSystem::SetWindowSize(glm::ivec2 size) {
    if (size.x > 0 && size.y > 0) windowSize_ = size;
}

void InputSystem::SetTextInput(bool active) {
    if (textInput_ == active) return;
    textInput_ = active;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void InputSystem::PollWindow() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (auto raw = Translate(event, windowSize_)) Queue(std::move(*raw));
}

void InputSystem::Input() {
    frameFingers_.clear();
    pressed_.clear();
    released_.clear();
    framePressedOrder_.clear();
    frameReleasedOrder_.clear();
    frameText_.clear();
    pinch_ = 0;

    // exchange resets the flag, so it leads to one close and not one on each call.
    if (terminateAsked.exchange(false)) Queue(WindowInput{WindowChange::close, {}});
    PollWindow();
    // Handlers work on a detached batch: whatever they queue in turn waits for the next call. The
    // clear is there because a moved-from container has no guaranteed content.
    auto due = std::move(queue_);
    queue_.clear();
    for (const Raw& raw : due) std::visit([this](const auto& input) { Handle(input); }, raw);
}

// Input that does not fit the finger's state is converted or dropped, so a touch has its down
// before a move or an up is reported. Only the mouse may move without being down, which is how it
// hovers.
void InputSystem::Handle(const FingerInput& input) {
    using Kind = FingerEvent::Kind;
    if (!input.keepPosition && !Finite(input.position)) {
        Log::Warning("input: a finger at a point that is not a number was ignored");
        return;
    }
    auto found = fingers_.find(input.id);
    const bool known = found != fingers_.end();
    const bool wasDown = known && found->second.down;
    Kind kind = input.kind;
    if (kind == Kind::down && wasDown) kind = Kind::move;  // a second down of a held finger only moves it
    if (kind == Kind::up && !wasDown) return;
    if (kind == Kind::move && !wasDown && input.id != kMouseFinger) return;  // touches exist only while down

    Finger& finger = fingers_[input.id];
    finger.id = input.id;
    if (!input.keepPosition) finger.position = input.position;
    finger.canvasPosition = Scale().ToCanvas(finger.position);
    finger.down = kind == Kind::down || (kind == Kind::move && wasDown);
    frameFingers_.push_back({kind, finger});
    // Comes after the event is stored, because finger refers to the entry erased here. The mouse
    // keeps its entry and so its last position.
    if (kind == Kind::up && input.id != kMouseFinger) fingers_.erase(input.id);
}

void InputSystem::Handle(const KeyInput& input) {
    std::string name = NormalKeyName(input.name);
    if (name.empty()) return;
    if (input.down) {
        // A key already held gives no second press, and below, a key that is not held gives no
        // release. Going down and up within one batch leaves it both pressed and released, but not
        // held.
        if (!held_.insert(name).second) return;
        pressed_.insert(name);
        framePressedOrder_.push_back(name);
    } else {
        if (held_.erase(name) == 0) return;
        released_.insert(name);
        frameReleasedOrder_.push_back(name);
    }
}

void InputSystem::Handle(const TextInput& input) { frameText_ += input.text; }

void InputSystem::Handle(const WheelInput& input) {
    // One infinite or NaN step would spoil the sum for the whole frame.
    if (std::isfinite(input.steps)) pinch_ += input.steps;
}

void InputSystem::Handle(const WindowInput& input) {
    switch (input.change) {
        case WindowChange::close:
            engine_.Quit();
            break;
        case WindowChange::minimised:
            if (!engine_.Paused()) {
                pausedByMinimise_ = true;
                engine_.SetPaused(true);
            }
            break;
        case WindowChange::restored:
            // Only undoes its own pause: a game paused by its menu stays paused.
            if (pausedByMinimise_) {
                pausedByMinimise_ = false;
                engine_.SetPaused(false);
            }
            break;
        case WindowChange::resized:
            SetWindowSize(input.size);
            break;
        case WindowChange::focusLost:
        case WindowChange::focusGained:
            break;  // losing the focus is not a pause
    }
}

std::vector<Finger> InputSystem::Fingers() const {
    std::vector<Finger> all;
    for (const auto& [id, finger] : fingers_) all.push_back(finger);
    return all;
}

// The pointer leads into fingers_; a touch's entry goes away with its up, so look it up again each
// frame.
const Finger* InputSystem::FindFinger(FingerId id) const {
    auto found = fingers_.find(id);
    return found == fingers_.end() ? nullptr : &found->second;
}

// Names are normalised as in Handle, so "Escape" and "escape" ask about the same key.
bool InputSystem::KeyHeld(std::string_view name) const { return held_.contains(NormalKeyName(name)); }
bool InputSystem::KeyPressed(std::string_view name) const { return pressed_.contains(NormalKeyName(name)); }
bool InputSystem::KeyReleased(std::string_view name) const { return released_.contains(NormalKeyName(name)); }

}  // namespace engine
