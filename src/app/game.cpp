/*
 * Turns a command line into one run of the game, or into a check of its content. RunGame gathers
 * the options, then either checks the content folder and returns or constructs a Game and lets the
 * engine loop run. The Game constructor creates the stores, binds them into the project container
 * and adds the systems, in an order where later ones take references to earlier ones. Some
 * settings are written to static members of other classes, so they outlast the Game that set them.
 * The destructor takes the engine down ahead of the stores that its scenes use.
 */
#include "app/game.h"

#include "app/component_types.h"
#include "app/content_folder.h"
#include "app/content_rules.h"
#include "app/content_ways.h"
#include "app/project_context.h"
#include "engine/ads/local_ads.h"
#include "engine/analytics/analytics.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/tween_system.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_check.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/engine_types.h"
#include "engine/assets/scene_file_builder.h"
#include "engine/assets/tile_map.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_system.h"
#include "engine/net/chat_service.h"
#include "engine/net/room_service.h"
#include "engine/physics/physics_system.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/render/tile_layer_data.h"
#include "engine/render/tile_layer_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/services/localization.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/language_switch.h"
#include "engine/ui/renderer_painter.h"
#include "engine/ui/ui_system.h"
#include "online/ads/analytics_activator.h"
#include "online/ads/process_deep_link_manager.h"
#include "online/promo/promocode_entry.h"
#include "online/promo/requests.h"
#include "online/time/time_play_system.h"
#include "quests/fractions/fraction_content_check.h"
#include "quests/main_quests/main_quest_content_check.h"
#include "quests/main_quests/quest_info.h"
#include "quests/quest_world.h"
#include "quests/side_quests/side_quest_content_check.h"
#include "server/local_server.h"
#include "ui/developer/developer_mode.h"
#include "ui/menu/grid_other_games.h"
#include "ui/menu/link_handler.h"
#include "ui/periphery/periphery.h"
#include "ui/tutorial/first_run_tutorial.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace greyfen {
namespace {

/// The interface draws over the world and over everything else on the screen.
constexpr int kInterfaceOverlay = 100;

// The Game and the content check both come through here, so content is checked with the same
// loaders that the game plays with.
void RegisterAssetLoaders(engine::AssetStore& assets) { engine::RegisterEngineAssets(assets); }

/// The promo codes' web API: the one named, else the room server's web front, which the game starts inside
/// itself on this machine when no server is named.
void ConfigureWebApi(const Configuration& configuration) {
    // Works in order of rank: an address set in the configuration, then the host of the named room
    // server, then this machine. A server given as HOST:PORT lends its host alone, since the web
    // front has its own default port.
    const Configuration::WebApi& webApi = configuration.webApi;
    Requests::AccessCode = webApi.accessCode;
    PromocodeEntry::GameTag = webApi.gameTag;
    // The local server is told the same code and tag as the client side above, so that the two
    // agree when the server is started from here.
    server::SetLocalWebApi({.accessCode = webApi.accessCode, .gameTag = webApi.gameTag});
    const std::string webFront = ":" + std::to_string(engine::protocol::kDefaultHttpPort);
    // The member is static and may still hold a starter from an earlier Game in this process, so
    // it is cleared first; the last branch alone sets it again.
    Requests::LocalServerStarter = nullptr;
    if (!webApi.address.empty()) {
        Requests::BaseAddress = webApi.address;
    } else if (const auto address = engine::ServerAddress::Parse(configuration.server)) {
        Requests::BaseAddress = "http://" + address->host + webFront;
    } else {
        Requests::BaseAddress = "http://127.0.0.1" + webFront;
        // The lambda is stored, not called: configuring the address does not start a server.
        Requests::LocalServerStarter = [] { server::EnsureLocalServer(engine::protocol::kDefaultPort); };
    }
}

engine::LocalAdSettings AdSettingsOf(const Configuration::Ads& ads) {
    engine::LocalAdSettings settings;
    // The words are compared exactly. "failing" and "notReady" pick their states, and any other
    // text, such as "NotReady" or an empty one, comes out as ready.
    settings.state = ads.state == "failing"    ? engine::LocalAdState::failing
                     : ads.state == "notReady" ? engine::LocalAdState::notReady
                                               : engine::LocalAdState::ready;
    settings.cardSeconds = ads.cardSeconds;
    settings.loadSeconds = ads.loadSeconds;
    settings.drawBanner = ads.banner;
    return settings;
}

}  // namespace

