/*
 * Reads the game's settings from a JSON file over the values a Configuration already holds, and
 * lets single settings be replaced from text. Load goes through the file key by key with local
 * helpers: CheckKeys refuses names it doesn't know, Read converts a value if it is there, and
 * Fault turns a problem into an exception that names the file and the key. SetSize, SetServer and
 * SetAdsState check their text before they store it and throw std::invalid_argument when it
 * doesn't fit.
 */
#include "app/configuration.h"

#include "engine/net/room_client.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace greyfen {
namespace {

using nlohmann::json;

[[noreturn]] void Fault(const std::filesystem::path& file, const std::string& key, const std::string& message) {
    throw std::runtime_error(file.string() + ": " + key + ": " + message);
}

// An absent key is no fault: value keeps what it held, which is how defaults survive. The path in
// `at`, such as "window.", makes a bad width show up as window.width in the message.
template <class T>
void Read(const json& object, const char* key, T& value, const std::filesystem::path& file, const std::string& at) {
    auto found = object.find(key);
    if (found == object.end()) return;
    try {
        value = found->get<T>();
    } catch (const json::exception&) {
        Fault(file, at + key, "value of the wrong kind");
    }
}

// Catches a mistyped key, which Read would pass over as absent: "framerate" is refused because
// only "frameRate" is known.
void CheckKeys(const json& object, std::initializer_list<const char*> known, const std::filesystem::path& file,
               const std::string& at) {
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (const char* name : known) found = found || key == name;
        if (!found) Fault(file, at + key, "unknown key");
    }
}

bool IsAdsState(const std::string& state) { return state == "ready" || state == "notReady" || state == "failing"; }

