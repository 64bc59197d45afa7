#pragma once

#include <string_view>

namespace engine {
class InputSystem;
class Scene;
class SceneManager;
}  // namespace engine

namespace greyfen {

/// The one developer switch of a run, the game's `--dev` option. With it on, the developer tools are built
/// into the game scene each time it loads; with it off none of them exists, and each developer component
/// does nothing wherever an author may have placed it.
class DeveloperMode {
public:
    DeveloperMode() = delete;

    /// The template built into the game scene: the cheat keys, slow motion, the cheat panel and the console.
    static constexpr std::string_view kToolsTemplate = "templates/developer/developer_tools.json";
    /// The scene that receives them.
    static constexpr std::string_view kGameScene = "Game";

    static bool IsOn();
    /// Turns the switch on or off for the run; on, each later load of the game scene gets the tools.
    static void Set(bool value, engine::SceneManager* scenes = nullptr);

    /// Builds the tools into a scene when the switch is on and the scene is the game scene.
    static void BuildTools(engine::Scene& scene);

    /// A developer key went down this frame while either Ctrl key was held, so that the tools never take a
    /// key of play.
    static bool KeyPressed(const engine::InputSystem& input, std::string_view key);
    /// The same for a key that came up.
    static bool KeyReleased(const engine::InputSystem& input, std::string_view key);
    static bool CtrlHeld(const engine::InputSystem& input);
};

}  // namespace greyfen