void RegisterAllComponents() {
    auto& registry = engine::ComponentRegistry::Shared();
    // One engine type stands as the mark for the whole set. If it is found, both registries are
    // taken as filled, which lets a second Game or a test call this again. The mark has to remain
    // a registered name, or repeated calls would register everything anew.
    if (registry.Find("SpriteRenderer")) return;
    engine::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    RegisterGameDataAssets(engine::DataAssetRegistry::Shared());
}

// The options are moved into the member at once, so the body has to read options_ and not the
// parameter. The order of the steps below follows from what the constructors take: the asset store
// comes before the texts, the data folder before the settings and analytics, and the input system
// before the interface.
Game::Game(GameOptions options) : options_(std::move(options)) {
#ifdef __GLIBC__
    // Pictures are decoded into buffers of megabytes and let go once drawn. With a fixed threshold each such
    // buffer is mapped on its own and given back when freed; by default the first release raises the threshold,
    // and the freed pictures that follow stay in the heap as resident memory.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    RegisterAllComponents();
    // A seed of 0 means that none was given and is replaced by the system clock's tick count. A
    // run that must repeat therefore needs a seed other than 0.
    const std::uint64_t seed =
        options_.seed ? options_.seed
                      : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    engine::Random::SeedRun(seed);

    const Configuration& configuration = options_.configuration;
    // A supplied clock also switches the frame cap off, so a run on a manual clock is not held to
    // the configured frame rate.
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{
        .clock = options_.clock, .capFrameRate = !options_.clock, .frameRate = configuration.frameRate});
    assets_ = std::make_unique<engine::AssetStore>(configuration.contentDir);
    if (!options_.extraContentDir.empty()) assets_->AddRoot(options_.extraContentDir);
    RegisterAssetLoaders(*assets_);
    texts_ = std::make_unique<engine::Localization>(*assets_);
    data_ = std::make_unique<engine::DataFolder>(configuration.dataDir.empty() ? engine::DataFolder::DefaultRoot()
                                                                               : configuration.dataDir);
    settings_ = std::make_unique<engine::SettingsStore>(*data_);
    // Done before any scene is loaded, so the first scene already finds the texts in the language
    // applied here.
    engine::LanguageSwitch::ApplyAtStart(*texts_, *settings_, engine::LanguageSwitch::DeviceLocale());

    // The unique_ptr members keep ownership of what is bound here, which is why the destructor
    // drops the engine, and this container with it, before they go.
    engine::Container& project = engine_->ProjectContext();
    project.Bind(*assets_);
    project.Bind(*texts_);
    project.Bind(*data_);
    project.Bind(*settings_);
    analytics_ = std::make_unique<engine::Analytics>(*data_, configuration.analytics.file);
    project.Bind(*analytics_);
    AnalyticsActivator::Activate(*analytics_, *settings_, configuration.analytics.revenueKey,
                                 configuration.analytics.revenueStartEvent);

    engine::RenderOptions display{.headless = options_.headless,
                                  .width = configuration.window.width,
                                  .height = configuration.window.height,
                                  .fullscreen = configuration.window.fullscreen};
    // The pointers kept from AddSystem do not own anything: the systems belong to the engine, so
    // these members must not be used once engine_ has been reset.
    rooms_ = &engine_->AddSystem<engine::RoomService>(*engine_);
    chat_ = &engine_->AddSystem<engine::ChatService>();
    // Ends in a slash because it completes a page address, while the one in ConfigureWebApi ends a
    // base address without one.
    const std::string webFront = ":" + std::to_string(engine::protocol::kDefaultHttpPort) + "/";
    if (const auto address = engine::ServerAddress::Parse(configuration.server)) {
        rooms_->Settings().server = *address;
        rooms_->SetServerConfigured(true);
        chat_->Settings().server = *address;
        chat_->SetServerConfigured(true);
        TimePlaySystem::PageAddress = "http://" + address->host + webFront;
        // Clears what an earlier Game without a named server may have left in this static member.
        TimePlaySystem::LocalServerStarter = nullptr;
    } else {
        // No server named: the one on this machine, started inside the game when none is there yet.
        rooms_->SetLocalServer([] { return server::EnsureLocalServer(engine::protocol::kDefaultPort); });
        chat_->SetLocalServer([] { return server::EnsureLocalServer(engine::protocol::kDefaultPort); });
        // Its web front gives the date, so asking for the date starts it too.
        TimePlaySystem::PageAddress = "http://127.0.0.1" + webFront;
        TimePlaySystem::LocalServerStarter = [] { server::EnsureLocalServer(engine::protocol::kDefaultPort); };
    }
    ConfigureWebApi(configuration);
    Periphery::StorePage = configuration.storePage;
    LinkHandler::Pages = {{"community", configuration.communityPage}};
    GridOtherGames::Pages = configuration.otherGames;
    ProcessDeepLinkManager::LaunchAddress = options_.deepLink;
    FirstRunTutorial::Offered = configuration.firstRunTour;
    // An empty list leaves the servers that TimePlaySystem already has, unlike the assignments
    // just above, which overwrite their targets even with empty values.
    if (!configuration.timeServers.empty()) TimePlaySystem::Servers = configuration.timeServers;
    // A date page of its own outranks the address chosen with the server, so this has to follow
    // that branch. The starter is dropped as well, because the date no longer comes from the local
    // web front.
    if (!configuration.datePage.empty()) {
        TimePlaySystem::PageAddress = configuration.datePage;
        TimePlaySystem::LocalServerStarter = nullptr;
    }
    project.Bind(*rooms_);
    input_ = &engine_->AddSystem<engine::InputSystem>(*engine_);
    ui_ = &engine_->AddSystem<engine::UiSystem>(*engine_, *input_);
    engine_->AddSystem<engine::PhysicsSystem>();
    engine_->AddSystem<engine::TweenSystem>(*engine_);
    engine_->AddSystem<engine::AnimationSystem>(*engine_);
    audio_ = &engine_->AddSystem<engine::AudioSystem>(*engine_,
                                                      engine::AudioOptions{.openDevice = options_.openSoundDevice});
    render_ = &engine_->AddSystem<engine::RenderSystem>(display);
    // Layer names, such as the "Ground" that AddTileLayers sets, are loaded here before any scene
    // can use them.
    render_->LoadSortingLayers(*assets_);
    project.Bind(*render_);
    project.Bind(*audio_);
    ads_ = &engine_->AddSystem<engine::LocalAds>(*engine_, AdSettingsOf(configuration.ads));
    project.Bind(*ads_);
    // The same object is bound a second time under its interface, so a component can ask for the
    // general ad service without naming the local one.
    project.Bind<engine::AdService>(*ads_);

    // Takes the size from the render system rather than from the configuration, as the two may
    // differ in full screen.
    input_->SetWindowSize(render_->ScreenSize());
    painter_ = std::make_unique<engine::RendererPainter>(render_->GetRenderer(), *assets_);
    // The lambda reads ui_ and painter_ when the overlay is drawn, not now, so both have to exist
    // for as long as frames are rendered.
    render_->AddOverlay(kInterfaceOverlay, [this](engine::Renderer&) { ui_->PaintCanvases(*painter_); });

    scenes_ = std::make_unique<engine::SceneFileBuilder>(*assets_);
    // Loads run behind the loading panel, and every frame that they span draws the whole screen with the
    // processor: a sector of five thousand props and ground marks loads in three frames rather than in three hundred.
    scenes_->objectsPerFrame = 2048;
    scenes_->onMap = [this](const engine::TileMap& map, engine::Scene& scene) { AddTileLayers(map, scene); };
    // Has to be set before Start, whose load request is carried out by this builder.
    engine_->Scenes().SetBuilder(scenes_->AsSceneBuilder());

    // Comes after the stores and systems are made, because the getters of Game dereference their
    // pointers without a check and the project context makes this object reachable from elsewhere.
    ProjectContext::Install(*this);
    DeveloperMode::Set(configuration.developer, &engine_->Scenes());

    // The player's settings reach the disk whenever the game may be ended from outside.
    engine_->OnPause.Add(this, &Game::SaveSettings);
    engine_->OnQuit.Add(this, &Game::SaveSettings);
}