/// Eight, four, four, four and twelve hexadecimal digits between hyphens.
bool IsGuid(const std::string& text) {
    // 32 digits and 4 hyphens make 36; after groups of 8, 4, 4 and 4 the hyphens fall at 8, 13, 18
    // and 23.
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters where char is signed: isxdigit must not be given a negative value other
        // than EOF.
        if (hyphen ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

}  // namespace

// Settings are stored as they are read, so an exception leaves those before the fault already
// changed.
void Configuration::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    json root;
    try {
        root = json::parse(in);
    } catch (const json::exception& error) {  // a syntax fault, or a number too large for any kind
        throw std::runtime_error(file.string() + ": not valid JSON: " + error.what());
    }
    if (!root.is_object()) throw std::runtime_error(file.string() + ": expected a JSON object");
    CheckKeys(root,
              {"window", "contentDir", "dataDir", "frameRate", "server", "datePage", "storePage", "communityPage",
               "otherGames", "timeServers", "firstRunTour", "saveKey", "ads", "analytics", "webApi"},
              file, "");
    if (auto found = root.find("window"); found != root.end()) {
        if (!found->is_object()) Fault(file, "window", "expected an object");
        CheckKeys(*found, {"width", "height", "fullscreen"}, file, "window.");
        Read(*found, "width", window.width, file, "window.");
        Read(*found, "height", window.height, file, "window.");
        Read(*found, "fullscreen", window.fullscreen, file, "window.");
    }
    std::string text;
    // `text` is shared by several keys, hence the test for presence: without it, an absent dataDir
    // would take over the text just read for contentDir.
    if (root.contains("contentDir")) {
        Read(root, "contentDir", text, file, "");
        contentDir = text;
    }
    if (root.contains("dataDir")) {
        Read(root, "dataDir", text, file, "");
        dataDir = text;
    }
    Read(root, "frameRate", frameRate, file, "");
    if (root.contains("server")) {
        Read(root, "server", text, file, "");
        // An empty server skips the parser and is stored as it is.
        if (!text.empty() && !engine::ServerAddress::Parse(text)) Fault(file, "server", "expected HOST or HOST:PORT");
        server = text;
    }
    if (root.contains("datePage")) Read(root, "datePage", datePage, file, "");
    if (root.contains("storePage")) Read(root, "storePage", storePage, file, "");
    if (root.contains("communityPage")) Read(root, "communityPage", communityPage, file, "");
    if (auto found = root.find("otherGames"); found != root.end()) {
        if (!found->is_object()) Fault(file, "otherGames", "expected an object of game names and addresses");
        // The file's list replaces the one held before and isn't merged with it; an empty object
        // leaves no games at all. The time servers work the same way.
        otherGames.clear();
        for (const auto& [name, address] : found->items()) {
            if (!address.is_string()) Fault(file, "otherGames." + name, "value of the wrong kind");
            otherGames[name] = address.get<std::string>();
        }
    }
    if (auto found = root.find("timeServers"); found != root.end()) {
        if (!found->is_array()) Fault(file, "timeServers", "expected an array of host names");
        timeServers.clear();
        for (const auto& host : *found) {
            if (!host.is_string() || host.get<std::string>().empty())
                Fault(file, "timeServers", "expected an array of host names");
            timeServers.push_back(host.get<std::string>());
        }
    }
    Read(root, "firstRunTour", firstRunTour, file, "");
    if (root.contains("saveKey")) {
        Read(root, "saveKey", text, file, "");
        if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos)
            Fault(file, "saveKey", "expected 8 decimal digits");
        saveKey = text;
    }
    if (auto found = root.find("ads"); found != root.end()) {
        if (!found->is_object()) Fault(file, "ads", "expected an object");
        CheckKeys(*found, {"state", "cardSeconds", "loadSeconds", "banner"}, file, "ads.");
        Read(*found, "state", ads.state, file, "ads.");
        Read(*found, "cardSeconds", ads.cardSeconds, file, "ads.");
        Read(*found, "loadSeconds", ads.loadSeconds, file, "ads.");
        Read(*found, "banner", ads.banner, file, "ads.");
        if (!IsAdsState(ads.state)) Fault(file, "ads.state", "expected \"ready\", \"notReady\" or \"failing\"");
        // The negated comparisons also refuse NaN, for which each comparison is false, and
        // isfinite refuses infinity. A loadSeconds of 0 passes, a cardSeconds of 0 doesn't.
        if (!(ads.cardSeconds > 0) || !(ads.loadSeconds >= 0) || !std::isfinite(ads.cardSeconds) ||
            !std::isfinite(ads.loadSeconds))
            Fault(file, "ads", "cardSeconds must be positive and loadSeconds not negative");
    }
    if (auto found = root.find("analytics"); found != root.end()) {
        if (!found->is_object()) Fault(file, "analytics", "expected an object");
        CheckKeys(*found, {"file", "revenueKey", "revenueStartEvent"}, file, "analytics.");
        Read(*found, "file", analytics.file, file, "analytics.");
        Read(*found, "revenueKey", analytics.revenueKey, file, "analytics.");
        Read(*found, "revenueStartEvent", analytics.revenueStartEvent, file, "analytics.");
        if (analytics.file.empty()) Fault(file, "analytics.file", "must name a file");
        if (!IsGuid(analytics.revenueKey)) Fault(file, "analytics.revenueKey", "expected a GUID of 36 characters");
    }
    if (auto found = root.find("webApi"); found != root.end()) {
        if (!found->is_object()) Fault(file, "webApi", "expected an object");
        CheckKeys(*found, {"address", "accessCode", "gameTag"}, file, "webApi.");
        Read(*found, "address", webApi.address, file, "webApi.");
        Read(*found, "accessCode", webApi.accessCode, file, "webApi.");
        Read(*found, "gameTag", webApi.gameTag, file, "webApi.");
        if (!server::WebApiSettings::IsAccessCode(webApi.accessCode))
            Fault(file, "webApi.accessCode", "expected 22 letters, digits and underscores");
        if (webApi.gameTag.empty()) Fault(file, "webApi.gameTag", "must not be empty");
    }
    // These tests run even when the file has neither key, so they also cover values set before
    // Load.
    if (window.width <= 0 || window.height <= 0) Fault(file, "window", "width and height must be positive");
    if (frameRate <= 0) Fault(file, "frameRate", "must be positive");
}

void Configuration::SetSize(const std::string& size) {
    const auto x = size.find('x');
    int width = 0, height = 0;
    const char* begin = size.data();
    const char* end = begin + size.size();
    // Each number must fill its side completely: in "1280x720" the first parse has to stop at
    // index 4, the x, and the second at the end. For "x720" the first parse stops at once, which
    // is also the x, but width stays 0 and is refused. A number too large for int leaves its 0 as
    // well. The window is changed only after both sides pass.
    if (x == std::string::npos || std::from_chars(begin, begin + x, width).ptr != begin + x ||
        std::from_chars(begin + x + 1, end, height).ptr != end || width <= 0 || height <= 0)
        throw std::invalid_argument("expected a size as WxH, such as 1280x720: " + size);
    window.width = width;
    window.height = height;
}

void Configuration::SetServer(const std::string& address) {
    if (!address.empty() && !engine::ServerAddress::Parse(address))
        throw std::invalid_argument("expected a server as HOST or HOST:PORT, such as 192.168.1.20:7104: " + address);
    server = address;
}

// Uses the same test as Load, so both accept the same three words, in exactly this case.
void Configuration::SetAdsState(const std::string& state) {
    if (!IsAdsState(state))
        throw std::invalid_argument("expected an ads state of \"ready\", \"notReady\" or \"failing\": " + state);
    ads.state = state;
}

}  // namespace greyfen
