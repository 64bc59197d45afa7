#pragma once

#include "server/webapi/web_api.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace greyfen {

/// Every setting of the game, with its working default. A JSON file given with --config overrides any of
/// them (docs/configuration.md lists the keys); the command line overrides both.
struct Configuration {
    struct Window {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
    };

    /// The local ad service (there is no ad network): whether its ads load, how long a card runs and a
    /// load takes, and whether its banner is drawn.
    struct Ads {
        std::string state = "ready";  ///< "ready", "notReady" (loads never end) or "failing" (loads fail)
        float cardSeconds = 5;
        float loadSeconds = 1;
        bool banner = false;
    };
    /// The analytics, written as JSON lines into the data folder.
    struct Analytics {
        std::string file = "analytics.jsonl";
        /// The revenue service's key (a GUID of 36 characters); never written anywhere.
        std::string revenueKey = "6f1d2c8e-4b7a-4e39-9a51-0c3e7b2d9f64";
        std::string revenueStartEvent = "app_start";
    };

    /// The game's web API, which answers what a promo code is worth.
    struct WebApi {
        /// "http://HOST[:PORT]" or "https://..."; empty: the room server's web front (port 7180 of the server's
        /// host, or of this machine, where the game starts its own server when none answers).
        std::string address;
        /// 22 letters, digits and underscores, the same as the server's; never written anywhere.
        std::string accessCode{server::WebApiSettings::kDefaultAccessCode};
        /// The tag under which the web API keeps this game's codes.
        std::string gameTag{server::WebApiSettings::kDefaultGameTag};
    };

    Window window;
    Ads ads;
    WebApi webApi;
    Analytics analytics;
    std::filesystem::path contentDir = "content";
    std::filesystem::path dataDir;  ///< empty: the user's data folder
    float frameRate = 60;
    /// The room server as "HOST" or "HOST:PORT"; empty: one run inside the game on this machine when needed.
    std::string server;
    /// The web page whose "date" header gives the game its date and time; empty: the room server's web front
    /// (port 7180 of the server's host, or of this machine when no server is named).
    std::string datePage;
    /// The game's page in the app store, opened when a player rates it with 4 or 5 stars; empty: none, and the
    /// rating prompt is never shown.
    std::string storePage;
    /// The page of the players' community, behind the menu's community button; empty: the button is hidden.
    std::string communityPage;
    /// The store pages of the menu's other games, by the name of the game's page in the menu; a game without
    /// one has no page there, and without any the grid is hidden.
    std::map<std::string, std::string, std::less<>> otherGames;
    /// The time servers that the NTP date source asks, in order; empty: its own four public ones.
    std::vector<std::string> timeServers;
    /// Whether a player's first character made in the menu meets the controls tour as it arrives.
    bool firstRunTour = true;
    /// The key of the save cipher: 8 decimal digits, the same for every save file (changing it makes the
    /// saves already on the device unreadable).
    std::string saveKey = "52017384";
    /// The developer tools (cheats, slow motion, the cheat panel, the log console): only the command line's
    /// --dev turns them on.
    bool developer = false;

    /// Reads a configuration file over the defaults; throws std::runtime_error naming the file and key on an
    /// unknown key or a value of the wrong kind.
    void Load(const std::filesystem::path& file);
    /// Parses "WxH"; throws std::invalid_argument when it is not two positive whole numbers.
    void SetSize(const std::string& size);
    /// Takes "HOST" or "HOST:PORT" (empty: none); throws std::invalid_argument when it is not an address.
    void SetServer(const std::string& address);
    /// Takes the local ad service's state; throws std::invalid_argument for another word.
    void SetAdsState(const std::string& state);
};

}  // namespace greyfen