// Called by the scene builder through onMap. Each tile layer gets an object of its own, which lets
// it keep its own offset; a map without tile layers adds nothing.
void Game::AddTileLayers(const engine::TileMap& map, engine::Scene& scene) {
    for (const auto& layer : map.tileLayers) {
        auto& object = scene.CreateObject("Tiles " + layer.name);
        object.SetPosition(layer.offset);  // a layer shifted in the map lies shifted in the world
        auto& tiles = object.AddComponent<engine::TileLayerRenderer>();
        tiles.SetData(engine::TileLayerData::FromMap(map, layer, *assets_));
        // All tile layers share this sorting layer, so its name does not decide which of them lies
        // above another.
        tiles.SetSortingLayer("Ground");
    }
}

// Runs on pause and on quit. A failed write, on a full disk for instance, is logged and goes no
// further, so that pausing or quitting carries on; the changes then remain unsaved.
void Game::SaveSettings() {
    try {
        settings_->Save();
    } catch (const std::exception& error) {
        engine::Log::Error("the settings could not be saved: {}", error.what());
    }
}

// Members are destroyed in reverse order of declaration, and engine_ is declared first, so without
// the explicit reset it would go last, after the stores that its scenes still refer to.
Game::~Game() {
    // Developer mode was handed a pointer to the engine's scenes, so it is switched off while they
    // still exist.
    DeveloperMode::Set(false);
    // The scenes go before the services that their components were handed.
    engine_.reset();
    // Follows the engine, so that components torn down with their scenes can still reach the
    // project context.
    ProjectContext::Uninstall();
}

