#pragma once

#include "app/configuration.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Analytics;
class AssetStore;
class AudioSystem;
class ChatService;
class Clock;
class DataFolder;
class Engine;
class InputSystem;
class LocalAds;
class Localization;
class Scene;
struct TileMap;
class RenderSystem;
class RoomService;
class SceneFileBuilder;
class SettingsStore;
class UiPainter;
class UiSystem;
}  // namespace engine

namespace greyfen {

/// How one run of the game is started: by the player (a window) or by the pilot and tests (headless, on a
/// manual clock and a set seed).
struct GameOptions {
    Configuration configuration;
    bool headless = false;
    engine::Clock* clock = nullptr;  ///< nullptr: real time
    std::uint64_t seed = 0;          ///< 0: from the time of day
    std::string firstScene = "Menu";
    /// A second content folder searched after the shipped one (test scenes that are not shipped).
    std::filesystem::path extraContentDir;
    bool openSoundDevice = true;
    /// The deep link that the game was opened with (`--deep-link`); empty: none.
    std::string deepLink;
};

/// One run of the game: the engine with every system, the content, the texts and the player's data folder.
class Game {
public:
    explicit Game(GameOptions options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Starts loading the first scene.
    void Start();
    /// Frames until the player quits.
    void Run();

    engine::Engine& GetEngine() { return *engine_; }
    engine::AssetStore& Assets() { return *assets_; }
    engine::RenderSystem& Render() { return *render_; }
    engine::InputSystem& Input() { return *input_; }
    engine::UiSystem& Ui() { return *ui_; }
    engine::AudioSystem& Audio() { return *audio_; }
    engine::RoomService& Rooms() { return *rooms_; }
    engine::Localization& Texts() { return *texts_; }
    engine::DataFolder& Data() { return *data_; }
    engine::SettingsStore& Settings() { return *settings_; }
    engine::LocalAds& Ads() { return *ads_; }
    const GameOptions& Options() const { return options_; }

private:
    void AddTileLayers(const engine::TileMap& map, engine::Scene& scene);
    void SaveSettings();

    GameOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::AssetStore> assets_;
    std::unique_ptr<engine::Localization> texts_;
    std::unique_ptr<engine::DataFolder> data_;
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<engine::Analytics> analytics_;
    std::unique_ptr<engine::SceneFileBuilder> scenes_;
    std::unique_ptr<engine::UiPainter> painter_;
    engine::RenderSystem* render_ = nullptr;
    engine::InputSystem* input_ = nullptr;
    engine::UiSystem* ui_ = nullptr;
    engine::AudioSystem* audio_ = nullptr;
    engine::RoomService* rooms_ = nullptr;
    engine::ChatService* chat_ = nullptr;
    engine::LocalAds* ads_ = nullptr;
};

/// Registers every component type that content may name: the engine's and the game's. Safe to call again.
void RegisterAllComponents();

/// Reads the game's own command-line options, as its program takes them ("--config", "--size"...), into the
/// options; throws std::invalid_argument on an unknown or malformed one, std::runtime_error on a bad file.
void ApplyGameArguments(const std::vector<std::string>& arguments, GameOptions& options);

/// Parses the command line, then plays, checks the content or prints what was asked; returns the exit code.
int RunGame(int argc, char** argv);

}  // namespace greyfen
