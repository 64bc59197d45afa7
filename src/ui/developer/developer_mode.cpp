/*
 * Holds the developer switch as one flag for the whole process and, while it is on, listens for
 * loaded scenes to build the tools into the game scene.
 */
#include "ui/developer/developer_mode.h"

#include "engine/assets/instantiate.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"

#include <exception>

namespace greyfen {
namespace {

bool on = false;
// The manager that holds the listener, at most one at a time; it must still exist when Set is next
// called.
engine::SceneManager* subscribed = nullptr;

void Unsubscribe() {
    if (subscribed) subscribed->OnSceneLoaded.Remove(&DeveloperMode::BuildTools);
    subscribed = nullptr;
}

}  // namespace

bool DeveloperMode::IsOn() { return on; }

void DeveloperMode::Set(bool value, engine::SceneManager* scenes) {
    on = value;
    // Removing the old listener first keeps a repeated Set(true) from building the tools twice per
    // load.
    Unsubscribe();
    if (on && scenes) {
        scenes->OnSceneLoaded.Add(&DeveloperMode::BuildTools);
        subscribed = scenes;
    }
}

void DeveloperMode::BuildTools(engine::Scene& scene) {
    if (!on || scene.Name() != kGameScene) return;
    // A template that fails is logged, and the scene goes on without the tools.
    try {
        engine::Instantiate(kToolsTemplate, scene);
    } catch (const std::exception& error) {
        engine::Log::Error("[DeveloperMode] the developer tools cannot be built: {}", error.what());
    }
}

bool DeveloperMode::CtrlHeld(const engine::InputSystem& input) {
    return input.KeyHeld("Left Ctrl") || input.KeyHeld("Right Ctrl");
}

bool DeveloperMode::KeyPressed(const engine::InputSystem& input, std::string_view key) {
    return CtrlHeld(input) && input.KeyPressed(key);
}

bool DeveloperMode::KeyReleased(const engine::InputSystem& input, std::string_view key) {
    return CtrlHeld(input) && input.KeyReleased(key);
}

}  // namespace greyfen