void Game::Start() { engine_->Scenes().Load(options_.firstScene); }

// Calls Start itself. A caller that steps the engine on its own uses Start without Run; using both
// would request the first scene twice.
void Game::Run() {
    Start();
    engine_->Run();
}

namespace {

// What the build steps make from SVG art and sound recipes must at least be whole files of their kind.
engine::ContentCheck::Check FileStartsWith(std::string signature, std::string kind) {
    // The texts are moved into the lambda because the check runs long after this function has
    // returned.
    return
        [signature = std::move(signature), kind = std::move(kind)](std::string_view path, engine::AssetStore& assets) {
            // Searching backwards from position 0 can match at the very start alone, so this is a
            // prefix test. With "OggS", a file that begins "OggS..." gives 0 and passes, while an
            // empty file gives npos and throws.
            if (assets.ReadText(path).rfind(signature, 0) != 0)
                throw engine::ContentError(std::string(path) + ": not a " + kind + " file (did its build step fail?)");
        };
}

// Works with an asset store alone, without a Game or an engine. Returns 0 when no fault was found,
// and 1 when there are faults or the folder is missing.
int CheckContent(const std::filesystem::path& contentDir) {
    std::error_code error;
    // The overload with an error code answers false for a path that cannot be examined, instead of
    // throwing.
    if (!std::filesystem::is_directory(contentDir, error)) {
        std::cerr << contentDir.string() << ": no content folder\n";
        return 1;
    }
    // Standard output carries the faults alone; what the loaders log on the way (a save they look for, say)
    // goes to standard error.
    spdlog::set_default_logger(spdlog::stderr_color_mt("greyfen-check"));
    // No Game is constructed on this path, so the types that content names have to be registered
    // here.
    RegisterAllComponents();
    engine::AssetStore assets(contentDir);
    RegisterAssetLoaders(assets);
    engine::ContentCheck check(assets);
    // Pictures get two checks: this one compares the eight bytes of the PNG signature, and the
    // next decodes the whole file.
    check.AddKind("art", ".png", FileStartsWith("\x89PNG\r\n\x1a\n", "PNG"));
    // The game decodes a picture only when it is first drawn; the check decodes every one now.
    check.AddKind("art", ".png", [](std::string_view path, engine::AssetStore& store) {
        const std::string bytes = store.ReadText(path);
        std::string reason;
        // The decoder is given a view into bytes, which must stay alive through the call. On
        // failure, reason carries the decoder's own words into the fault.
        if (!engine::DecodePng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, {}, &reason))
            throw engine::ContentError(std::string(path) + ": " + reason);
    });
    check.AddKind("sounds", ".ogg", FileStartsWith("OggS", "Ogg"));
    check.AddKind(std::string(kFractionsFolder), ".json", CheckFractionFile);
    // The quest checks share what they read of the scenes.
    auto world = std::make_shared<QuestWorld>(assets);
    // Adapts a check that wants a QuestWorld to the signature that AddKind takes. The lambdas
    // share ownership of one world, and the store argument can be ignored because that world was
    // built on the same store.
    auto withWorld = [world](void (*quests)(std::string_view, QuestWorld&)) {
        return [world, quests](std::string_view path, engine::AssetStore&) { quests(path, *world); };
    };
    check.AddKind(std::string(kSideQuestLocationsFolder), ".json", withWorld(CheckLocationQuestTargets));
    check.AddKind("scenes", ".json", withWorld(CheckSideQuestArtifacts));
    check.AddKind(QuestInfoSO::kFolder, ".json", withWorld(CheckMainQuestFile));
    auto faults = check.Run();
    // Item faults are added before the emptiness test below, so a broken item also holds back the
    // walk over the sector ways.
    for (auto& fault : CheckItemContent(assets)) faults.push_back(std::move(fault));
    // The ways are walked only over content that loads, so that a broken scene is told once.
    if (faults.empty())
        for (auto& fault : CheckSectorWays(contentDir)) faults.push_back(std::move(fault));
    for (const auto& fault : faults) std::cout << fault << "\n";
    if (!faults.empty()) std::cerr << "content check: " << faults.size() << " fault(s)\n";
    return faults.empty() ? 0 : 1;
}

/// The game's own options, which RunGame and ApplyGameArguments both read.
struct GameArguments {
    // An empty string or a false flag means that the option was not given, and ApplyTo then leaves
    // the configured value alone. The command line can therefore turn full screen on, but not off.
    std::string contentDir, dataDir, configFile, size, server, ads, datePage, deepLink, webApi;
    bool fullscreen = false, developer = false;

    // CLI11 keeps references to these members and writes to them while parsing, so the object must
    // stay in place until the parse is over.
    void AddTo(CLI::App& cli) {
        cli.add_option("--content-dir", contentDir,
                       "Folder of the built content (default: the one beside the program or installed with it)");
        cli.add_option("--data-dir", dataDir, "Folder for saves and settings (default: the user's data folder)");
        cli.add_option("--config", configFile, "JSON configuration file (see docs/configuration.md)");
        cli.add_option("--size", size, "Window size as WxH");
        cli.add_option("--server", server, "Room server as HOST[:PORT] (default: one on this machine)");
        cli.add_option("--date-page", datePage,
                       "Web page whose date header sets the game's clock (see docs/configuration.md)");
        cli.add_option("--web-api", webApi, "Base address of the game's web API (see docs/configuration.md)");
        cli.add_option("--ads", ads, "State of the local ads: ready, notReady or failing (see docs/configuration.md)");
        cli.add_option("--deep-link", deepLink, "The link address that opened the game (a desktop entry's %u)");
        cli.add_flag("--fullscreen", fullscreen, "Start in full screen");
        cli.add_flag("--dev", developer,
                     "Build the developer tools into the game (cheats, console; see docs/developer.md)");
    }

    /// Over the configuration file's settings; throws naming what is wrong.
    void ApplyTo(GameOptions& options) const {
        // Loaded first, so that the options below override the file: a file that sets one window
        // size together with --size 1280x720 opens at 1280x720.
        if (!configFile.empty()) options.configuration.Load(configFile);
        if (!contentDir.empty()) options.configuration.contentDir = contentDir;
        if (!dataDir.empty()) options.configuration.dataDir = dataDir;
        if (!size.empty()) options.configuration.SetSize(size);
        if (!server.empty()) options.configuration.SetServer(server);
        if (!ads.empty()) options.configuration.SetAdsState(ads);
        if (!datePage.empty()) options.configuration.datePage = datePage;
        if (!deepLink.empty()) options.deepLink = deepLink;
        if (!webApi.empty()) options.configuration.webApi.address = webApi;
        if (fullscreen) options.configuration.window.fullscreen = true;
        if (developer) options.configuration.developer = true;
    }
};

}  // namespace

void ApplyGameArguments(const std::vector<std::string>& arguments, GameOptions& options) {
    // Without arguments the options stay exactly as the caller made them.
    if (arguments.empty()) return;
    CLI::App cli{"the game's options"};
    GameArguments read;
    read.AddTo(cli);
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());  // as CLI11 takes them
    try {
        cli.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // Callers get a standard exception and need not know CLI11. A request for help arrives
        // here too, since CLI11 reports it as a ParseError.
        throw std::invalid_argument(std::string("the game's options: ") + error.what());
    }
    // Reached after the whole list has parsed, so an unknown option changes nothing. An error
    // inside ApplyTo, however, leaves the settings applied before it in place.
    read.ApplyTo(options);
}

// Exit codes: 0 for a normal end, 1 when the game cannot run or the content has faults, and 2 when
// the settings cannot be applied. Errors in the command line itself return CLI11's own code.
int RunGame(int argc, char** argv) {
    CLI::App cli{"Greyfen: a top-down survival shooter in a sealed zone."};
    GameArguments arguments;
    arguments.AddTo(cli);
    bool checkContent = false, version = false;
    cli.add_flag("--check-content", checkContent, "Load all content, report every fault and exit");
    cli.add_flag("--version", version, "Print the version and exit");
    // This macro returns from RunGame by itself on a parse error or after printing the help.
    CLI11_PARSE(cli, argc, argv);

    // Answered before any configuration is read, so a broken file cannot prevent it, and it wins
    // over --check-content when both are given.
    if (version) {
        std::cout << "greyfen " << GREYFEN_VERSION << "\n";
        return 0;
    }
    GameOptions options;
    // The lowest in rank: the file given by --config may replace it, and --content-dir replaces
    // both.
    options.configuration.contentDir = ContentFolderOf(ProgramFolder());  // a configuration file may name another
    try {
        arguments.ApplyTo(options);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 2;
    }
    if (checkContent) return CheckContent(options.configuration.contentDir);
    int code = 0;
    try {
        Game game(std::move(options));
        game.Run();
    } catch (const std::exception& error) {
        engine::Log::Error("the game cannot run: {}", error.what());
        code = 1;
    }
    // The Game lives inside the try block, so it is already destroyed here, after a normal end as
    // after a caught exception. The room and chat systems are thus gone before the servers that
    // they may have started are stopped.
    server::StopLocalServers();
    return code;
}

}  // namespace greyfen
